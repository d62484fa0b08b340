// The mouse working and the mouse coming and going, on a real desktop: the window keeps
// painting while a save is written, and an unplug and a replug made by another program reach
// the running program.
#include <QTest>
#include <filesystem>

#include "tests/desktop/x_desktop.h"

namespace fs = std::filesystem;

namespace kv::test {

// The busy ring turns in the middle of the window while the mouse is still being written.
TEST_F(Desktop, window_repaints_while_a_save_is_written) {
    start();
    const QRect window = window_geometry(main_window());
    const QRect middle(window.width() / 2 - 36, window.height() / 2 - 36, 72, 72);
    // Taken while the window stands still: right after the confirmation closes, the part it
    // covered may not be painted again yet.
    const QImage idle = grab(main_window(), middle);
    const fs::path file = folder() / "profile" / "profile1.qvp";
    fs::remove(file);
    click_control("profile1savebtn");
    const WId confirmation = wait_popup();
    ASSERT_NE(confirmation, WId(0));
    key("Return");
    ASSERT_TRUE(wait_window_gone(confirmation));
    // A ring that turns shows ever new pictures; what the closed confirmation left behind is one
    // more at most.
    QList<QImage> seen;
    (void)QTest::qWaitFor(
        [&] {
            const QImage now = grab(main_window(), middle);
            if (now != idle && !seen.contains(now)) seen.append(now);
            return seen.size() >= 3 || fs::exists(file);
        },
        5000);
    EXPECT_GE(seen.size(), 3) << "no turning ring while the mouse is written";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(file); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return grab(main_window(), middle) == idle; }, 5000))
        << "the ring stayed after the save";
}

// Pulled out: one not-detected notice. Plugged in again: the notice closes by itself and the
// window answers the mouse.
TEST_F(Desktop, unplug_and_replug_by_another_program) {
    start();
    int code = -1;
    virtual_mouse({"unplug"}, &code);
    ASSERT_EQ(code, 0);
    const WId notice = wait_popup(10000);
    ASSERT_NE(notice, WId(0)) << "no notice when the mouse was pulled out";
    // A second notice would come from a job queued before (a read failing, another check of
    // the mouse) or from the pointer: once every job is done and the window has answered the
    // pointer on its quit button after them, it would be shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program_says().idle; }, 10000)) << program_log();
    ASSERT_TRUE(answers_pointer(main_window(), scaled(control_rect("quitbtn")), scaled({520, 690})))
        << "the main window did not answer the pointer beside the notice";
    // Another window may have come meanwhile (a tooltip where the pointer rests), but no
    // second notice.
    const WId other = wait_popup(0, {notice});
    if (other) {
        EXPECT_NE(window_class(other), window_class(notice)) << "more than one notice";
    }

    const int reads = program_says().profile_reads;
    virtual_mouse({"plug"}, &code);
    ASSERT_EQ(code, 0);
    EXPECT_TRUE(wait_window_gone(notice, 20000)) << "the notice stayed after the replug";
    wait_ready(1, reads + 1);  // the profiles are read again
    click_control("button_3_btn");
    const WId menu = wait_popup();
    EXPECT_NE(menu, WId(0)) << "the main window does not answer after the replug";
    EXPECT_NE(menu, notice);
}

}  // namespace kv::test
