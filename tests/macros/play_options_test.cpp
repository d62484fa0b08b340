// The play options window: what it opens with, the repeat count's range, its answers through
// the main window into the profile, and the chosen mode reaching the mouse with the macro.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstring>

#include "emulator/state_file.h"
#include "host/popup_message_wnd.h"
#include "macros/macro_play_option_wnd.h"
#include "profiles/device_conversion.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_defaults.h"
#include "tests/macros/macro_fixture.h"
#include "ui/combo.h"
#include "ui/edit.h"

namespace kv::test {
namespace {

using macros::CMacroPlayOptionWnd;

// Drives the play options window through its named controls and checks which number ends up in the
// shown profile's macro_repeat for the button. The helpers open the window by way of the main
// window and then find it, its combo and its count edit again by type and name. Answers may arrive
// after notify returns, so the tests wait for the profile value or for the window to go before
// they check further. The last test carries the chosen mode on through a profile save and reads it
// back from the emulated mouse.
template <class T>
T* open_window() {
    // Closed windows can linger as hidden widgets, so only a visible one counts. With several
    // visible windows of the type the first found is returned, and with none the result is null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
}

// Opens the play options for button `button` of the shown profile, as the function menu does.
CMacroPlayOptionWnd* open_play_options(MacroFixture& f, int button) {
    // The state and macro_repeat count buttons from 0 but the control names count from 1: button 3
    // is opened at "button_4_btn".
    f.window->state().current_button = uint8_t(button);
    f.window->open_play_options(f.controls().find(QString("button_%1_btn").arg(button + 1)), 1);
    return open_window<CMacroPlayOptionWnd>();
}

ui::Combo* combo(CMacroPlayOptionWnd* w) {
    return w->manager().find<ui::Combo>("macro_playback_combo");
}
ui::Edit* count_edit(CMacroPlayOptionWnd* w) {
    return w->manager().find<ui::Edit>("macro_repeattimes_edit");
}

// Stored values map to combo rows: 0 and 1 give row 0, a count such as 57 gives row 1 with the
// edit shown, 241 gives row 2 and 242 row 3. 150 is neither a count up to 99 nor one of the two
// mode values, and falls back to row 0.
TEST(PlayOptions, OpensWithTheButtonsStoredMode) {
    MacroFixture f;
    // clang-format off
    const struct { int32_t stored; int item; const char* count; } cases[] = {
        {0, 0, nullptr}, {1, 0, nullptr}, {57, 1, "57"}, {241, 2, nullptr}, {242, 3, nullptr},
        {150, 0, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        f.profile(0).macro_repeat[3] = c.stored;
        CMacroPlayOptionWnd* w = open_play_options(f, 3);
        ASSERT_TRUE(w) << c.stored;
        EXPECT_EQ(f.app.popup_open, 1);
        EXPECT_EQ(combo(w)->count(), 4);
        EXPECT_EQ(combo(w)->currentIndex(), c.item) << c.stored;
        EXPECT_EQ(count_edit(w)->isShown(), c.count != nullptr) << c.stored;
        if (c.count) {
            EXPECT_EQ(count_edit(w)->text(), c.count);
            EXPECT_EQ(w->manager().find("macro_repeattimes_label")->text(), " Define N : ");
        }
        w->manager().find("macroplay_close_btn")->notify("click");
        // The next round looks for a visible window of the same type, so this one must be gone
        // first or it would be found again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open_window<CMacroPlayOptionWnd>(); }, 2000));
        EXPECT_EQ(f.app.popup_open, 0);
        EXPECT_EQ(+f.profile(0).macro_repeat[3], c.stored);  // cancelled: unchanged
    }
}

TEST(PlayOptions, TheRepeatCountMustBeOneToNinetyNine) {
    MacroFixture f;
    f.profile(0).macro_repeat[1] = 1;
    CMacroPlayOptionWnd* w = open_play_options(f, 1);
    ASSERT_TRUE(w);
    combo(w)->selectItem(1);  // as the drop box does: "itemselect"
    EXPECT_TRUE(count_edit(w)->isShown());
    for (const char* bad : {"", "0", "ab"}) {
        count_edit(w)->setText(bad);
        w->manager().find("macroplay_ok_btn")->notify("click");
        auto* box = open_window<host::CMessageBoxWnd>();
        ASSERT_TRUE(box) << bad;
        // While the box is open, OK does nothing and opens no second box.
        w->manager().find("macroplay_ok_btn")->notify("click");
        w->manager().find("macroplay_cancel_btn")->notify("click");
        // open_window stops at the first match and could not reveal a second box, so the visible
        // ones are counted here.
        int boxes = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (dynamic_cast<host::CMessageBoxWnd*>(t) && t->isVisible()) ++boxes;
        EXPECT_EQ(boxes, 1);
        box->manager().find("msgbox_ok_btn")->notify("click");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open_window<host::CMessageBoxWnd>(); }, 2000));
        // The box's answer is queued to the play options on this thread.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    // The same window has outlived three refused counts and the Cancel clicks made while a box was
    // open.
    EXPECT_EQ(open_window<CMacroPlayOptionWnd>(), w);
    count_edit(w)->setText("99");
    w->manager().find("macroplay_ok_btn")->notify("click");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.profile(0).macro_repeat[1] == 99; }, 2000));
    EXPECT_EQ(f.app.popup_open, 0);
}

// The count text matters only for row 1: "42" with row 0 still stores 1, and "x" with row 3 stores
// 242 without being refused as a bad number.
TEST(PlayOptions, EachModeStoresItsValueAndEscapeCancels) {
    MacroFixture f;
    // clang-format off
    const struct { int item; const char* count; int32_t stored; } cases[] = {
        {0, "42", 1}, {1, "7", 7}, {2, "", 241}, {3, "x", 242},
    };
    // clang-format on
    for (const auto& c : cases) {
        // 0 is none of the expected results, so the wait below can end only once this round's
        // answer has been stored.
        f.profile(0).macro_repeat[4] = 0;
        CMacroPlayOptionWnd* w = open_play_options(f, 4);
        ASSERT_TRUE(w);
        combo(w)->selectItem(c.item);
        count_edit(w)->setText(c.count);
        w->manager().find("macroplay_ok_btn")->notify("click");
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.profile(0).macro_repeat[4] == c.stored; }, 2000))
            << c.item;
    }
    CMacroPlayOptionWnd* w = open_play_options(f, 4);
    ASSERT_TRUE(w);
    combo(w)->selectItem(2);
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open_window<CMacroPlayOptionWnd>(); }, 2000));
    // The last round left 242. Had Escape accepted row 2, this would be 241.
    EXPECT_EQ(+f.profile(0).macro_repeat[4], 242);
    EXPECT_EQ(f.app.popup_open, 0);
}

// The choice is handed to the page, for the button and profile the window was opened for.
TEST(PlayOptions, TheChoiceGoesToTheButtonItWasOpenedForAndNowhereElse) {
    MacroFixture f;
    f.profile(0).macro_repeat[2] = 1;
    f.profile(0).macro_repeat[5] = 1;
    CMacroPlayOptionWnd* w = open_play_options(f, 2);
    ASSERT_TRUE(w);
    combo(w)->selectItem(1);
    count_edit(w)->setText("12");
    f.window->state().current_button = 5;  // the main window moved on meanwhile
    w->manager().find("macroplay_ok_btn")->notify("click");
    // Waiting for either button to become 12 lets an answer sent to the wrong one end the wait
    // too, and the two checks below then show where it went.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return f.profile(0).macro_repeat[2] == 12 || f.profile(0).macro_repeat[5] == 12; },
        2000));
    EXPECT_EQ(+f.profile(0).macro_repeat[2], 12);
    EXPECT_EQ(+f.profile(0).macro_repeat[5], 1);
}

TEST(PlayOptions, TheChosenModeReachesTheMouseWithTheMacro) {
    // The state file is written before the fixture is built, so the emulated mouse starts from
    // factory state and not from what an earlier run left.
    emu::save_state_file(mouse_state_file(), {emu::factory_state(0x1016)});
    MacroFixture f(nullptr, true);
    profiles::reset_all_profiles(*f.app.store, 120);
    f.window->state().sensor_type = 1;
    f.add_macros(1);
    f.select_macro(0);
    f.page->command(2202);  // left click down and up
    f.set_text("insert_delay_time_edit", "30");
    f.click("insert_delay_time_btn");  // stores the set into the profile

    f.profile(0).button_function[1] = profiles::function::kMacro;
    // button_param counts macros from 1, so 1 means macros[0]; the read-back below subtracts 1
    // again.
    f.profile(0).button_param[1] = 1;
    CMacroPlayOptionWnd* w = open_play_options(f, 1);
    ASSERT_TRUE(w);
    combo(w)->selectItem(2);
    w->manager().find("macroplay_ok_btn")->notify("click");
    // The save below must not start before the mode is in the profile, or the old value could go
    // to the mouse.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.profile(0).macro_repeat[1] == 241; }, 2000));

    // Empty means no answer yet, which keeps a save that failed apart from one still running.
    std::optional<bool> saved;
    f.window->profiles().save_profile(0, [&](bool ok) { saved = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, 20'000));
    ASSERT_TRUE(*saved);
    // The test opens the device itself next, so it first waits until the program's own device work
    // has finished.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.app.device_access.idle(); }, 20'000));

    DeviceProfile from_mouse{};
    ASSERT_TRUE(f.app.device.open());
    ASSERT_TRUE(f.app.device.read_profile(0, &from_mouse));
    f.app.device.close();
    // A separate store receives the data, so the checks see what came from the mouse and not what
    // the fixture's store already held.
    auto read_back = profiles::allocate_profile_store();
    profiles::take_device_profile(*read_back, 0, from_mouse, {1, 120, nullptr});
    const profiles::ProfileRecord& r = read_back->profiles[0];
    EXPECT_EQ(+r.button_function[1], profiles::function::kMacro);
    EXPECT_EQ(+r.macro_repeat[1], 241);
    const int macro = r.button_param[1] - 1;
    // A parameter of 0 would give index -1, so the test stops here before indexing the macros.
    ASSERT_GE(macro, 0);
    // Three events: the click's down and up, and the inserted delay.
    EXPECT_EQ(+read_back->macro_set.macros[macro].event_count, 3);
}

}  // namespace
}  // namespace kv::test
