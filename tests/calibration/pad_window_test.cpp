// The pad selection window on the program, offscreen, with the virtual mouse: what it shows
// for a stored selection, the lift-off level the mouse gets while it is open, and what OK
// and Cancel leave in the profile and in the mouse.
#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <functional>

#include "app/profile_operations.h"
#include "calibration/calibration_wnd.h"
#include "calibration/pad_select_wnd.h"
#include "device_api/device_facts.h"
#include "host/popup_message_wnd.h"
#include "profiles/device_codes.h"
#include "tests/colours/program_fixture.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/slider.h"

using kv::calibration::CCalibrationWnd;
using kv::calibration::CPadSelectWnd;
using kv::test::click;
using kv::test::settle;
namespace popup_bit = kv::host::popup_bit;

namespace {

struct PadWindow : ::testing::Test {
    void start(uint16_t product = 0x1016) {
        program = std::make_unique<kv::test::Program>(kv::test::in_process(product));
        kv::test::write_rich_profile(program->bus, 1);
        ASSERT_TRUE(program->start());
        ASSERT_EQ(program->state().not_detected, 0);
        program->window()->show_profile(1);
    }
    kv::profiles::ProfileRecord& record() { return program->context().store->profiles[1]; }
    CPadSelectWnd* open() {
        program->window()->select_page(1);  // the button is on the performance page
        kv::ui::Control* button = program->find("pad_liftofdistance_btn");
        if (button->isVisible())
            click(button);
        else
            button->notify("click");  // the second sensor's panel has no such button to click
        settle();
        return program->popup<CPadSelectWnd>();
    }
    template <class T = kv::ui::Control>
    T* in(CPadSelectWnd* w, const char* name) {
        return w->manager().find<T>(name);
    }
    bool selected(CPadSelectWnd* w, const char* name) {
        return in<kv::ui::Option>(w, name)->isSelected();
    }
    // The lift-off commands the mouse received since `from`, once the device work is done.
    std::vector<int> lift_offs(size_t from) {
        settle();
        std::vector<int> values;
        const auto& log = program->mouse().feature_log;
        for (size_t i = from; i < log.size(); ++i)
            if (log[i][1] == kv::device::kCmdSetLiftOff) values.push_back(log[i][2]);
        return values;
    }
    size_t sent() {
        settle();
        return program->mouse().feature_log.size();
    }
    int slider(CPadSelectWnd* w) {
        return in<kv::ui::Slider>(w, "lift_off_distance_slider")->value();
    }
    // The mouse's copy of profile 2 as the program last wrote or read it.
    const DeviceProfile& device() { return (*program->context().device_profiles)[1]; }
    void give_custom_pad(int index, uint8_t first_byte, const char16_t* name) {
        record().custom_pads[index] = {};
        record().custom_pads[index].cal[0] = first_byte;
        kv::calibration::set_pad_name(record().custom_pads[index], name);
    }
    // The calibration window over `w`, opened from the custom pad button.
    CCalibrationWnd* open_calibration(CPadSelectWnd* w) {
        click(in(w, "other_pad_btn"));
        return program->popup<CCalibrationWnd>();
    }

    std::unique_ptr<kv::test::Program> program;
};

TEST_F(PadWindow, ShowsTheStoredSelection) {
    start();
    record().pad_selection = 0x82;
    record().lod_level = 3;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(program->state().popup_flags & popup_bit::kPad);
    EXPECT_TRUE(selected(w, "calibration_enable_option"));
    EXPECT_TRUE(selected(w, "use_qv_pad_option"));
    EXPECT_FALSE(selected(w, "use_other_pad_option"));
    EXPECT_EQ(in<kv::ui::Combo>(w, "qv_pad_combo")->currentIndex(), 2);
    EXPECT_TRUE(in(w, "qv_pad_combo")->isEnabled());
    // Sensor type 1 with a maker pad: the far level, sent at once.
    EXPECT_EQ(in<kv::ui::Slider>(w, "lift_off_distance_slider")->value(), 18);
    EXPECT_EQ(program->mouse().state.lod, 9);
    QTest::keyClick(w, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(program->state().popup_flags & popup_bit::kPad);

    // Calibration off: both pad options off and unusable; a stored 12 is limited to 10.
    record().pad_selection = 6;
    record().lod_level = 12;
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(selected(w, "calibration_enable_option"));
    for (const char* option : {"use_qv_pad_option", "use_other_pad_option"}) {
        EXPECT_FALSE(selected(w, option));
        EXPECT_FALSE(in(w, option)->isEnabled());
    }
    EXPECT_EQ(in<kv::ui::Slider>(w, "lift_off_distance_slider")->value(), 18);
    EXPECT_EQ(+record().lod_level, 12);  // the window writes nothing before OK
    QTest::keyClick(w, Qt::Key_Escape);
    settle();

    // No custom pads: the custom pad button offers a calibration.
    record().pad_selection = 0;
    record().custom_pad_count = 0;
    w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(in(w, "other_pad_btn")->text(), "Calibration");
    EXPECT_TRUE(in(w, "other_pad_btn")->isEnabled());
    QTest::keyClick(w, Qt::Key_Escape);
}

// The combo, custom pad button and enable option sit beside words of different length: each
// language's file places them.
TEST_F(PadWindow, ControlsSitWhereTheLanguagePlacesThem) {
    struct Case {
        uint8_t language;
        QPoint combo, custom_pad, enable;
    };
    const Case cases[] = {
        {0, {456, 59}, {460, 113}, {83, 65}}, {1, {416, 59}, {420, 113}, {83, 65}},
        {2, {416, 59}, {420, 113}, {83, 65}}, {3, {456, 59}, {460, 113}, {83, 65}},
        {4, {456, 59}, {460, 113}, {53, 65}},
    };
    struct KeepLanguage {
        uint8_t kept = kv::texts::language_index;
        ~KeepLanguage() { kv::texts::language_index = kept; }
    } keep;
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.language));
        kv::texts::language_index = c.language;
        CPadSelectWnd* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(in(w, "qv_pad_combo")->floatPos(), c.combo);
        EXPECT_EQ(in(w, "other_pad_btn")->floatPos(), c.custom_pad);
        EXPECT_EQ(in(w, "calibration_enable_option")->floatPos(), c.enable);
        QTest::keyClick(w, Qt::Key_Escape);
        settle();
    }
}

TEST_F(PadWindow, LiftOffLevelsReachTheMouseAndCancelTakesThemBack) {
    start();
    record().pad_selection = 0x80;
    record().lod_level = 0;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    auto* slider = in<kv::ui::Slider>(w, "lift_off_distance_slider");
    // Sensor type 1 has two positions: below 10 is near, the rest far.
    const size_t from = sent();
    slider->setValue(8);
    slider->notify("valuechanged");
    EXPECT_EQ(slider->value(), 0);
    slider->setValue(10);
    slider->notify("valuechanged");
    EXPECT_EQ(slider->value(), 18);
    settle();
    EXPECT_EQ(lift_offs(from), std::vector<int>({0, 9}));
    // Any maker pad takes the far level on this sensor.
    in<kv::ui::Combo>(w, "qv_pad_combo")->selectItem(1);
    EXPECT_EQ(w->lod_work(), 9);
    settle();
    // Cancel: the mouse goes back to the stored level.
    const size_t before_cancel = sent();
    click(in(w, "pad_select_cancel_btn"));
    EXPECT_EQ(lift_offs(before_cancel), std::vector<int>({0}));
    EXPECT_EQ(+record().lod_level, 0);
    EXPECT_EQ(+record().pad_selection, 0x80);

    // Cancel without a change sends nothing.
    record().pad_selection = 6;
    record().lod_level = 4;
    w = open();
    ASSERT_NE(w, nullptr);
    const size_t quiet = sent();
    click(in(w, "pad_select_cancel_btn"));
    EXPECT_TRUE(lift_offs(quiet).empty());
}

// A measurement tells the mouse the far level; the window closed by the window manager while
// it is open gives the mouse the stored level back all the same.
TEST_F(PadWindow, ClosedDuringAMeasurementTheMouseGoesBackToTheStoredLevel) {
    start();
    record().pad_selection = 0;  // custom pad 0, measured
    record().lod_level = 0;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lod_work(), 0);
    ASSERT_NE(open_calibration(w), nullptr);
    settle();
    ASSERT_EQ(program->mouse().state.lod, 9);
    w->close();  // Alt+F4
    settle();
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(program->mouse().state.lod, 0);
    EXPECT_EQ(+record().lod_level, 0);
}

TEST_F(PadWindow, OkWritesTheSurfaceIntoTheMouseAndKeepsEveryOtherByte) {
    start();
    const int sensor = 1;
    record().pad_selection = 6;
    record().lod_level = 5;
    const kv::emu::ProfileMemory before = program->mouse().state.profiles[1];
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    click(in(w, "calibration_enable_option"));
    click(in(w, "use_qv_pad_option"));
    in<kv::ui::Combo>(w, "qv_pad_combo")->selectItem(3);
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
    EXPECT_FALSE(program->state().popup_flags & popup_bit::kPad);
    EXPECT_EQ(+record().pad_selection, 0x83);
    EXPECT_EQ(+record().maker_pad.cal[1], 0x2A);
    EXPECT_EQ(+record().lod_level, 10);  // the far level as the mouse reads it back

    const kv::emu::ProfileMemory expected =
        kv::test::memory_with(before, sensor, [](DeviceProfile& p) {
            p.pad_selection = 0x83;
            p.calibration_on = 0x81;
            p.calibration[0] = 0x18, p.calibration[1] = 0x2A, p.calibration[2] = 0;
            p.lod = 100;
        });
    const kv::emu::ProfileMemory& after = program->mouse().state.profiles[1];
    EXPECT_EQ(after.settings, expected.settings);
    EXPECT_EQ(after.surface, expected.surface);
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(after.macros, before.macros);
    EXPECT_EQ(program->mouse().state.active_profile, 2);

    // Calibration off: the mouse stops using a surface.
    w = open();
    ASSERT_NE(w, nullptr);
    click(in(w, "calibration_enable_option"));
    EXPECT_FALSE(in(w, "use_qv_pad_option")->isEnabled());
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(+record().pad_selection, 6);
    const kv::emu::ProfileMemory off = kv::test::memory_with(
        after, sensor, [](DeviceProfile& p) { p.pad_selection = 6, p.calibration_on = 0; });
    EXPECT_EQ(program->mouse().state.profiles[1].settings, off.settings);
    EXPECT_EQ(program->mouse().state.profiles[1].surface, off.surface);
}

TEST_F(PadWindow, TheSecondSensorHasNoCalibrationAndTheWindowManagersCloseCancels) {
    start(0x1017);
    record().pad_selection = 0x81;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    for (const char* name : {"calibration_enable_option", "use_qv_pad_option",
                             "use_other_pad_option", "qv_pad_combo", "other_pad_btn"})
        EXPECT_FALSE(in(w, name)->isEnabled()) << name;
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(+record().pad_selection, 6);

    w = open();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Return);  // swallowed: nothing happens
    settle();
    EXPECT_EQ(program->popup<CPadSelectWnd>(), w);
    w->close();  // Alt+F4
    settle();
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
    EXPECT_FALSE(program->state().popup_flags & popup_bit::kPad);
    EXPECT_EQ(program->context().popup_open, 0);
}

// OK with the custom pad option uses the custom pad the window shows.
TEST_F(PadWindow, OkWithTheCustomPadOptionUsesThatPad) {
    start();
    record().pad_selection = 0x82;  // a maker pad in use; custom pad 0 ("D", 0x21) measured
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(in(w, "other_pad_btn")->text(), "D");
    click(in(w, "use_other_pad_option"));
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(+record().pad_selection, 0);
    EXPECT_EQ(+device().pad_selection, 0);
    EXPECT_EQ(+device().calibration_on, DEVICE_CALIBRATION_ON);
    EXPECT_EQ(+device().calibration[0], 0x21);
    EXPECT_TRUE(program->notices.shown.isEmpty());
}

// Whatever led to it, OK stores the level the slider shows, and the mouse gets it.
TEST_F(PadWindow, OkStoresTheLevelTheSliderShows) {
    const struct {
        const char* what;
        uint8_t selection;
        int stored_level;
        std::function<void(PadWindow&, CPadSelectWnd*)> act;
        int level;       // the slider's afterwards
        int32_t stored;  // as the mouse reads the distance it was told back: near 0, far 10
    } cases[] = {
        {"a calibration saved", 0, 0,
         [](PadWindow& t, CPadSelectWnd* w) {
             CCalibrationWnd* c = t.open_calibration(w);
             ASSERT_NE(c, nullptr);
             click(c->manager().find("save_new_pad_btn"));
         },
         9, 10},
        {"the custom pad after a maker pad", 0x81, 2,
         [](PadWindow& t, CPadSelectWnd* w) { click(t.in(w, "use_other_pad_option")); }, 2, 0},
        {"calibration off, the slider moved", 6, 0,
         [](PadWindow& t, CPadSelectWnd* w) {
             auto* s = t.in<kv::ui::Slider>(w, "lift_off_distance_slider");
             s->setValue(16);
             s->notify("valuechanged");
         },
         9, 10},
    };
    start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record().pad_selection = c.selection;
        record().lod_level = c.stored_level;
        CPadSelectWnd* w = open();
        ASSERT_NE(w, nullptr);
        c.act(*this, w);
        settle();
        EXPECT_EQ(slider(w), 2 * c.level);
        EXPECT_EQ(program->mouse().state.lod, c.level == 9 ? 9 : 0);
        click(in(w, "pad_select_ok_btn"));
        ASSERT_EQ(program->popup<CPadSelectWnd>(), nullptr);
        EXPECT_EQ(+record().lod_level, c.stored);
        EXPECT_EQ(+device().lod, kv::calibration::lift_off_percent(c.stored));
    }
}

// The level OK stores is the one the mouse gives back: saved and read again, the profile comes
// back as it was, with nothing unsaved. OK is an edit of the profile, unsaved until then.
TEST_F(PadWindow, TheStoredLevelIsTheOneTheMouseReadsBack) {
    start();
    const struct {
        const char* what;
        int slider;
        int32_t stored;
    } cases[] = {{"near", 0, 0}, {"far", 18, 10}};  // the profile holds far at first
    kv::app::ProfileOperations& profiles = program->window()->profiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPadSelectWnd* w = open();
        ASSERT_NE(w, nullptr);
        auto* s = in<kv::ui::Slider>(w, "lift_off_distance_slider");
        s->setValue(c.slider);
        s->notify("valuechanged");
        click(in(w, "pad_select_ok_btn"));
        ASSERT_EQ(program->popup<CPadSelectWnd>(), nullptr);
        EXPECT_EQ(+record().lod_level, c.stored);
        EXPECT_TRUE(program->context().editor.is_dirty(1));
        EXPECT_TRUE(profiles.unsaved().profile_has_unsaved_edits(1));

        bool saved = false;
        profiles.save_profile(1, [&saved](bool ok) { saved = ok; });
        settle();
        ASSERT_TRUE(saved);
        profiles.read_all_profiles();
        settle();
        EXPECT_EQ(+record().lod_level, c.stored);
        EXPECT_FALSE(profiles.unsaved().profile_has_unsaved_edits(1));
    }
}

// A surface confirmed went to the mouse at once; Discard gives the profile and the mouse the
// stored one again.
TEST_F(PadWindow, DiscardAfterOkGivesTheMouseTheStoredSurfaceBack) {
    start();
    const int sensor = 1;
    const auto surface_on_mouse = [&] {
        std::array<int, 6> seen{};
        kv::test::memory_with(program->mouse().state.profiles[1], sensor, [&](DeviceProfile& p) {
            seen = {p.pad_selection,  p.calibration_on,
                    p.calibration[0], p.calibration[1],
                    p.calibration[2], kv::profiles::lod_level_for_device(p.lod, sensor)};
        });
        return seen;
    };
    const auto before = surface_on_mouse();
    const uint8_t selection = record().pad_selection;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    click(in(w, "use_qv_pad_option"));
    in<kv::ui::Combo>(w, "qv_pad_combo")->selectItem(3);
    click(in(w, "pad_select_ok_btn"));
    ASSERT_EQ(+record().pad_selection, 0x83);
    ASSERT_NE(surface_on_mouse(), before);

    ASSERT_TRUE(program->window()->ask_about_unsaved_edits());
    auto* question = program->popup<kv::host::CPopupMessageWnd>();
    ASSERT_NE(question, nullptr);
    click(question->manager().find("popup_unsaved_discard_btn"));
    settle();
    EXPECT_EQ(+record().pad_selection, +selection);
    EXPECT_FALSE(program->context().editor.is_dirty(1));
    EXPECT_EQ(surface_on_mouse(), before);
}

// The second sensor takes every level from the slider, and OK keeps the one shown.
TEST_F(PadWindow, TheSecondSensorsSliderSetsEveryLevel) {
    start(0x1017);
    record().lod_level = 1;
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    const size_t from = sent();
    auto* s = in<kv::ui::Slider>(w, "lift_off_distance_slider");
    s->setValue(12);
    s->notify("valuechanged");
    EXPECT_EQ(w->lod_work(), 6);
    EXPECT_EQ(lift_offs(from), std::vector<int>({kv::calibration::LodPercentTable[6]}));
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(+record().lod_level, 6);
}

// A custom pad that was never measured cannot be chosen: OK says so and the window stays,
// the profile and the mouse as they were. Measured, the same pad is taken.
TEST_F(PadWindow, ACustomPadNeverMeasuredIsRefusedUntilMeasured) {
    start();
    record().pad_selection = 0x80;
    const DeviceProfile before = device();
    CPadSelectWnd* w = open();
    ASSERT_NE(w, nullptr);
    click(in(w, "use_other_pad_option"));
    CCalibrationWnd* c = open_calibration(w);
    ASSERT_NE(c, nullptr);
    click(c->manager().find("add_new_pad_btn"));  // "Calibration 2", selected
    click(c->manager().find("save_new_pad_btn"));
    EXPECT_EQ(in(w, "other_pad_btn")->text(), "Calibration 2");

    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), w);
    ASSERT_EQ(program->notices.shown.size(), 1);
    EXPECT_TRUE(program->notices.shown[0].contains("not been measured"))
        << program->notices.shown[0].toStdString();
    EXPECT_EQ(+record().pad_selection, 0x80);
    EXPECT_EQ(+record().custom_pad_count, 1);
    EXPECT_EQ(device().calibration_on, before.calibration_on);
    EXPECT_EQ(device().pad_selection, before.pad_selection);

    // Measured now: OK takes it.
    c = open_calibration(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->selected_pad(), 1);
    click(c->manager().find("manual_calibrate_btn"));
    const QPoint p = c->manager().find("H_Animate_Rect")->position().center();
    QTest::mousePress(c, Qt::LeftButton, {}, p);
    QTest::mouseRelease(c, Qt::LeftButton, {}, p);
    settle();
    click(c->manager().find("save_new_pad_btn"));
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
    EXPECT_EQ(program->notices.shown.size(), 1);
    EXPECT_EQ(+record().pad_selection, 1);
    EXPECT_EQ(+record().custom_pad_count, 2);
    EXPECT_EQ(+device().calibration_on, DEVICE_CALIBRATION_ON);
    EXPECT_EQ(+device().calibration[0], 0x20);
    EXPECT_EQ(+device().calibration[1], 0x31);

    // No custom pad at all: refused the same way.
    record().custom_pad_count = 0;
    record().pad_selection = 0x80;
    w = open();
    ASSERT_NE(w, nullptr);
    click(in(w, "use_other_pad_option"));
    EXPECT_EQ(in(w, "other_pad_btn")->text(), "Calibration");
    click(in(w, "pad_select_ok_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), w);
    EXPECT_EQ(program->notices.shown.size(), 2);
    EXPECT_EQ(+record().pad_selection, 0x80);
    click(in(w, "pad_select_cancel_btn"));
    EXPECT_EQ(program->popup<CPadSelectWnd>(), nullptr);
}

}  // namespace
