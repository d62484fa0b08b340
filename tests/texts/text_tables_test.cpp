/*
 * Checks the text tables against literal copies of what they must hold: how a stored number
 * becomes a language, how a lookup picks a column and when it falls back to English, and the exact
 * bytes of chosen texts. A last test compares each language's entry with a kept copy, because a
 * language is known by its place alone. Most lookups pass the language explicitly; one goes
 * through the shared language_index, which the test sets and then puts back. Expected strings
 * include their blanks, so trimming or reformatting a literal here changes what is tested.
 */
#include "texts/text_tables.h"

#include <gtest/gtest.h>

namespace kv::texts {
namespace {

TEST(LocalizedText, StoredLanguageKeepsLowByteAndFallsBackToEnglish) {
    // One past the highest valid index, taken from the table's size so that the case still tests
    // the boundary when a language is added.
    const int past_the_last = int(kLanguageCount);
    // Only the low byte counts, and it must then be a valid index. 260 is 0x104, whose low byte is
    // 4, so it gives language 4. 255 and -1 both have the low byte 255, which is out of range and
    // gives 0; -256 ends in a zero byte and gives 0 directly.
    const std::pair<int, uint8_t> cases[] = {{0, 0},   {4, 4},  {260, 4}, {past_the_last, 0},
                                             {255, 0}, {-1, 0}, {-256, 0}};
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
    EXPECT_EQ(localized(kKeyWord, 200), " Key");                    // out of range: English
    const LocalizedText written_for_two = {"Calibration", "校準"};  // the rest empty
    EXPECT_EQ(localized(written_for_two, 1), "校準");
    // Column 4 was left empty by the short initializer, so the lookup gives column 0 instead of an
    // empty string.
    EXPECT_EQ(localized(written_for_two, 4), "Calibration");
    // The one-argument lookup takes its language from this global, which outlives the test.
    language_index = 2;
    EXPECT_EQ(localized(kMouseEventMenuTitles[2]), "  滚轮鍵                 >> ");
    // Back to English, or later tests in the same process would start with language 2. The check
    // above is an EXPECT, which does not leave the function on failure, so this line still runs.
    language_index = 0;
}

// The calibration and version bar texts came from C++ tables into texts/po: they are shown as
// they were, byte for byte, blanks and CR LF line breaks included.
TEST(LocalizedText, CalibrationAndVersionTextsAreShownAsBefore) {
    struct Case {
        const LocalizedText& row;
        uint8_t language;
        std::string_view shown;
    };
    using namespace calibration_status;
    // The number in each case is the language's column: 0 English, 1 Traditional Chinese, 2
    // Simplified Chinese, 3 German, 4 Russian.
    const Case cases[] = {
        {kMakerPadNames[3], 0, " VARGA      "},
        {kMakerPadNames[2], 3, " TESSEL Pad "},
        {kCalibrationWord, 1, "校準"},
        {kCalibrationStatus[kOpening], 3, "Zum starten, klicke \"Kalibrieren\" "},
        {kCalibrationStatus[kArmed], 0,
         "Hold the left mouse button and move the mouse in a zigzag pattern.\r\n"
         "Release the button once you've covered the entire mouse mat."},
        {kCalibrationStatus[kArmed], 2,
         "按下鼠标左键并以Z字型由左至右向下移动,\r\n当已覆盖整面鼠标垫后放开左键"},
        {kCalibrationStatus[kRunning], 3,
         "Kestro stellt Oberflächenstruktur fest. \r\n"
         "Maustaste loslassen, sobald die Identifizierung abgeschlossenist."},
        {kCalibrationStatus[kRunning], 4,
         "Определяется качество поверхности… Отпустите клавишу, когда вы закончите."},
        {kCalibrationStatus[kDone], 0, "Calibration compeleted."},
        {kNewPadPrefix, 2, "表面测试"},
        {kPadNotMeasured, 4,
         "Этот коврик ещё не откалиброван. "
         "Сначала откалибруйте его в окне калибровки или выберите другой коврик."},
        {kVersionPrefixes[kProgramVersion], 4, "GUI версия по умолчанию :  "},
        {kVersionPrefixes[kFirmwareVersion], 1, "目前韌體版本 ： "},
    };
    for (const Case& c : cases) EXPECT_EQ(localized(c.row, c.language), c.shown) << c.shown;
}

TEST(LocalizedText, GermanAndRussianWarningsAreTheEnglishText) {
    EXPECT_EQ(kLeftButtonWarning[3], kLeftButtonWarning[0]);
    EXPECT_EQ(kLeftButtonWarning[4], kLeftButtonWarning[0]);
    // Pins the text itself, since the two comparisons above would also hold if all three columns
    // were wrong in the same way. The {u} marks are part of the stored string.
    EXPECT_EQ(kLeftButtonWarning[0], "{u}At least one button is assigned to the left button!{/u} ");
}

TEST(LocalizedText, StoredMouseEventNamesAreEighteenCharacters) {
    // Reads column 0 directly, so no fallback is involved; the padding blanks count towards the
    // 18.
    for (const LocalizedText& row : kMouseEventNames) EXPECT_EQ(row[0].size(), 18u) << row[0];
}

// The table is made from texts/po's headers: the five languages keep their places (config.ini
// stores a language as its place), their skin folders, fonts, combo texts (blanks and all), the
// widths their skins' pictures are drawn in and the positions of the controls beside them.
TEST(Languages, TheFiveLanguagesKeepTheirPlacesAndFacts) {
    // clang-format off
    const LanguageInfo kept[] = {
        {" English ", "KestroVSkin", 1, "en", "DejaVu Sans", {114, 169, 169, 274, 71},
         {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,45,291,81", "456,59,0,0", "460,113,0,0", "83,65,101,83"}},
        {" 繁體中文 ", "KestroVSkin1", 2, "zh_tw", "Noto Sans CJK TC", {114, 169, 169, 274, 71},
         {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,37,291,73", "416,59,0,0", "420,113,0,0", "83,65,101,83"}},
        {" 简体中文 ", "KestroVSkin2", 3, "zh_cn", "Noto Sans CJK SC", {114, 169, 169, 274, 71},
         {"221,68,0,0", "225,50,0,0", "225,88,0,0", "17,45,291,81", "416,59,0,0", "420,113,0,0", "83,65,101,83"}},
        {" Deutsch ", "KestroVSkin3", 1, "de", "DejaVu Sans", {143, 222, 234, 290, 96},
         {"291,69,0,0", "276,50,0,0", "286,88,0,0", "10,45,300,81", "456,59,0,0", "460,113,0,0", "83,65,101,83"}},
        {" Russia ", "KestroVSkin6", -1, "ru", "DejaVu Sans", {143, 241, 240, 290, 96},
         {"296,67,0,0", "290,50,0,0", "290,88,0,0", "10,45,300,81", "456,59,0,0", "460,113,0,0", "53,65,71,83"}},
    };
    // clang-format on
    const auto widths_of = [](const LanguageWidths& w) {
        // An array compares element by element. A width added to the struct goes unchecked until
        // it is listed here too.
        return std::array{w.macro_record, w.insert_delay, w.edit_delay, w.lift_off,
                          w.profile_default};
    };
    const auto positions_of = [](const LanguagePositions& p) {
        return std::array{p.default_delay_edit, p.insert_delay_edit, p.edit_delay_edit,
                          p.lift_off_button,    p.pad_combo,         p.pad_custom_button,
                          p.pad_enable_option};
    };
    // More languages may follow the five, but fewer would make the loop read past the table, so
    // this has to stop the test.
    ASSERT_GE(kLanguageCount, std::size(kept));
    for (size_t i = 0; i < std::size(kept); ++i) {
        EXPECT_EQ(Languages[i].combo_text, kept[i].combo_text) << i;
        EXPECT_EQ(Languages[i].skin_folder, kept[i].skin_folder) << i;
        EXPECT_EQ(Languages[i].layout_font, kept[i].layout_font) << i;
        EXPECT_EQ(Languages[i].code, kept[i].code) << i;
        EXPECT_EQ(Languages[i].face, kept[i].face) << i;
        EXPECT_EQ(widths_of(Languages[i].widths), widths_of(kept[i].widths)) << i;
        EXPECT_EQ(positions_of(Languages[i].positions), positions_of(kept[i].positions)) << i;
    }
}

}  // namespace
}  // namespace kv::texts
