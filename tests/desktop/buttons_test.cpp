// The buttons and performance pages on a real desktop: the function menu opens by a click and
// chooses by keys, the single-key popup takes the keyboard, and what was set reaches the mouse
// when the profile is saved.
#include <QTest>
#include <filesystem>
#include <sstream>
#include <vector>

#include "tests/desktop/x_desktop.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

// The "dpi" list of a profile as `kestro-v dump --json` prints it: X and Y of each level.
std::vector<int> dpi_of(const std::string& json) {
    std::vector<int> values;
    const size_t start = json.find("\"dpi\": [");
    if (start == std::string::npos) return values;
    const std::string list = json.substr(start, json.find(']', start) - start);
    for (size_t at = list.find("\": "); at != std::string::npos; at = list.find("\": ", at + 1))
        if (list[at - 1] == 'x' || list[at - 1] == 'y') values.push_back(std::stoi(list.substr(at + 3)));
    return values;
}

// The single-key popup's name field, where the key chosen is shown (layout 220).
const QRect kKeyField(QPoint(64, 96), QPoint(563, 135));

}  // namespace

// Button 5 becomes Ctrl+Shift+A, DPI level 2 becomes 1600 by 1600, the rate 500 Hz; saved, the
// virtual mouse holds all three.
TEST_F(Desktop, button_key_dpi_and_rate_reach_the_mouse_on_save) {
    start();
    const WId popup = open_single_key(5);
    ASSERT_NE(popup, WId(0));
    ASSERT_TRUE(wait_active(popup)) << "the key popup did not take the keyboard";
    // Modifiers are switched on one by one, then the key is pressed alone. Enter is a key to
    // choose here, not an answer: its name shows in the field, and a click on the field takes
    // another key, whose name replaces it there: the popup stayed.
    key("ctrl");
    key("shift");
    QImage field = grab(popup, kKeyField);
    key("Return");
    ASSERT_TRUE(wait_changed(popup, kKeyField, field)) << "Enter was not taken as the key";
    field = grab(popup, kKeyField);
    click(popup, kKeyField.center());
    key("a");
    ASSERT_TRUE(wait_changed(popup, kKeyField, field) && shown(popup))
        << "the popup did not stay to take another key after Enter";
    click(popup, {228, 253});  // OK
    ASSERT_TRUE(wait_window_gone(popup));

    // Level 2 to 1600 with its buttons: down to the lowest step, then fifteen steps up.
    for (const char* axis : {"X", "Y"}) {
        move_to(main_window(), control_rect(QString("laser_L2%1_down_btn").arg(axis)).center());
        xdotool({"click", "--repeat", "45", "--delay", "20", "1"});
        move_to(main_window(), control_rect(QString("laser_L2%1_up_btn").arg(axis)).center());
        xdotool({"click", "--repeat", "15", "--delay", "20", "1"});
    }

    show_page("performancebtn", "usb_rate_500_option");
    click_control("usb_rate_500_option");
    const fs::path file = folder() / "profile" / "profile1.qvp";
    click_control("kprofile1savebtn");
    const WId confirmation = wait_popup();
    ASSERT_NE(confirmation, WId(0));
    click(confirmation, {228, 219});  // OK
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 15000));

    const std::string profile = dump_json(1);
    EXPECT_NE(profile.find("\"report_rate\": 500,"), std::string::npos) << profile;
    const std::vector<int> dpi = dpi_of(profile);
    ASSERT_EQ(dpi.size(), 8u) << profile;
    EXPECT_EQ(dpi[2], 1600);
    EXPECT_EQ(dpi[3], 1600);
    EXPECT_NE(profile.find("\"key Ctrl+Shift+A\""), std::string::npos) << profile;
}

// Escape is a key to choose in the popup; only the window manager's close (Alt+F4) dismisses it,
// and then the main window answers the mouse again.
TEST_F(Desktop, key_popup_keeps_escape_and_closes_on_alt_f4) {
    start();
    const WId popup = open_single_key(2);
    ASSERT_NE(popup, WId(0));
    ASSERT_TRUE(wait_active(popup));
    // Escape shows as the key chosen; the keyboard is on OK then, where another key replaces it
    // in the field: only a popup that stayed open shows that.
    QImage field = grab(popup, kKeyField);
    key("Escape");
    ASSERT_TRUE(wait_changed(popup, kKeyField, field)) << "Escape was not taken as the key";
    field = grab(popup, kKeyField);
    key("b");
    ASSERT_TRUE(wait_changed(popup, kKeyField, field) && shown(popup))
        << "the popup did not stay to take another key after Escape";
    key("alt+F4");
    ASSERT_TRUE(wait_window_gone(popup));
    click_control("button_3_btn");
    const WId again = wait_popup();
    EXPECT_NE(again, WId(0)) << "the main window stayed blocked";
    EXPECT_NE(again, popup);
}

}  // namespace kv::test
