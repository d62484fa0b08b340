/*
 * Checks how a stored number becomes a language, how that language picks a column from a row of
 * texts, and that the texts keep their exact blanks.
 */
#include "texts/text_tables.h"

#include <gtest/gtest.h>

namespace kv::texts {
namespace {

TEST(LocalizedText, StoredLanguageKeepsLowByteAndFallsBackToEnglish) {
    // Only the low byte counts: 260 is 256 + 4 and gives 4, while -1 gives 255. Results past the
    // last language, 4, fall back to 0.
    const std::pair<int, uint8_t> cases[] = {{0, 0}, {4, 4}, {260, 4}, {9, 0}, {5, 0}, {-1, 0}};
    for (const auto& [stored, language] : cases)
        EXPECT_EQ(language_from_stored(stored), language) << stored;
}

TEST(LocalizedText, LookupPicksTheColumnOfTheLanguageWithItsBlanks) {
    EXPECT_EQ(localized(kFunctionNames[3], 0), "Browser Forward ");
    EXPECT_EQ(localized(kFunctionNames[12], 1), " 左鍵三擊");
    EXPECT_EQ(localized(kFunctionNames[4], 3), " Browser zurück ");
    EXPECT_EQ(localized(kFunctionNames[31], 4), "Macro_15");
    EXPECT_EQ(localized(kMacroRowWords[kDelayWord], 0), " Sec Delay ");
    EXPECT_EQ(localized(kSingleKeyPopup[kPopupTitle], 0), "Single    Key    Setting");
    EXPECT_EQ(localized(kPlayOptions[kToggleContinuous], 2), " 单压恒播/单压取消 ");
    EXPECT_EQ(localized(kKeyWord, 200), " Key");  // out of range: English
    // Without a language argument, localized reads the global language_index. It is set back to 0
    // below because later tests in the same process share it.
    language_index = 2;
    EXPECT_EQ(localized(kMouseEventMenuTitles[2]), "  滚轮鍵                 >> ");
    language_index = 0;
}

TEST(LocalizedText, GermanAndRussianWarningsAreTheEnglishText) {
    EXPECT_EQ(kLeftButtonWarning[3], kLeftButtonWarning[0]);
    EXPECT_EQ(kLeftButtonWarning[4], kLeftButtonWarning[0]);
    EXPECT_EQ(kLeftButtonWarning[0], "{u}At least one button is assigned to the left button!{/u} ");
}

TEST(LocalizedText, StoredMouseEventNamesAreEighteenCharacters) {
    // The blanks that pad the names count towards the 18.
    for (const LocalizedText& row : kMouseEventNames) EXPECT_EQ(row[0].size(), 18u) << row[0];
}

TEST(Languages, SkinFoldersAndComboTexts) {
    EXPECT_EQ(Languages[4].skin_folder, "KestroVSkin6");
    EXPECT_EQ(Languages[4].layout_font, -1);
    EXPECT_EQ(Languages[1].combo_text, " 繁體中文 ");
}

}  // namespace
}  // namespace kv::texts
