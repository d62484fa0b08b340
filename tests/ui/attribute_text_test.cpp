// The text forms of attribute values: colours, edges, attribute lists, image
// texts and the text mark-up.
#include "ui/attribute_text.h"

#include <gtest/gtest.h>

#include "ui/fonts.h"
#include "ui/image_spec.h"
#include "ui/text_markup.h"

namespace kv::ui {
namespace {

TEST(UiAttributeText, ColoursInEveryWrittenForm) {
    // No value means that the text is refused, which differs from a colour whose bits are all
    // zero. Eight digits are alpha, red, green and blue; nine are too many. Blanks around the text
    // are ignored.
    const struct {
        const char* text;
        std::optional<quint32> argb;
    } cases[] = {
        {"#FF000000", 0xFF000000u},   {"#00FFFFFF", 0x00FFFFFFu},   {"0xff000000", 0xFF000000u},
        {"#0xFF7BDBE6", 0xFF7BDBE6u},  // written so by the calibration window
        {"#FF3C3C", 0xFFFF3C3Cu},      // six digits are opaque
        {" #FFFF3C3C ", 0xFFFF3C3Cu}, {"", std::nullopt},           {"#", std::nullopt},
        {"#GG000000", std::nullopt},  {"#1FF000000", std::nullopt}, {"red", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseColour(c.text), c.argb) << c.text;
}

TEST(UiAttributeText, EdgesSizesAndNumbers) {
    EXPECT_EQ(parseEdges(" 57,100,128,132"), (Edges{57, 100, 128, 132}));
    EXPECT_EQ(parseEdges("200,0,0,-2"), (Edges{200, 0, 0, -2}));
    EXPECT_EQ(parseEdges("1,2,3"), std::nullopt);
    EXPECT_EQ(parseEdges("1,2,3,x"), std::nullopt);
    // Edges are left, top, right and bottom, while QRect takes a width and height: 268 - 22 = 246
    // and 104 - 65 = 39.
    EXPECT_EQ(Edges({22, 65, 268, 104}).rect(), QRect(22, 65, 246, 39));
    EXPECT_EQ(parseSize("0,150"), QSize(0, 150));
    EXPECT_EQ(parseSize("150"), std::nullopt);
    EXPECT_EQ(parseBool("TRUE"), true);
    EXPECT_EQ(parseBool("yes"), std::nullopt);
    EXPECT_EQ(parseAlign("left"), Qt::AlignLeft);
    // "center" alone sets the horizontal direction, and "vcenter" the vertical one. Words may be
    // in any case and be separated by blanks, tabs or commas, but at least one known word is
    // needed.
    EXPECT_EQ(parseAlign("center vcenter"), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(parseAlign(" Right,\tbottom "), Qt::AlignRight | Qt::AlignBottom);
    EXPECT_EQ(parseAlign("middle"), std::nullopt);
    EXPECT_EQ(parseAlign(" , "), std::nullopt);
}

TEST(UiAttributeText, AttributeLists) {
    // A value may stand in either kind of quote and may hold the other kind inside. That lets
    // bkimage carry a whole attribute list as its value, which comes out with its inner quotes
    // intact.
    const auto list = parseAttributeList(
        "name=\"macro_type_icon\" float='true' pos=\"12,4,26,18\"  bkimage=\"file='a.png' "
        "source='0,0,1,1'\"");
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 4u);
    EXPECT_EQ((*list)[1], std::make_pair(QString("float"), QString("true")));
    EXPECT_EQ((*list)[3].second, "file='a.png' source='0,0,1,1'");
    // Empty text is a valid list without entries. A value without quotes, a quote left open and a
    // missing name make the whole list fail.
    EXPECT_EQ(parseAttributeList("")->size(), 0u);
    EXPECT_FALSE(parseAttributeList("height=18"));
    EXPECT_FALSE(parseAttributeList("height=\"18"));
    EXPECT_FALSE(parseAttributeList("=\"18\""));
}

TEST(UiImageSpec, TextForms) {
    auto spec = parseImageSpec("file='SUPBox.bmp' source='22,65,268,104' mask='0xffff00ff' ");
    EXPECT_TRUE(spec.error.isEmpty());
    EXPECT_EQ(spec.spec.file, "SUPBox.bmp");
    EXPECT_EQ(spec.spec.source, QRect(22, 65, 246, 39));
    EXPECT_EQ(spec.spec.mask, 0xFFFF00FFu);

    // Text that is not in attribute form is taken as the file name itself, with no source part.
    spec = parseImageSpec("MacroSignTimer.bmp");
    EXPECT_EQ(spec.spec.file, "MacroSignTimer.bmp");
    EXPECT_FALSE(spec.spec.source);

    EXPECT_TRUE(parseImageSpec("").spec.empty());
    // In turn: a source with too few numbers, a mask that is no colour, an unknown attribute, no
    // file, and an open quote. Empty text, just above, gives an empty spec instead.
    for (const char* bad : {"file='a.png' source='1,2'", "file='a.png' mask='blue'",
                            "file='a.png' wobble='1'", "source='0,0,1,1'", "file='a.png"})
        EXPECT_FALSE(parseImageSpec(bad).error.isEmpty()) << bad;
}

TEST(UiTextMarkup, UnderlineRunsAndLiteralBraces) {
    const auto runs = parseMarkup("{u}At least one{/u} left");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TextRun{"At least one", true, false, false}));
    EXPECT_EQ(runs[1], (TextRun{" left", false, false, false}));
    // A closing tag without an opening one and unknown tags are plain text.
    const auto literal = parseMarkup("a{/u}b{x}");
    // A single run shows that refused tags join the text around them and do not split it.
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].text, "a{/u}b{x}");
}

TEST(UiFonts, FallbackFamilies) {
    // The list of installed fonts is passed in, so the result does not depend on the machine
    // running the test.
    const QStringList installed = {"DejaVu Sans", "Noto Sans CJK TC", "Noto Sans CJK SC",
                                   "Verdana"};
    EXPECT_EQ(fontFamiliesFor("Verdana", installed).first(), "Verdana");
    // The fallback follows the script of the missing face: a Traditional Chinese one leads to the
    // TC family and a Simplified Chinese one to SC.
    EXPECT_EQ(fontFamiliesFor("Microsoft JhengHei", installed).first(), "Noto Sans CJK TC");
    EXPECT_EQ(fontFamiliesFor(QString::fromUtf8("微软雅黑"), installed).first(),
              "Noto Sans CJK SC");
    const QStringList missing = fontFamiliesFor("NoSuchFace", installed);
    EXPECT_EQ(missing.first(), "DejaVu Sans");
    EXPECT_TRUE(missing.contains("Noto Sans CJK SC"));  // Chinese text still finds glyphs
}

}  // namespace
}  // namespace kv::ui
