// The languages' facts as the text compiler reads them from the PO files' headers.
#include "tools/text_compiler/language_table.h"

#include <gtest/gtest.h>

namespace kv::texts {
namespace {

std::string header_of(const std::string& fields) {
    return "msgid \"\"\nmsgstr \"\"\n" + fields + "\nmsgctxt \"A\"\nmsgid \"x\"\nmsgstr \"\"\n";
}

// In this raw string \n and \" are two characters each, as they stand in a PO file. The tests
// below replace pieces of this text by exact match, so a change here has to be made there too.
const char* const kGerman = R"("Language: de_DE\n"
"X-Kestro-Order: 3\n"
"X-Kestro-Combo-Text: \" Deutsch \"\n"
"X-Kestro-Skin-Folder: KestroVSkin3\n"
"X-Kestro-Layout-Font: -1\n"
"X-Kestro-Font-Face: DejaVu Sans\n"
"X-Kestro-Widths: lift-off=290  macro-record=143\n"
"X-Kestro-Positions: pad-combo=416,59,0,0 lift-off-button=10,45,300,81\n"
)";

TEST(LanguageFacts, HeaderFieldsGiveTheRowWithTheComboTextsBlanks) {
    const PoFile file = parse_po(header_of(kGerman));
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.header.size(), 8u);
    EXPECT_EQ(file.header[1], (std::pair<std::string, std::string>("X-Kestro-Order", "3")));
    const FactsOrError read = read_language_facts("de.po", file);
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.facts.order, 3);
    EXPECT_EQ(read.facts.code, "de_de");  // the program's codes are lower case
    // The field quotes its value so that the blanks at both ends belong to it; the quotes
    // themselves are not part of the text.
    EXPECT_EQ(read.facts.combo_text, " Deutsch ");
    EXPECT_EQ(read.facts.skin_folder, "KestroVSkin3");
    EXPECT_EQ(read.facts.layout_font, -1);
    // Values land by name and not by their order in the field: lift-off is written first yet fills
    // the fourth place, macro-record the first.
    EXPECT_EQ(read.facts.face, "DejaVu Sans");
    // The widths it leaves out are English's, filled in by the table.
    EXPECT_EQ(read.facts.widths, (std::array{143, kNoWidth, kNoWidth, 290, kNoWidth}));
    // Here as well the name decides the place: pad-combo comes first in the field but is the fifth
    // position. One that is not given stays an empty string.
    EXPECT_EQ(read.facts.positions[3], "10,45,300,81");
    EXPECT_EQ(read.facts.positions[4], "416,59,0,0");
    EXPECT_EQ(read.facts.positions[0], "");
}

TEST(LanguageFacts, AMissingOrWrongFieldIsAnErrorNamingFileAndField) {
    // Changes the first occurrence of `from` in the good header. `from` must occur there:
    // otherwise find returns npos and replace throws.
    const auto replaced = [](const std::string& from, const std::string& to) {
        std::string text = kGerman;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case spoils one thing in an otherwise good header. 255 is just past the last place,
    // 254; "29O" ends in a letter; an empty combo text counts as a missing field. A blank
    // separates the entries of a list, so "416, 59,0,0" is reported as the rect "416,".
    const std::pair<std::string, std::string> cases[] = {
        {replaced("\"X-Kestro-Font-Face: DejaVu Sans\\n\"\n", ""),
         "de.po: the header has no \"X-Kestro-Font-Face:\" field"},
        {replaced(R"(\" Deutsch \")", R"(\"\")"),
         "the header has no \"X-Kestro-Combo-Text:\" field"},
        {replaced("Order: 3", "Order: three"), "X-Kestro-Order \"three\" is no place"},
        {replaced("Order: 3", "Order: 255"), "X-Kestro-Order \"255\" is no place from 0 to 254"},
        {replaced("Font: -1", "Font: -2"), "X-Kestro-Layout-Font \"-2\" is no font index"},
        {replaced("KestroVSkin3", "../KestroVSkin3"), "\"../KestroVSkin3\" is no folder name"},
        {replaced("Language: de_DE", "Language: d e"), "Language \"d e\" is no code"},
        {replaced("\"Language: de_DE\\n\"", "\"Language de\\n\""),
         "de.po: line 1: a header line that is no \"Name: value\""},  // the header's line
        {replaced("lift-off=290", "lift_off=290"),
         "de.po: X-Kestro-Widths: \"lift_off=290\" is no name=pixels of a known width"},
        {replaced("lift-off=290", "lift-off"), "\"lift-off\" is no name=pixels"},
        {replaced("lift-off=290", "lift-off=0"), "lift-off \"0\" is no width from 1 to 9999"},
        {replaced("lift-off=290", "lift-off=29O"), "lift-off \"29O\" is no width"},
        {replaced("lift-off=290", "macro-record=1"), "X-Kestro-Widths gives macro-record twice"},
        {replaced("pad-combo=", "pad_combo="),
         "de.po: X-Kestro-Positions: \"pad_combo=416,59,0,0\" is no name=rect of a known position"},
        {replaced("pad-combo=416,59,0,0", "pad-combo=1,2,3,4 pad-combo=1,2,3,4"),
         "de.po: X-Kestro-Positions gives pad-combo twice"},
        {replaced("416,59,0,0", "416,59,0"),
         "de.po: X-Kestro-Positions: pad-combo \"416,59,0\" is no rect of four numbers"},
        {replaced("416,59,0,0", "416,59,0,0,"), "pad-combo \"416,59,0,0,\" is no rect"},
        {replaced("416,59,0,0", "416,-59,0,0"), "pad-combo \"416,-59,0,0\" is no rect"},
        {replaced("416,59,0,0", "416, 59,0,0"), "pad-combo \"416,\" is no rect"},
        {replaced("416,59,0,0", "416,59,,0"), "pad-combo \"416,59,,0\" is no rect"},
        {replaced("10,45,300,81", "10,45,300,10000"), "lift-off-button \"10,45,300,10000\" is no"},
    };
    for (const auto& [fields, error] : cases) {
        const FactsOrError read = read_language_facts("de.po", parse_po(header_of(fields)));
        // Only a part of the message is compared; the cases that begin with "de.po:" also check
        // that the file is named.
        EXPECT_NE(read.error.find(error), std::string::npos) << read.error;
    }
}

// Every position has numbers of its own, so the output shows which place a value came from.
const std::array<std::string, kPositionNames.size()> kSomePositions = {
    "1,1,0,0", "2,2,0,0", "3,3,0,0", "4,4,0,0", "5,5,0,0", "6,6,0,0", "7,7,0,0"};

// By default the widths and positions are complete, as the English template's must be; a test
// passes its own to leave some out.
LanguageFacts facts(const char* file, int order, const char* code, const char* folder,
                    std::array<int, kWidthNames.size()> widths = {10, 20, 30, 40, 50},
                    std::array<std::string, kPositionNames.size()> positions = kSomePositions) {
    // The values are matched to the members of LanguageFacts by order alone, so a member added or
    // moved there must be followed here.
    return {order, code, " X ", folder, 1, "DejaVu Sans", widths, file, positions};
}

TEST(LanguageTable, PlacesComeFromTheOrderFieldNotTheFiles) {
    const LanguageTable table =
        order_languages({facts("en.pot", 0, "en", "Skin"), facts("ru.po", 2, "ru", "Skin6"),
                         facts("de.po", 1, "de", "Skin3")});
    ASSERT_EQ(table.error, "");
    ASSERT_EQ(table.languages.size(), 3u);
    EXPECT_EQ(table.languages[1].code, "de");
    EXPECT_EQ(table.languages[2].code, "ru");
    // For each place, the index of its language in the list passed in: place 1 is de.po, which was
    // given last, at index 2.
    EXPECT_EQ(table.files, (std::vector<size_t>{0, 2, 1}));
    EXPECT_NE(languages_header(table.languages).find("kLanguageCount = 3;"), std::string::npos);
    // A language's widths and positions are its own where it gives them, English's where not.
    const LanguageTable partly =
        order_languages({facts("en.pot", 0, "en", "Skin"),
                         facts("de.po", 1, "de", "Skin3", {11, kNoWidth, 33, kNoWidth, kNoWidth},
                               {"", "9,9,9,9", "", "", "", "", "8,8,8,8"})});
    // German gives the first and third widths, so 11 and 33 stand beside English's 20, 40 and 50;
    // of the positions, its second and seventh replace English's. The row is compared to the
    // letter, blanks and the place in the comment included.
    EXPECT_NE(languages_header(partly.languages)
                  .find("    {\" X \", \"Skin3\", 1, \"de\", \"DejaVu Sans\", {11, 20, 33, 40, "
                        "50},  // 1\n"
                        "     {\"1,1,0,0\", \"9,9,9,9\", \"3,3,0,0\", \"4,4,0,0\", \"5,5,0,0\", "
                        "\"6,6,0,0\", \"8,8,8,8\"}},\n"),
              std::string::npos)
        << languages_header(partly.languages);
    // The folders follow the places too: Skin3 comes before Skin6 although ru.po was passed in
    // first.
    EXPECT_EQ(skin_folders_cmake(table.languages),
              "# Made at build time from the headers of texts/po.\n"
              "set(kv_skin_folders Skin Skin3 Skin6)\n");
}

TEST(LanguageTable, TakenPlacesGapsAndSharedNamesAreErrors) {
    // Correct and complete, so that in the cases using it the fault lies with the language added.
    const LanguageFacts english = facts("en.pot", 0, "en", "Skin");
    // In the third case the places 0 and 1 are both taken once, so only the rule for the template
    // can refuse it. The last two leave out a value in the template itself, where no other
    // language could fill it in.
    const std::pair<std::vector<LanguageFacts>, const char*> cases[] = {
        {{english, facts("de.po", 1, "de", "Skin3"), facts("fr.po", 1, "fr", "SkinFr")},
         "fr.po: X-Kestro-Order 1 is the place of de.po already"},
        {{english, facts("de.po", 2, "de", "Skin3")},
         "de.po: X-Kestro-Order 2 leaves a gap: with 2 languages the places are 0 to 1"},
        {{facts("en.pot", 1, "en", "Skin"), facts("de.po", 0, "de", "Skin3")},
         "en.pot: the English template must have X-Kestro-Order 0"},
        {{english, facts("de.po", 1, "en", "Skin3")}, "de.po: the code \"en\" is another"},
        {{english, facts("de.po", 1, "de", "Skin")}, "de.po: the skin folder \"Skin\" is another"},
        {{facts("en.pot", 0, "en", "Skin", {10, 20, kNoWidth, 40, 50})},
         "en.pot: the English template's X-Kestro-Widths lacks edit-delay"},
        {{facts("en.pot", 0, "en", "Skin", {10, 20, 30, 40, 50},
                {"1,1,0,0", "2,2,0,0", "3,3,0,0", "4,4,0,0", "", "6,6,0,0", "7,7,0,0"})},
         "en.pot: the English template's X-Kestro-Positions lacks pad-combo"},
    };
    for (const auto& [languages, error] : cases) {
        const LanguageTable table = order_languages(languages);
        EXPECT_NE(table.error.find(error), std::string::npos) << table.error;
        // A list with an error yields no languages at all, not the part that was good.
        EXPECT_TRUE(table.languages.empty());
    }
}

}  // namespace
}  // namespace kv::texts
