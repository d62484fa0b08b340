// The program with the keyboard alone: no pointer moves or clicks once it has started, only
// keys typed into the window that has the keyboard, as a user without a pointer works.
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QTest>

#include "tests/desktop/x_desktop.h"
#include "tests/support/wait_for.h"

namespace kv::test {

namespace {

// The focus mark: two pixels of the skins' accent colour inside the control's edge.
const QColor kMark(0xFF, 0x55, 0x5F);

class Keyboard : public Desktop {
  protected:
    QRect whole() { return QRect(QPoint(0, 0), window_geometry(main_window()).size()); }

    bool marked(const QString& control) {
        const QRect r = control_rect(control);
        const QImage seen = grab(main_window(), r);
        return !seen.isNull() && seen.pixelColor(1, r.height() / 2) == kMark &&
               seen.pixelColor(r.width() / 2, 1) == kMark;
    }

    // Presses `keys` until `control` shows the mark. Each press moves the mark, so the window
    // changes after every one: that change, not a time, tells the press was taken.
    bool move_to_control(const QString& control, const QString& keys = "Tab") {
        for (int press = 0; press < 80; ++press) {
            if (marked(control)) return true;
            const QImage before = grab(main_window(), whole());
            key(keys);
            if (!wait_changed(whole(), before)) return false;
        }
        return false;
    }

    // Types `keys` and waits for `area` of the main window to change.
    bool press_and_see(const QString& keys, QRect area) {
        const QImage before = grab(main_window(), area);
        key(keys);
        return wait_changed(area, before);
    }

    // Saves profile 1 with keys: Enter on its save button, then Enter on the confirmation's OK.
    void save_profile_1() {
        ASSERT_TRUE(move_to_control("profile1savebtn"));
        key("Return");
        const WId confirmation = wait_popup();
        ASSERT_NE(confirmation, WId(0));
        ASSERT_TRUE(wait_active(confirmation));
        key("Return");
        ASSERT_TRUE(wait_window_gone(confirmation));
    }

    // Types each of `keys` into `popup` and waits for what it shows to change after each.
    bool press_and_see_in(WId popup, std::initializer_list<const char*> keys) {
        const QRect inside(QPoint(0, 0), window_geometry(popup).size());
        for (const char* keys_pressed : keys) {
            const QImage before = grab(popup, inside);
            key(keys_pressed);
            if (!wait_changed(popup, inside, before))
                return ADD_FAILURE() << keys_pressed << " changed nothing", false;
        }
        return true;
    }
};

}  // namespace

// Tab and Shift+Tab go through the controls in reading order with the mark on the one that has
// the keyboard; Enter presses the button the keyboard is on; Enter and Space open button 2's
// function menu and Escape closes it; the arrows move a DPI slider; a preset colour is taken in the
// colour window; Enter on Save and on the confirmation's OK save. The mouse holds the button's new
// function, the new level and colour.
TEST_F(Keyboard, function_dpi_level_and_colour_set_and_saved_with_keys_only) {
    start();
    move_to(main_window(), {520, 690});  // the pointer rests on the bottom bar and is not used
    ASSERT_TRUE(wait_active(main_window()));

    // Enter on the exit question's Cancel cancels: the program goes on and takes keys again.
    ASSERT_TRUE(move_to_control("closebtn"));
    key("Return");
    const WId question = wait_popup();
    ASSERT_NE(question, WId(0));
    ASSERT_TRUE(wait_active(question));
    key("Tab");  // from OK to Cancel
    key("Return");
    ASSERT_TRUE(wait_window_gone(question));
    ASSERT_TRUE(wait_active(main_window()));

    ASSERT_TRUE(move_to_control("button_1_btn"));
    ASSERT_TRUE(move_to_control("button_2_btn"));
    ASSERT_TRUE(move_to_control("button_1_btn", "shift+Tab"));
    EXPECT_FALSE(marked("button_2_btn"));
    ASSERT_TRUE(move_to_control("button_2_btn"));

    key("Return");
    WId menu = wait_popup();
    ASSERT_NE(menu, WId(0)) << "Enter did not open the function menu";
    key("Escape");
    ASSERT_TRUE(wait_window_gone(menu)) << "Escape did not close the menu";
    key("space");
    menu = wait_popup();
    ASSERT_NE(menu, WId(0)) << "Space did not open the function menu";
    // The last two entries are Default and, above it, Disable.
    key("Up");
    key("Up");
    key("Return");
    ASSERT_TRUE(wait_window_gone(menu));

    // Level 2 X: five steps of 100 DPI up from the factory 1000.
    ASSERT_TRUE(move_to_control("laser_level2_x_slider"));
    for (int step = 0; step < 5; ++step)
        ASSERT_TRUE(press_and_see("Right", control_rect("laser_level2_x_label")));

    // The second preset colour: Enter opens the colour window, which starts on the preset
    // choice; Tab goes to the first swatch, then the second; Space takes it, Enter answers OK.
    ASSERT_TRUE(move_to_control("profile1clrsettingoption"));
    key("Return");
    const WId colours = wait_popup();
    ASSERT_NE(colours, WId(0));
    ASSERT_TRUE(wait_active(colours));
    ASSERT_TRUE(press_and_see_in(colours, {"Tab", "Tab", "space"}));
    key("Return");
    ASSERT_TRUE(wait_window_gone(colours));
    ASSERT_TRUE(wait_active(main_window()));

    ASSERT_NO_FATAL_FAILURE(save_profile_1());

    const bool saved = wait_for(
        [&] {
            const QJsonObject profile = profile_document(1);
            const QJsonObject level2 = profile["dpi"].toArray()[1].toObject();
            return level2["x"].toInt() == 1500 && level2["y"].toInt() == 1000 &&
                   profile["buttons"].toArray()[1].toString() == "Disable" &&
                   profile["colour_choice"].toInt() == 1 && profile["colour"] != "#FF0000";
        },
        20000);
    EXPECT_TRUE(saved) << dump_json(1);
    EXPECT_TRUE(running());
}

// The single-key popup with keys alone. Capturing, Tab is the key chosen and the keyboard goes
// to OK; Tab moves on to Cancel, Shift+Tab twice goes back past OK to the name field, and Space
// there captures again: Esc is the key chosen, not an answer. Enter on OK answers, and the
// button holds Esc once saved. On another button, Tab chosen, Tab to Cancel and Enter there
// cancel: that button keeps its function.
TEST_F(Keyboard, single_key_popup_takes_tab_and_esc_answers_and_cancels_with_keys_only) {
    start();
    move_to(main_window(), {520, 690});
    ASSERT_TRUE(wait_active(main_window()));

    // The function menu of `button` by keys, and in it Single Key, the entry above Disable and
    // Default: the popup that opens, with the keyboard.
    const auto open_key_popup = [&](const QString& button) -> WId {
        if (!move_to_control(button)) return 0;
        key("Return");
        const WId menu = wait_popup();
        if (!menu) return 0;
        for (const char* keys : {"Up", "Up", "Up", "Return"}) key(keys);
        if (!wait_window_gone(menu)) return 0;
        const WId popup = wait_popup(5000, {menu});
        return popup && window_class(popup) == "KeysPopupWnd" && wait_active(popup) ? popup : 0;
    };

    WId popup = open_key_popup("button_3_btn");
    ASSERT_NE(popup, WId(0)) << "no single-key popup";
    ASSERT_TRUE(press_and_see_in(popup, {"Tab", "Tab", "shift+Tab", "shift+Tab"}));
    key("space");
    key("Escape");
    key("Return");
    ASSERT_TRUE(wait_window_gone(popup)) << "Enter on OK did not answer";
    ASSERT_TRUE(wait_active(main_window()));

    popup = open_key_popup("button_6_btn");
    ASSERT_NE(popup, WId(0)) << "no single-key popup for button 6";
    ASSERT_TRUE(press_and_see_in(popup, {"Tab", "Tab"}));
    key("Return");
    ASSERT_TRUE(wait_window_gone(popup)) << "Enter on Cancel did not cancel";
    ASSERT_TRUE(wait_active(main_window()));

    ASSERT_NO_FATAL_FAILURE(save_profile_1());
    const bool saved = wait_for(
        [&] {
            const QJsonArray buttons = profile_document(1)["buttons"].toArray();
            return buttons[2].toString() == "key Esc" && buttons[5].toString() == "Browser Forward";
        },
        20000);
    EXPECT_TRUE(saved) << dump_json(1);
}

}  // namespace kv::test
