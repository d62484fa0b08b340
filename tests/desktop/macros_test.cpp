// The macro page on a real desktop: typing recorded in the window (without the Enter that
// answered the recording's notice), the macro put on a button with a play mode chosen in the
// play options window, and both in the mouse after a save.
#include <unistd.h>

#include <QTest>
#include <filesystem>

#include "tests/desktop/x_desktop.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// Keys typed through the X server never reach /dev/input: where input devices can be read the
// program records from them, not from the window, and this case cannot type into it.
bool input_devices_readable() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/dev/input", error))
        if (entry.path().filename().string().rfind("event", 0) == 0 &&
            ::access(entry.path().c_str(), R_OK) == 0)
            return true;
    return false;
}

}  // namespace

TEST_F(Desktop, recorded_typing_played_while_held_reaches_the_mouse) {
    if (input_devices_readable()) GTEST_SKIP() << "input devices are readable: keys go there";
    start();
    show_page("macromanagebtn", "macro_new_btn");
    click_control("macro_new_btn");
    const QRect names = control_rect("macro_name_list");
    ASSERT_TRUE(names.isValid());
    click(main_window(), names.topLeft() + QPoint(60, 9));  // the new macro's row

    // Recording from the window's own input is said once, in a notice answered by Enter.
    click_control("macro_record_btn");
    const WId notice = wait_popup();
    ASSERT_NE(notice, WId(0));
    key("Return");
    ASSERT_TRUE(wait_window_gone(notice));
    ASSERT_TRUE(wait_active(main_window()));
    key("a");
    key("b");
    click_control("macro_record_stop_btn");

    // Button 5 plays it while held: Macro is the third entry of the function menu, the new
    // macro the first of its list.
    show_page("maincontrolbtn", "button_5_btn");
    click_control("button_5_btn");
    const WId menu = wait_popup();
    ASSERT_NE(menu, WId(0));
    key("Down");
    key("Down");
    key("Down");
    key("Right");
    key("Return");
    ASSERT_TRUE(wait_window_gone(menu));
    const WId options = wait_popup(5000, {menu});
    ASSERT_NE(options, WId(0));
    ASSERT_TRUE(wait_active(options)) << "the play options did not take the keyboard";
    click(options, {396, 99});  // the play mode drop box
    const WId box = wait_popup(5000, {options});
    ASSERT_NE(box, WId(0));
    const QRect r = window_geometry(box);
    const int held = 2, modes = 4;
    click(box, {r.width() / 2, r.height() * held / modes + r.height() / modes / 2});
    ASSERT_TRUE(wait_window_gone(box));
    click(options, {245, 247});  // OK
    ASSERT_TRUE(wait_window_gone(options));

    const fs::path file = folder() / "profile" / "profile1.qvp";
    click_control("profile1savebtn");
    const WId confirmation = wait_popup();
    ASSERT_NE(confirmation, WId(0));
    key("Return");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 15000));

    const std::string profile = dump_json(1);
    EXPECT_NE(profile.find("\"macro 1 held\""), std::string::npos) << profile;
    for (const char* event :
         {"\"key\": \"A\"", "\"key\": \"B\""})
        EXPECT_NE(profile.find(event), std::string::npos) << event << "\n" << profile;
    // The Enter that answered the notice was pressed before the recording: its release is not
    // part of the macro.
    EXPECT_EQ(profile.find("\"key\": \"Enter\""), std::string::npos) << profile;
}

}  // namespace kv::test
