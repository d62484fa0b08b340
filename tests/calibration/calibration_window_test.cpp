// The calibration window on the program, offscreen, with the virtual mouse: the list of
// custom pads, and runs that succeed, end too soon, fail, time out or lose the mouse half-way.
// None of them may leave the window stuck.
#include <gtest/gtest.h>

#include <QTest>

#include "calibration/calibration_wnd.h"
#include "calibration/pad_select_wnd.h"
#include "device_api/device_facts.h"
#include "tests/colours/program_fixture.h"
#include "ui/button.h"
#include "ui/edit.h"

namespace fs = std::filesystem;
using kv::calibration::CCalibrationWnd;
using kv::calibration::CPadSelectWnd;
using kv::test::click;
using kv::test::settle;

namespace {

// Drives the calibration window by clicks and reads the outcome from its controls, from the
// profile record and from the virtual mouse. A test first shapes the record with give_pads(), and
// the mouse's answers if it needs special ones, then calls open(), which goes through the pad
// window and remembers it in `pads`. Save hands the edited list back to the pad window, and only
// that window's OK writes it into the record. Tests therefore press both buttons before they look
// for changes in record(). Failed, cancelled and interrupted runs must leave the stored
// calibration bytes alone.
struct CalibrationWindow : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(program.start());
        ASSERT_EQ(program.state().not_detected, 0);
        program.window()->show_profile(0);
        program.window()->select_page(1);
    }
    kv::profiles::ProfileRecord& record() { return program.context().store->profiles[0]; }
    // Fills only the first `count` entries, named "Pad A", "Pad B" and so on. Calibration bytes
    // and later entries stay as they were, so a test that needs known bytes sets them itself.
    // `selection` counts from 0: 1 means "Pad B".
    void give_pads(int count, uint8_t selection) {
        record().custom_pad_count = count;
        for (int i = 0; i < count; ++i)
            kv::calibration::set_pad_name(record().custom_pads[i],
                                          u"Pad " + std::u16string(1, u'A' + i));
        record().pad_selection = selection;
    }
    // Opens the pad window with the custom pad option on, then the calibration window.
    CCalibrationWnd* open() {
        click(program.find("pad_liftofdistance_btn"));
        pads = program.popup<CPadSelectWnd>();
        if (!pads) return nullptr;
        click(pads->manager().find("calibration_enable_option"));
        // The click above toggles the option, so one that was already on is now off and needs a
        // second click. Either way it ends on, which the pad options need: they are disabled while
        // calibration is off.
        if (!pads->manager().find<kv::ui::Option>("calibration_enable_option")->isSelected())
            click(pads->manager().find("calibration_enable_option"));
        click(pads->manager().find("use_other_pad_option"));
        click(pads->manager().find("other_pad_btn"));
        return program.popup<CCalibrationWnd>();
    }
    kv::ui::Control* in(CCalibrationWnd* w, const QString& name) { return w->manager().find(name); }
    bool shown(CCalibrationWnd* w, const char* name) { return in(w, name)->isShown(); }
    // The controls are numbered from 1, while selected_pad() and custom_pads count from 0. Each
    // shown edit adds 1, so the sum is the length of the visible list.
    int visible_edits(CCalibrationWnd* w) {
        int n = 0;
        for (int i = 1; i <= 5; ++i) n += in(w, QString("new_pad_%1_edit").arg(i))->isShown();
        return n;
    }
    // The animation shows `picture` of the skin.
    bool shows(CCalibrationWnd* w, const char* picture) {
        kv::ui::Control* rect = in(w, "H_Animate_Rect");
        const QImage file(QString::fromStdString((program.skin(0) / picture).string()));
        const QPoint middle(file.width() / 2, file.height() / 2);
        // Compares a single pixel. The picture is expected at its own size from the rectangle's
        // top left corner, so the same offset finds the same point on screen and in the file.
        return w->pixelColour(rect->position().topLeft() + middle) == file.pixelColor(middle);
    }
    // Arms a run, presses, and lets go after `between` ran.
    void run(CCalibrationWnd* w, const std::function<void()>& between = {}) {
        // The button only arms the window; the press inside the animation starts the run and the
        // release ends it. `between` is called while the run is going on. A failed ASSERT leaves
        // this helper but not the test that called it.
        click(in(w, "manual_calibrate_btn"));
        ASSERT_EQ(w->calibration_state(), CCalibrationWnd::kArmed);
        const QPoint p = in(w, "H_Animate_Rect")->position().center();
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        ASSERT_EQ(w->calibration_state(), CCalibrationWnd::kRunning);
        if (between) between();
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
        settle();
    }
    // Replaces the mouse's answers, so call it before the press that starts the run. Tests that
    // don't call it get the answers the virtual mouse starts with.
    void answer_runs(std::vector<kv::emu::CalibrationStep> steps) {
        program.mouse().state.calibration_run = std::move(steps);
    }

    kv::test::Program program;
    // Null until open() sets it. Tests use it after the calibration window has closed, to press OK
    // or Cancel.
    CPadSelectWnd* pads = nullptr;
};

TEST_F(CalibrationWindow, OpensOnTheStoredPads) {
    give_pads(3, 1);
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(visible_edits(w), 3);
    EXPECT_EQ(w->selected_pad(), 1);
    EXPECT_TRUE(w->manager().find<kv::ui::Option>("new_pad_2_option")->isSelected());
    EXPECT_EQ(in(w, "new_pad_2_edit")->text(), "Pad B");
    EXPECT_EQ(in(w, "Calibration_state_text")->text(), "Click on \"Calibrate\" to start");
    EXPECT_FALSE(shown(w, "manual_recalibrate_btn"));
    // The pad window takes no clicks meanwhile.
    click(pads->manager().find("pad_select_ok_btn"));
    EXPECT_EQ(program.popup<CPadSelectWnd>(), pads);
    click(in(w, "cancel_new_pad_btn"));
    EXPECT_EQ(program.popup<CCalibrationWnd>(), nullptr);
    EXPECT_EQ(program.popup<CPadSelectWnd>(), pads);
}

TEST_F(CalibrationWindow, AddingAndDeletingKeepTheListInOrder) {
    give_pads(0, 0);
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(visible_edits(w), 0);
    for (int i = 0; i < 6; ++i) click(in(w, "add_new_pad_btn"));  // the sixth does nothing
    EXPECT_EQ(visible_edits(w), 5);
    EXPECT_EQ(in(w, "new_pad_1_edit")->text(), "Calibration 1");
    // A new pad becomes the selected one, so after five additions the index is 4.
    EXPECT_EQ(w->selected_pad(), 4);

    click(in(w, "delete_pad_btn"));  // the last of five
    EXPECT_EQ(visible_edits(w), 4);
    EXPECT_EQ(w->selected_pad(), 3);
    click(in(w, "new_pad_2_option"));
    click(in(w, "delete_pad_btn"));  // one in the middle: the later ones move up
    EXPECT_EQ(visible_edits(w), 3);
    // The selection moves to the pad before the deleted one: index 4 gave 3 above, and index 1
    // gives 0 here. Calibration 1, 2, 3, 4 without the second leaves 1, 3, 4.
    EXPECT_EQ(w->selected_pad(), 0);
    EXPECT_EQ(in(w, "new_pad_2_edit")->text(), "Calibration 3");
    EXPECT_EQ(in(w, "new_pad_3_edit")->text(), "Calibration 4");
    click(in(w, "save_new_pad_btn"));
    // The list is the pad window's until its OK.
    EXPECT_EQ(+record().custom_pad_count, 0);
    EXPECT_EQ(pads->manager().find("other_pad_btn")->text(), "Calibration 1");
    // The pads added here were never measured, and OK refuses such a pad while the custom pad
    // option is on. With a maker pad chosen, OK closes the window and the list can be checked.
    click(pads->manager().find("use_qv_pad_option"));
    click(pads->manager().find("pad_select_ok_btn"));
    ASSERT_EQ(program.popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(+record().custom_pad_count, 3);
    char16_t third[16] = {};
    // Copies 15 of the 16 characters, so the last one stays zero and ends the string.
    std::memcpy(third, record().custom_pads[2].name, sizeof third - 2);
    EXPECT_EQ(std::u16string(third), u"Calibration 4");
    EXPECT_EQ(+record().custom_pads[3].name[0], 0);
    // The high bit marks a maker pad and the low bits its index, so 0x80 is maker pad 0. A custom
    // pad is stored as its bare index, as in the next test.
    EXPECT_EQ(+record().pad_selection, 0x80);
}

TEST_F(CalibrationWindow, ASuccessfulRunStoresTheSurfaceInTheSelectedPad) {
    give_pads(2, 1);
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    run(w);
    EXPECT_EQ(w->calibration_state(), CCalibrationWnd::kIdle);
    EXPECT_TRUE(shows(w, "Calibration-1.png"));
    EXPECT_TRUE(shown(w, "manual_calibrate_btn"));
    EXPECT_FALSE(shown(w, "manual_recalibrate_btn"));
    EXPECT_EQ(in(w, "Calibration_state_text")->text(), "Calibration compeleted.");
    // The name is the user's to change before saving.
    in(w, "new_pad_2_edit")->setText("Cloth");
    click(in(w, "save_new_pad_btn"));
    EXPECT_EQ(program.popup<CCalibrationWnd>(), nullptr);
    EXPECT_EQ(pads->manager().find("other_pad_btn")->text(), "Cloth");
    // The mouse already has the far level here, before the pad window's OK.
    EXPECT_EQ(program.mouse().state.lod, 9);
    click(pads->manager().find("pad_select_ok_btn"));
    EXPECT_EQ(program.popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(+record().custom_pads[1].cal[0], 0x20);
    EXPECT_EQ(+record().custom_pads[1].cal[1], 0x31);
    EXPECT_EQ(+record().pad_selection, 1);
    EXPECT_EQ(+record().lod_level, 10);  // the far level as the mouse reads it back
}

TEST_F(CalibrationWindow, RunsThatMeasureNothingLeaveAWayToTryAgain) {
    give_pads(1, 0);
    // A marker: it must still be there after three failed runs, a Save and an OK.
    record().custom_pads[0].cal[0] = 0x55;
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* what;
        std::vector<kv::emu::CalibrationStep> steps;
        const char* picture;  // null: the picture stays
    };
    // The answer's first byte decides the picture: 0x20 gives the error, 0x10 the time-out. The
    // first case has 0x00, which also comes with successful runs, so there it is the early release
    // that spoils the run.
    const Case cases[] = {
        {"released too soon", {{60'000, {0x00, 1, 2, 3}}}, nullptr},
        {"error", {{0, {0x20, 1, 2, 3}}}, "Calibration_Error.png"},
        {"time-out", {{0, {0x10, 1, 2, 3}}}, "Calibration_Timeout.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        answer_runs(c.steps);
        // All cases share one window. After the first failure the recalibrate button has taken the
        // place of the calibrate button, which is why run(), which clicks only the latter, is not
        // used here.
        click(in(w, shown(w, "manual_calibrate_btn") ? "manual_calibrate_btn"
                                                     : "manual_recalibrate_btn"));
        const QPoint p = in(w, "H_Animate_Rect")->position().center();
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        QTest::mouseRelease(w, Qt::LeftButton, {}, p);
        settle();
        EXPECT_EQ(w->calibration_state(), CCalibrationWnd::kIdle);
        if (c.picture) {
            EXPECT_TRUE(shows(w, c.picture));
        }
        EXPECT_TRUE(shown(w, "manual_recalibrate_btn"));
        EXPECT_FALSE(shown(w, "manual_calibrate_btn"));
    }
    click(in(w, "save_new_pad_btn"));
    click(pads->manager().find("pad_select_ok_btn"));
    EXPECT_EQ(program.popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(+record().custom_pads[0].cal[0], 0x55);
}

TEST_F(CalibrationWindow, AMouseUnpluggedDuringARunMeasuresNothing) {
    give_pads(1, 0);
    record().custom_pads[0].cal[0] = 0x55;
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    // The mouse disappears between press and release, so the release has to end the run without
    // it.
    run(w, [&] { program.mouse().state.plugged = false; });
    EXPECT_EQ(w->calibration_state(), CCalibrationWnd::kIdle);
    EXPECT_FALSE(w->awaiting_result());
    EXPECT_TRUE(shows(w, "Calibration_Error.png"));
    EXPECT_TRUE(shown(w, "manual_recalibrate_btn"));
    click(in(w, "cancel_new_pad_btn"));
    EXPECT_EQ(program.popup<CCalibrationWnd>(), nullptr);
    EXPECT_EQ(+record().custom_pads[0].cal[0], 0x55);
    click(pads->manager().find("pad_select_cancel_btn"));
    EXPECT_EQ(program.popup<CPadSelectWnd>(), nullptr);
    EXPECT_FALSE(program.state().popup_flags & kv::host::popup_bit::kPad);
}

TEST_F(CalibrationWindow, ARunNeverReleasedEndsAtTheTwentyFirstTick) {
    give_pads(1, 0);
    answer_runs({{0, {0x00, 0x44, 0x45, 0x46}}});
    CCalibrationWnd* w = open();
    ASSERT_NE(w, nullptr);
    // Short ticks let the run reach its limit quickly; set before the run starts.
    w->set_tick_interval(1);
    click(in(w, "manual_calibrate_btn"));
    QTest::mousePress(w, Qt::LeftButton, {}, in(w, "H_Animate_Rect")->position().center());
    // Waits with the event loop running, so that the ticks can arrive while the button stays down.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->calibration_state() == CCalibrationWnd::kIdle; }));
    settle();
    EXPECT_EQ(w->tick_count(), 21);
    // The picture of a successful run: reaching the last tick ends the measurement as a release
    // would, not as a failure.
    EXPECT_TRUE(shows(w, "Calibration-1.png"));
    // The late release ends nothing more; the window closes as usual.
    QTest::mouseRelease(w, Qt::LeftButton, {}, in(w, "H_Animate_Rect")->position().center());
    w->close();  // Alt+F4
    settle();
    EXPECT_EQ(program.popup<CCalibrationWnd>(), nullptr);
    EXPECT_EQ(program.popup<CPadSelectWnd>(), pads);
    EXPECT_EQ(+record().custom_pads[0].cal[0], 0);  // only Save keeps the list in the profile
}

// Armed, the window waits for the press that starts a run; a press on one of its buttons is
// no such press: the button does what it says and nothing is measured.
TEST_F(CalibrationWindow, ButtonsDoWhatTheySayWhileARunIsArmed) {
    const struct {
        const char* button;
        bool closes;
        int pads_after;  // in the pad window's list, after its OK
    } cases[] = {
        {"cancel_new_pad_btn", true, 1},
        {"cal_wnd_close_btn", true, 1},
        {"save_new_pad_btn", true, 1},
        {"add_new_pad_btn", false, 2},
    };
    // A good answer is ready, so a run started by mistake could succeed and replace the 0x55
    // checked at the end.
    answer_runs({{0, {0x00, 90, 91, 92}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts again from one pad with the marker byte, whatever the case before it
        // stored.
        give_pads(1, 0);
        record().custom_pads[0].cal[0] = 0x55;
        CCalibrationWnd* w = open();
        ASSERT_NE(w, nullptr);
        click(in(w, "manual_calibrate_btn"));
        ASSERT_EQ(w->calibration_state(), CCalibrationWnd::kArmed);
        // Taken after arming, so that only what the button's click sends is counted.
        const size_t sent = program.mouse().feature_log.size();
        click(in(w, c.button));
        int runs = 0;
        // Byte 1 of a logged report is its command; each calibration command found adds 1.
        for (size_t i = sent; i < program.mouse().feature_log.size(); ++i)
            runs += program.mouse().feature_log[i][1] == kv::device::kCmdCalibrationControl;
        EXPECT_EQ(runs, 0);
        if (c.closes) {
            EXPECT_EQ(program.popup<CCalibrationWnd>(), nullptr);
        } else {
            ASSERT_EQ(program.popup<CCalibrationWnd>(), w);
            // Adding a pad keeps the window open but disarms it, and the start text and button
            // come back.
            EXPECT_EQ(w->calibration_state(), CCalibrationWnd::kIdle);
            EXPECT_EQ(visible_edits(w), c.pads_after);
            EXPECT_TRUE(shown(w, "manual_calibrate_btn"));
            EXPECT_EQ(in(w, "Calibration_state_text")->text(), "Click on \"Calibrate\" to start");
            click(in(w, "save_new_pad_btn"));
        }
        // As above, a maker pad lets OK through: the pad just added has no measurement.
        click(pads->manager().find("use_qv_pad_option"));
        click(pads->manager().find("pad_select_ok_btn"));
        ASSERT_EQ(program.popup<CPadSelectWnd>(), nullptr);
        EXPECT_EQ(+record().custom_pad_count, c.pads_after);
        EXPECT_EQ(+record().custom_pads[0].cal[0], 0x55);
    }
}

}  // namespace
