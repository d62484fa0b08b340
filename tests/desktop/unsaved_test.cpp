// Unsaved changes on a real desktop: an edited profile is marked on its option, and leaving it
// for another profile asks Save / Discard / Cancel in a popup that takes the keyboard; what
// the answer says is what the virtual mouse holds afterwards.
#include <QTest>
#include <string>

#include "tests/desktop/x_desktop.h"

namespace kv::test {

namespace {

// The report rate code of a profile as `kestro-v dump --json` prints it beside the rate; -1
// when none.
int rate_code(const std::string& json) {
    const size_t at = json.find("\"rate_code\":");
    return at == std::string::npos ? -1 : std::stoi(json.substr(at + 12));
}

constexpr int kRate1000 = 1;
constexpr int kRate125 = 5;

// The question's Discard button, in its window's coordinates.
const QPoint kDiscardButton(329, 219);

}  // namespace

TEST_F(Desktop, unsaved_edits_are_marked_and_asked_about_when_switching) {
    start();
    const int rate_before = rate_code(dump_json(2));
    ASSERT_EQ(rate_before, kRate125) << "profile 2 of a new mouse";

    // The amber dot in the option's top-left corner.
    const auto marked = [&](const char* option) {
        const QRect r = control_rect(option);
        const QImage dot = grab(main_window(), QRect(r.topLeft() + QPoint(11, 11), QSize(6, 6)));
        const QColor c = dot.pixelColor(3, 3);
        return c.red() > 220 && c.green() > 140 && c.green() < 210 && c.blue() < 90;
    };

    // Profile 1: 1000 Hz, then profile 2 is clicked and the question answered with Enter (Save).
    show_page("performancebtn", "usb_rate_1000_option");
    EXPECT_FALSE(marked("kprofile1option"));
    click_control("usb_rate_1000_option");
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked("kprofile1option"); }, 3000))
        << "no mark on the edited profile";
    click_control("kprofile2option");
    WId question = wait_popup();
    ASSERT_NE(question, WId(0)) << "no question when leaving a profile with edits";
    ASSERT_TRUE(wait_active(question)) << "the question did not take the keyboard";
    key("Return");
    ASSERT_TRUE(wait_window_gone(question));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rate_code(dump_json(1)) == kRate1000; }, 15000))
        << dump_json(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !marked("kprofile1option"); }, 5000));
    wait_ready(2);

    // Profile 2: 250 Hz, then profile 3 is clicked and the question answered with Discard.
    click_control("usb_rate_250_option");
    EXPECT_TRUE(QTest::qWaitFor([&] { return marked("kprofile2option"); }, 3000));
    click_control("kprofile3option");
    question = wait_popup();
    ASSERT_NE(question, WId(0));
    ASSERT_TRUE(wait_active(question));
    click(question, kDiscardButton);
    ASSERT_TRUE(wait_window_gone(question));
    wait_ready(3);
    EXPECT_FALSE(marked("kprofile2option"));
    EXPECT_EQ(rate_code(dump_json(2)), kRate125) << "a discarded edit reached the mouse";
    EXPECT_EQ(rate_code(dump_json(1)), kRate1000);

    // Profile 3 is shown now: its own settings, asked nothing more.
    click_control("kprofile4option");
    // A question would keep profile 3 shown: once profile 4 is shown and drawn, none came.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return config_ini().find("number=03") != std::string::npos; }, 10000))
        << "profile 4 was not shown";
    wait_ready(4);
    EXPECT_EQ(wait_popup(0), WId(0)) << "asked although nothing was changed";
}

}  // namespace kv::test
