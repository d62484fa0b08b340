// The program's windows as other programs on the desktop find them (their X class), and an
// option's click handled once on a real X server.
#include <QTest>
#include <filesystem>
#include <fstream>

#include "tests/desktop/x_desktop.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// The virtual mouse's LED as its state file has it: "led 1" or "led 0".
std::string mouse_led(const fs::path& state_file) {
    std::ifstream in(state_file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("led ", 0) == 0) return line;
    return {};
}

}  // namespace

// Each window carries its own class, not the one Qt gives every window of the process; a
// program that looks windows up by class finds each of them.
TEST_F(Desktop, windows_carry_their_class_names) {
    start();
    EXPECT_EQ(window_class(main_window()), "MSUIMainFrame");
    // While the mouse's first read runs, the window holds clicks on its pages back: click until
    // one is taken.
    // A shown window whose X class is `class_name`, as a program looking it up finds it.
    auto shown_window_of_class = [](const QString& class_name) {
        const QString ids = xdotool({"search", "--onlyvisible", "--class", "^" + class_name + "$"});
        return WId(ids.section('\n', 0, 0).toULongLong());
    };
    auto open = [&](const char* control, const QString& class_name) {
        WId window = 0;
        for (int attempt = 0; attempt < 20 && !window; ++attempt) {
            click_control(control);
            (void)QTest::qWaitFor([&] { return (window = shown_window_of_class(class_name)) != 0; },
                                  1500);
        }
        return window;
    };
    const WId confirmation = open("quitbtn", "PopupWnd");
    ASSERT_NE(confirmation, WId(0)) << "no window of class PopupWnd";
    key("Escape");
    ASSERT_TRUE(wait_window_gone(confirmation));

    // The shown profile's colour option opens the colour window.
    const WId colour = open("profile1clrsettingoption", "ColorSettingWnd");
    ASSERT_NE(colour, WId(0)) << "no window of class ColorSettingWnd";
    key("alt+F4");
    ASSERT_TRUE(wait_window_gone(colour));

    show_page("performancebtn", "usb_rate_500_option");
    EXPECT_NE(open("pad_liftofdistance_btn", "PadSelectWnd"), WId(0))
        << "no window of class PadSelectWnd";
}

// The LED switch is an option alone: each click turns the light over once, so two clicks bring
// it back.
TEST_F(Desktop, led_option_turns_the_light_over_once_per_click) {
    start();
    const fs::path state = folder().parent_path() / "mouse.state";
    ASSERT_EQ(mouse_led(state), "led 1");
    // While the mouse's first read runs, the window holds clicks on its pages back: click until
    // one is taken.
    auto click_until = [&](const std::string& led) {
        for (int attempt = 0; attempt < 20 && mouse_led(state) != led; ++attempt) {
            click_control("ledlightonoffoption");
            (void)QTest::qWaitFor([&] { return mouse_led(state) == led; }, 1500);
            move_to(main_window(), {520, 690});
            QTest::qWait(500);  // never a double-click
        }
        return mouse_led(state);
    };
    // A second run of the handler comes from the click, handled before the pointer's moves
    // that wait_ready() waits for, and its job is done when the program says it is idle.
    ASSERT_EQ(click_until("led 0"), "led 0");
    wait_ready();
    EXPECT_EQ(mouse_led(state), "led 0");
    EXPECT_EQ(click_until("led 1"), "led 1");
    wait_ready();
    EXPECT_EQ(mouse_led(state), "led 1");
}

}  // namespace kv::test
