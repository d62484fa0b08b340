// The language switch in the main window: the stored choice, the combo, fonts, positions next
// to the skin's words, and nothing at all when the chosen language is already the current one.
#include "app/languages.h"

#include <gtest/gtest.h>

#include <QImage>

#include "tests/app/app_fixture.h"
#include "texts/localized_text.h"
#include "ui/combo.h"
#include "ui/paint_manager.h"

namespace {

namespace fs = std::filesystem;
using kv::test::AppFixture;
namespace texts = kv::texts;

// Goes through skin_folder itself and returns a QString, to compare with
// PaintManager::skinFolder() or to put before a file name. Comparisons with it show that a folder
// was set; that the folder is right for the language is checked against the Languages table in the
// first test.
QString skin_of(const AppFixture& f, uint8_t language) {
    return QString::fromStdString(kv::app::skin_folder(f.app, language).string());
}

TEST(Languages, StoredValueChoosesTheLanguage) {
    struct Case {
        const char* settings;
        uint8_t language;
    };
    // The value is cut to 8 bits before its range is checked: 260 is 0x104 and gives 4, while -2
    // gives 254, which is out of range and falls back to 0 just as 9 does. Text that is no number
    // and an empty settings file also give 0.
    const Case cases[] = {
        {"[Configuration Option]\r\nlang=04\r\n", 4},
        {"[Configuration Option]\r\nlang=260\r\n", 4},  // low 8 bits: 4
        {"[Configuration Option]\r\nlang=9\r\n", 0},
        {"[Configuration Option]\r\nlang=03\r\n", 3},
        {"[Configuration Option]\r\nlang=-2\r\n", 0},
        {"[Configuration Option]\r\nlang=de\r\n", 0},
        {"", 0},
    };
    AppFixture f;
    for (const Case& c : cases) {
        f.write_settings(c.settings);
        // Read again after each write with the same fixture, so an answer remembered from the case
        // before would fail.
        const uint8_t language = kv::app::stored_language(f.app);
        EXPECT_EQ(language, c.language) << c.settings;
        EXPECT_EQ(kv::app::skin_folder(f.app, language),
                  f.app.folders.skins / texts::Languages[c.language].skin_folder)
            << c.settings;
    }
}

TEST(Languages, ComboListsEveryLanguageOnceAndSelectsTheCurrentOne) {
    AppFixture f;
    // fill_language_combo is given no language; the item it selects comes from this global, so it
    // has to be set before the call.
    texts::language_index = 2;
    kv::app::fill_language_combo(f.main());
    kv::app::fill_language_combo(f.main());  // a second set-up adds nothing

    auto* combo = f.main().find<kv::ui::Combo>("selectlanguagecmb");
    ASSERT_NE(combo, nullptr);
    // The loop below indexes the Languages table by the combo's count, so a wrong count has to end
    // the test here, before it reads past the table.
    ASSERT_EQ(combo->count(), int(texts::kLanguageCount));
    for (int i = 0; i < combo->count(); ++i) {
        const std::string_view expected = texts::Languages[size_t(i)].combo_text;
        // combo_text is a string_view, so its length is passed along instead of relying on a
        // closing zero.
        EXPECT_EQ(combo->itemAt(i)->text(),
                  QString::fromUtf8(expected.data(), qsizetype(expected.size())));
    }
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->dropBoxSize(), QSize(0, 600));
    EXPECT_EQ(combo->itemStyle().font, 4);
    EXPECT_EQ(combo->itemStyle().hotTextColor, 0xFFFF3C3Cu);
}

// Nothing is picked after the combo is filled, so it still stands on the current language and
// switch_language has to return false.
TEST(Languages, ChoosingTheCurrentLanguageOnlySetsItsSkinFolderAgain) {
    AppFixture f;
    kv::app::fill_language_combo(f.main());
    kv::test::write_test_skin(f.app.folders.skins / texts::Languages[0].skin_folder);
    kv::ui::PaintManager::setSkinFolder("elsewhere");
    int refreshed = 0;

    // A picture already drawn, then changed on disk: a skin reload would show the change.
    kv::ui::PaintManager::setSkinFolder(skin_of(f, 0));
    // Loads the picture from disk while the file still has its first colour. The last check
    // compares with this colour, which stays the same only if the picture in memory is kept.
    const QColor before = f.main().image("Profile01-1.png", std::nullopt).pixelColor(0, 0);
    QImage changed(40, 40, QImage::Format_ARGB32);
    changed.fill(Qt::black);
    // If this save failed, the file would keep its old colour and the last check would pass even
    // after a reload.
    ASSERT_TRUE(changed.save(skin_of(f, 0) + "/Profile01-1.png"));
    // Moves the folder away again, so that finding language 0's folder after the call proves that
    // switch_language set it.
    kv::ui::PaintManager::setSkinFolder("elsewhere");

    EXPECT_FALSE(kv::app::switch_language(f.main(), f.app, [&] { ++refreshed; }));

    EXPECT_EQ(kv::ui::PaintManager::skinFolder(), skin_of(f, 0));
    EXPECT_EQ(refreshed, 0);
    ASSERT_TRUE(f.settle());  // a write would be the file worker's
    EXPECT_EQ(f.settings_text(), "");  // no "lang" written
    EXPECT_EQ(f.main().image("Profile01-1.png", std::nullopt).pixelColor(0, 0), before);
}

// Installed, the skins are shared and the recoloured profile pictures are the user's copies:
// every window shows the copy where there is one, in the chosen language's skin.
TEST(Languages, TheUsersCopiesOfPicturesComeBeforeTheSkin) {
    AppFixture f;
    f.app.folders.skins = f.app.folders.program / "share";
    f.app.folders.data = f.app.folders.program / "user";
    const std::string_view english = texts::Languages[0].skin_folder;
    const std::string_view traditional = texts::Languages[1].skin_folder;
    const fs::path user_skin = f.app.folders.user_pictures() / traditional;
    for (const std::string_view skin : {english, traditional})
        kv::test::write_test_skin(f.app.folders.skins / skin);
    // QImage::save does not create missing folders, so the path must exist before the copy is
    // written.
    fs::create_directories(user_skin);
    QImage copy(40, 40, QImage::Format_ARGB32);
    // A marker colour that can be compared exactly, since PNG keeps pixels without loss.
    copy.fill(QColor(1, 2, 3));
    ASSERT_TRUE(copy.save(QString::fromStdString((user_skin / "Profile01-2.png").string())));
    // Reads the skin's file straight from disk, past PaintManager, so the expected colour does not
    // depend on the lookup being tested.
    const auto shipped = [&](std::string_view skin, const char* file) {
        const fs::path path = f.app.folders.skins / skin / file;
        return QImage(QString::fromStdString(path.string())).pixelColor(0, 0);
    };

    kv::app::use_skin_folder(f.app, 1);
    f.main().reloadImages();
    EXPECT_EQ(kv::ui::PaintManager::skinFolder(), skin_of(f, 1));
    EXPECT_EQ(f.main().image("Profile01-2.png", std::nullopt).pixelColor(0, 0), QColor(1, 2, 3));
    // The choice is made for each picture: the user's folder exists but has no Profile01-1.png, so
    // this one comes from the skin.
    EXPECT_EQ(f.main().image("Profile01-1.png", std::nullopt).pixelColor(0, 0),
              shipped(traditional, "Profile01-1.png"));

    // Another language's skin has no copy of it.
    kv::app::use_skin_folder(f.app, 0);
    f.main().reloadImages();
    EXPECT_EQ(f.main().image("Profile01-2.png", std::nullopt).pixelColor(0, 0),
              shipped(english, "Profile01-2.png"));
    // The user folder is static state of PaintManager and would outlive this fixture, so it is
    // cleared for the tests that follow.
    kv::ui::PaintManager::setUserSkinFolder({});
}

TEST(Languages, SwitchChangesIndexFontSkinSettingAndRefreshesOnce) {
    AppFixture f;
    kv::app::fill_language_combo(f.main());
    auto* combo = f.main().find<kv::ui::Combo>("selectlanguagecmb");
    ASSERT_NE(combo, nullptr);
    const QString start_face = f.main().defaultFontSpec().face;

    // The font each switch leaves: Russian keeps the font of the language before it.
    struct Step {
        int chosen;
        const char* face;
        int size;
        const char* lang;
    };
    // The order matters. Language 4 comes right after 1 and so keeps Microsoft JhengHei 14; after
    // 3 it would keep Verdana 12. Neighbouring steps must also differ, because choosing the
    // current language returns false and refreshes nothing.
    const Step steps[] = {
        {3, "Verdana", 12, "lang=03"},
        {1, "Microsoft JhengHei", 14, "lang=01"},
        {4, "Microsoft JhengHei", 14, "lang=04"},
        {2, "微软雅黑", 14, "lang=02"},
        {0, "Verdana", 12, "lang=00"},
    };
    for (const Step& step : steps) {
        int refreshed = 0;
        // Moves the combo's selection, from which switch_language learns the chosen language, as
        // it gets none as an argument.
        combo->selectItem(step.chosen, false);
        EXPECT_TRUE(kv::app::switch_language(f.main(), f.app, [&] { ++refreshed; }));
        EXPECT_EQ(texts::language_index, step.chosen);
        EXPECT_EQ(refreshed, 1);
        EXPECT_EQ(f.main().defaultFontSpec().face, QString::fromUtf8(step.face)) << step.chosen;
        EXPECT_EQ(f.main().defaultFontSpec().pixelSize, step.size) << step.chosen;
        ASSERT_TRUE(f.settle());
        EXPECT_NE(f.settings_text().find(step.lang), std::string::npos) << f.settings_text();
        EXPECT_EQ(kv::ui::PaintManager::skinFolder(), skin_of(f, uint8_t(step.chosen)));
    }
    EXPECT_EQ(start_face, "Verdana");
}

TEST(Languages, StartingInRussianKeepsTheWindowsFont) {
    AppFixture f;
    const kv::ui::FontSpec before = f.main().defaultFontSpec();
    // Here no other language was applied first, so the font to keep is the one the window started
    // with.
    texts::language_index = 4;
    kv::app::apply_language_font(f.main());
    EXPECT_EQ(f.main().defaultFontSpec().face, before.face);
    EXPECT_EQ(f.main().defaultFontSpec().pixelSize, before.pixelSize);
}

TEST(Languages, PositionsFollowTheLanguage) {
    struct Case {
        uint8_t language;
        int record_width, insert_width, edit_width;
        QPoint default_delay_edit, insert_delay_edit;
        QRect lift_off;  // pad_liftofdistance_btn: left, top, width, height
        QRect default_1, save_5k;
    };
    // clang-format off
    const Case cases[] = {
        {0, 114, 169, 169, {221, 68}, {225, 50}, {17, 45, 274, 36}, {132, 100, 71, 32}, {781, 100, 71, 32}},
        {1, 114, 169, 169, {221, 68}, {225, 50}, {17, 37, 274, 36}, {132, 100, 71, 32}, {781, 100, 71, 32}},
        {2, 114, 169, 169, {221, 68}, {225, 50}, {17, 45, 274, 36}, {132, 100, 71, 32}, {781, 100, 71, 32}},
        {3, 143, 222, 234, {291, 69}, {276, 50}, {10, 45, 290, 36}, {119, 100, 96, 32}, {770, 100, 71, 32}},
        {4, 143, 241, 240, {296, 67}, {290, 50}, {10, 45, 290, 36}, {119, 100, 96, 32}, {770, 100, 71, 32}},
    };
    // clang-format on
    AppFixture f;
    auto control = [&](const char* name) {
        kv::ui::Control* c = f.main().find(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    };
    auto placed = [](const kv::ui::Control* c) {
        return QRect(c->floatPos(), QSize(c->fixedWidth(), c->fixedHeight()));
    };
    // One window goes through the languages in turn, so each layout must also set values that an
    // earlier one changed: language 1 puts the lift-off button's top at 37, and language 2 has to
    // bring it back to 45.
    for (const Case& c : cases) {
        kv::app::apply_language_layout(f.main(), c.language);
        // Cast because a uint8_t would be printed as a character, not as a number.
        SCOPED_TRACE(int(c.language));
        EXPECT_EQ(control("macro_record_btn")->fixedWidth(), c.record_width);
        EXPECT_EQ(control("insert_delay_time_btn")->fixedWidth(), c.insert_width);
        EXPECT_EQ(control("edit_delay_time_btn")->fixedWidth(), c.edit_width);
        EXPECT_EQ(control("default_delay_time_edit")->floatPos(), c.default_delay_edit);
        EXPECT_EQ(control("insert_delay_time_edit")->floatPos(), c.insert_delay_edit);
        EXPECT_EQ(placed(control("pad_liftofdistance_btn")), c.lift_off);
        EXPECT_EQ(placed(control("profile1defaultbtn")), c.default_1);
        EXPECT_EQ(placed(control("kprofile1defaultbtn")), c.default_1);
        EXPECT_EQ(placed(control("kprofile5savebtn")), c.save_5k);
    }
}

TEST(Languages, LayoutSkipsMissingControls) {
    // A window with just one of the controls the layout places; the lookups for the others find
    // nothing and must not stop this one from being set.
    kv::ui::Window window;
    kv::ui::LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(
        R"(<Window size="300,200"><Container><Button name="edit_delay_time_btn" float="true" pos="0,0,10,10"/></Container></Window>)"));
    kv::app::apply_language_layout(window.manager(), 3);
    // The button starts 10 wide, so 234, the edit width of language 3 in the table above, can only
    // come from the layout call.
    EXPECT_EQ(window.manager().find("edit_delay_time_btn")->fixedWidth(), 234);
}

}  // namespace
