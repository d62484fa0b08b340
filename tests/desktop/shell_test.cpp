// The program's shell on a real desktop: confirmations take the keyboard, the language combo
// opens and chooses by two clicks, profile options stay marked, and the ways out (the Exit
// button with Enter, Alt+F4 on the main window and on a popup) do what a user expects.
#include <QTest>
#include <filesystem>

#include "tests/desktop/x_desktop.h"
#include "texts/localized_text.h"

namespace fs = std::filesystem;

namespace kv::test {

// Enter answers OK, Escape cancels: the confirmation must own the keyboard for either.
TEST_F(Desktop, exit_confirmation_answered_by_enter_ends_the_program) {
    start();
    click_control("quitbtn");
    const WId popup = wait_popup();
    ASSERT_NE(popup, WId(0));
    EXPECT_TRUE(wait_active(popup));
    key("Return");
    ASSERT_TRUE(wait_exit());
    EXPECT_EQ(exit_code(), 0);
}

TEST_F(Desktop, exit_confirmation_answered_by_escape_keeps_the_program) {
    start();
    click_control("closebtn");
    const WId popup = wait_popup();
    ASSERT_NE(popup, WId(0));
    key("Escape");
    ASSERT_TRUE(wait_window_gone(popup));
    // The main window takes the mouse again and may ask once more; the click comes after the
    // Escape, so a program the Escape had ended would not ask.
    click_control("quitbtn");
    EXPECT_NE(wait_popup(), WId(0));
    EXPECT_TRUE(running());
}

TEST_F(Desktop, save_confirmation_answered_by_enter_writes_the_profile) {
    start();
    const fs::path file = folder() / "profile" / "profile1.qvp";
    fs::remove(file);
    click_control("profile1savebtn");
    const WId popup = wait_popup();
    ASSERT_NE(popup, WId(0));
    key("Return");
    ASSERT_TRUE(wait_window_gone(popup));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 15000));
}

TEST_F(Desktop, alt_f4_on_the_main_window_ends_the_program_without_asking) {
    start();
    ASSERT_TRUE(wait_active(main_window()));
    key("alt+F4");
    ASSERT_TRUE(wait_exit());
    EXPECT_EQ(exit_code(), 0);
}

// Closed by the window manager, a confirmation gives its cancel answer: the program goes on
// and the main window answers the mouse again.
TEST_F(Desktop, alt_f4_on_a_confirmation_cancels_it) {
    start();
    click_control("quitbtn");
    const WId popup = wait_popup();
    ASSERT_NE(popup, WId(0));
    ASSERT_TRUE(wait_active(popup));
    key("alt+F4");
    ASSERT_TRUE(wait_window_gone(popup));
    // The click comes after the close: a program the close had ended would not ask again.
    click_control("quitbtn");
    EXPECT_NE(wait_popup(), WId(0));
    EXPECT_TRUE(running());
}

// A click opens the drop box, a second click on an entry chooses it.
TEST_F(Desktop, language_chosen_by_two_clicks) {
    start();
    click_control("selectlanguagecmb");
    const WId box = wait_popup();
    ASSERT_NE(box, WId(0));
    ASSERT_TRUE(wait_drawn(box));
    const QRect r = window_geometry(box);
    const int german = 3, languages = int(kv::texts::kLanguageCount);
    const QPoint entry(r.width() / 2, r.height() * german / languages + r.height() / languages / 2);
    // The pointer's move comes after the opening click's release: the entry lights up under it
    // only where the release left the box open.
    const QImage opened = grab(box);
    move_to(box, entry);
    ASSERT_TRUE(wait_changed(box, QRect(QPoint(0, 0), r.size()), opened) && shown(box))
        << "the drop box closed on the opening release";
    click(box, entry);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return config_ini().find("lang=03") != std::string::npos; }, 10000))
        << config_ini();
}

// After a click on a profile option, that option is the marked one and the old one is not.
TEST_F(Desktop, profile_option_marked_after_a_click) {
    start();
    const QRect first = control_rect("profile1option"), third = control_rect("profile3option");
    // start() leaves the pointer off the controls, the window drawn as it is then.
    const QImage first_marked = grab(main_window(), first);
    const QImage third_unmarked = grab(main_window(), third);
    click_control("profile3option");
    move_to(main_window(), {520, 690});  // no hover picture on either
    ASSERT_TRUE(QTest::qWaitFor([&] { return config_ini().find("number=02") != std::string::npos; },
                                10000));
    wait_ready(3);  // the pointer's leaving handled and drawn
    EXPECT_NE(grab(main_window(), third), third_unmarked) << "profile 3 is not marked";
    EXPECT_NE(grab(main_window(), first), first_marked) << "profile 1 is still marked";
}

// A double-click on the caption band fills the screen; the layout keeps its own size. Another
// one gives the window its place back.
TEST_F(Desktop, maximised_by_double_click_keeping_the_layout_size) {
    start();
    const QRect quit = control_rect("quitbtn");
    const QImage before = grab(main_window(), quit);
    const QRect normal = window_geometry(main_window());
    double_click(main_window(), {500, 20});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window_geometry(main_window()).size() == QSize(1280, 1024); }, 5000))
        << "not maximised";
    EXPECT_TRUE(QTest::qWaitFor([&] { return grab(main_window(), quit) == before; }, 3000))
        << "the layout stretched with the window";
    double_click(main_window(), {500, 20});
    EXPECT_TRUE(QTest::qWaitFor([&] { return window_geometry(main_window()) == normal; }, 5000))
        << "not back in its place";
}

}  // namespace kv::test
