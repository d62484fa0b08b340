// The mouse coming and going while the program runs: removal and arrival through the device
// monitor (a scripted one, and the virtual mouse's own with kestro-v unplug|plug), the devices
// that do not count, the firmware wait, a monitor that cannot start, and the pages' input held
// with the indicator shown while the user waits for the mouse.
#include "app/device_lifecycle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>
#include <utility>
#include <future>

#include "app/application.h"
#include "app/busy_indicator.h"
#include "app/main_window.h"
#include "app/virtual_mouse_monitor.h"
#include "emulator/state_file.h"
#include "host/popup_message_wnd.h"
#include "platform/pointer_settings_memory.h"
#include "ui/button.h"
#include "tests/support/program_harness.h"
#include "tests/support/queued_work.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using kv::host::CPopupMessageWnd;
using kv::platform::DeviceChange;
using Kind = kv::platform::DeviceChange::Kind;
namespace popup_bit = kv::host::popup_bit;

namespace {

using kv::test::attach;
using kv::test::mouse_state_file;

kv::emu::MouseState mouse(uint16_t product) {
    return kv::emu::factory_state(product);
}

// A page that counts how often it was asked to show a profile.
struct CountingPage final : kv::host::Page {
    kv::host::PageRoutes routes() const override { return {}; }
    void show_profile(int) override {
        // Counted before the hook runs, so a hook that causes another show sees this one included.
        ++shown;
        if (on_show) on_show();
    }
    int shown = 0;
    // Runs inside show_profile(), which lets a test act at the very moment a profile reaches the
    // screen.
    std::function<void()> on_show;
};

// The program on the virtual mouse behind the shipped library, told of the mouse coming and
// going by the test (or, `scripted_monitor` false, by the virtual mouse's own monitor), with a
// page that counts the profiles shown.
struct Program : kv::test::Program {
    explicit Program(bool scripted_monitor = true) : kv::test::Program(setup(scripted_monitor)) {}
    static kv::test::ProgramSetup setup(bool scripted_monitor) {
        kv::test::ProgramSetup setup = kv::test::shipped_library();
        setup.scripted_monitor = scripted_monitor;
        return setup;
    }
    bool start() {
        if (!app().start()) return false;
        auto owned = std::make_unique<CountingPage>();
        page = owned.get();
        window()->add_page(std::move(owned));
        window()->grab();
        return settle();
    }
    void report(Kind kind, const char* bus, uint16_t vendor, uint16_t product) {
        monitor()->report(DeviceChange{kind, bus, vendor, product});
    }
    int not_detected_notices() {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<CPopupMessageWnd*>(w);
                p && p->isVisible() && p->kind() == CPopupMessageWnd::kNotDetected)
                ++open;
        return open;
    }
    CountingPage* page = nullptr;  // owned by the window
};

TEST(DeviceLifecycle, OnlyTheMousesHidInterfacesCount) {
    const struct {
        DeviceChange change;
        bool counts;
    } cases[] = {
        {{Kind::removal, "HID", 0x251F, 0x1016}, true},
        {{Kind::arrival, "HID", 0x251F, 0x1017}, true},
        {{Kind::removal, "HID", 0x251F, 0x1012}, false},  // the earlier product
        {{Kind::removal, "USB", 0x251F, 0x1016}, false},  // the USB device, not an interface
        {{Kind::arrival, "HID", 0x046D, 0x1016}, false},  // another maker
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::app::is_mouse_interface(c.change), c.counts)
            << c.change.bus << " " << c.change.vendor << ":" << c.change.product;
}

TEST(DeviceLifecycle, VirtualMiceComingAndGoingAsChanges) {
    // Takes the mouse by value, so the plugged-in original can still be used in the same table.
    auto unplugged = [](kv::emu::MouseState m) {
        m.plugged = false;
        return m;
    };
    const auto m16 = mouse(0x1016), m12 = mouse(0x1012), m17 = mouse(0x1017);
    const struct {
        const char* name;
        std::vector<kv::emu::MouseState> before, after;
        std::vector<DeviceChange> changes;
    } cases[] = {
        {"nothing changed", {m16, m12}, {m16, m12}, {}},
        {"unplugged", {m16, m12}, {unplugged(m16), m12}, {{Kind::removal, "HID", 0x251F, 0x1016}}},
        {"plugged in", {unplugged(m16)}, {m16}, {{Kind::arrival, "HID", 0x251F, 0x1016}}},
        {"gone from the file",
         {m16, m12},
         {},
         {{Kind::removal, "HID", 0x251F, 0x1016}, {Kind::removal, "HID", 0x251F, 0x1012}}},
        {"another in its place",
         {m16},
         {m17},
         {{Kind::removal, "HID", 0x251F, 0x1016}, {Kind::arrival, "HID", 0x251F, 0x1017}}},
        {"added unplugged", {}, {unplugged(m17)}, {}},
    };
    // The lists are compared in order: when one mouse replaces another, the removal must come
    // before the arrival. A mouse missing from the file counts as removed, while one that is added
    // unplugged gives no change.
    for (const auto& c : cases)
        EXPECT_EQ(kv::app::plug_changes(c.before, c.after), c.changes) << c.name;
}

TEST(DeviceLifecycle, UnplugGivesOneNoticeWhateverElseComesAndGoes) {
    attach({mouse(0x1016)});
    Program p;
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.state().not_detected, 0);

    attach({});  // pulled out; what the monitor says decides what happens
    p.report(Kind::removal, "HID", 0x251F, 0x1012);
    p.report(Kind::removal, "USB", 0x251F, 0x1016);
    p.report(Kind::removal, "HID", 0x1234, 0x1016);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().not_detected, 0);
    EXPECT_EQ(p.not_detected_notices(), 0);

    // Each of the mouse's interfaces reports its removal.
    for (int i = 0; i < 3; ++i) p.report(Kind::removal, "HID", 0x251F, 0x1016);
    ASSERT_TRUE(p.settle());
    kv::test::run_queued_work();
    EXPECT_EQ(p.state().not_detected, 1);
    EXPECT_EQ(p.not_detected_notices(), 1);
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kNotDetected);
    p.report(Kind::removal, "HID", 0x251F, 0x1016);  // a late one
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.not_detected_notices(), 1);
    EXPECT_TRUE(p.notices.shown.isEmpty());
}

TEST(DeviceLifecycle, PulledOutWhileTheProfilesAreReadTheNoticeAloneSaysIt) {
    attach({mouse(0x1016)});
    Program p;
    ASSERT_TRUE(p.start());
    // Read again; pulled out as soon as the shown profile is on the screen, the others behind it.
    bool pulled = false;
    p.page->on_show = [&] {
        if (std::exchange(pulled, true)) return;
        attach({});
        p.report(Kind::removal, "HID", 0x251F, 0x1016);
    };
    p.window()->profiles().read_all_profiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulled; }, 10'000));
    ASSERT_TRUE(p.settle());
    kv::test::run_queued_work();
    EXPECT_EQ(p.not_detected_notices(), 1);
    EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join('|').toStdString();
}

TEST(DeviceLifecycle, AnInterfaceGoingWhileTheMouseStaysChangesNothing) {
    attach({mouse(0x1017)});
    Program p;
    ASSERT_TRUE(p.start());
    // The report names the right mouse, but the state file still lists it as plugged in, so a
    // matching removal alone must not count as a loss.
    p.report(Kind::removal, "HID", 0x251F, 0x1017);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().not_detected, 0);
    EXPECT_EQ(p.not_detected_notices(), 0);
}

TEST(DeviceLifecycle, ReplugClosesTheNoticesAndReadsTheProfilesAgain) {
    attach({});
    Program p;
    ASSERT_TRUE(p.start());
    ASSERT_EQ(p.state().not_detected, 1);
    QTest::mouseMove(p.window(), QPoint(500, 300));  // shows the not-detected notice
    kv::test::run_queued_work();
    ASSERT_EQ(p.not_detected_notices(), 1);
    QMessageBox box(QMessageBox::Information, "Notice by App", "an earlier notice");
    box.show();
    p.state().popup_flags |= popup_bit::kColour;  // whatever else was open
    const int shown_before = p.page->shown;

    auto back = mouse(0x1016);
    back.fw_major = 2;
    back.fw_minor = 10;
    back.profiles[0].settings[6] = 0x33;  // profile 1's LED red, to tell it was read
    // The earlier product arriving is not the mouse, even when the mouse is there.
    attach({back, mouse(0x1012)});
    p.report(Kind::arrival, "HID", 0x251F, 0x1012);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().not_detected, 1);

    p.report(Kind::arrival, "HID", 0x251F, 0x1016);
    p.report(Kind::arrival, "HID", 0x251F, 0x1016);  // its second interface
    ASSERT_TRUE(p.settle());
    kv::test::run_queued_work();
    EXPECT_EQ(p.state().not_detected, 0);
    EXPECT_EQ(p.state().popup_flags, 0u);
    EXPECT_EQ(p.context().popup_open, 0);
    EXPECT_EQ(p.not_detected_notices(), 0);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(p.context().firmware_version, 210);
    EXPECT_EQ(p.context().device_profiles->at(0).rgb[0], 0x33);
    EXPECT_GT(p.page->shown, shown_before);
    EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join('|').toStdString();

    // The window takes clicks again.
    QTest::mouseClick(p.window()->manager().find("profile4option"), Qt::LeftButton);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().shown_profile, 3);
}

TEST(DeviceLifecycle, TheFirmwareIsWaitedForUpToTwentyOneTimes) {
    // Six failures use up two tries of three requests each, and the third succeeds after two
    // pauses: 1000 ms, or 500 ms per pause. When no try succeeds, 21 tries have 20 pauses between
    // them, which makes 10,000 ms.
    const struct {
        int failing_reports;
        long long waited_ms;
        uint16_t firmware;
    } cases[] = {
        {6, 1000, 120},          // each try asks three times: the third try answers
        {1'000'000, 10'000, 7},  // never answers: the last version read stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing_reports);
        // Started without a mouse, so that start() uses up none of the failures; they are counted
        // from the arrival on.
        attach({});
        Program p;
        ASSERT_TRUE(p.start());
        // A value that the attached mouse does not report, so an untouched version can be told
        // from one that was read.
        p.context().firmware_version = 7;
        kv::device::CountingPause pause;
        // Adds up the requested waits, so the test can check their exact total instead of
        // measuring time.
        p.context().device_access.set_pause(&pause);
        auto slow = mouse(0x1016);
        slow.faults.fail_feature = c.failing_reports;
        attach({slow});
        p.report(Kind::arrival, "HID", 0x251F, 0x1016);
        ASSERT_TRUE(p.settle());
        EXPECT_EQ(pause.total_ms, c.waited_ms);
        EXPECT_EQ(p.context().firmware_version, c.firmware);
        EXPECT_EQ(p.state().not_detected, 0);  // the profiles are read all the same
    }
}

TEST(DeviceLifecycle, AMonitorThatCannotStartIsReportedOnceAndTheProgramRuns) {
    attach({mouse(0x1016)});
    Program p;
    p.monitor()->fail_reason = "Permission denied";
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.notices.shown,
              QStringList{"Can't register device notification: Permission denied"});
    EXPECT_TRUE(p.window()->isVisible());
    EXPECT_EQ(p.state().not_detected, 0);
    QTest::mouseClick(p.window()->manager().find("profile2option"), Qt::LeftButton);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().shown_profile, 1);
}

TEST(DeviceLifecycle, KestroVUnplugAndPlugReachTheRunningProgram) {
    attach({mouse(0x1016)});
    Program p(false);  // the virtual mouse's own monitor
    ASSERT_TRUE(p.start());
    auto tool = [](const char* command) {
        return kv::test::run_tool(mouse_state_file(), {command}).exit_code;
    };

    ASSERT_EQ(tool("unplug"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state().not_detected == 1; }, 10'000));
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.not_detected_notices(), 1);

    ASSERT_EQ(tool("plug"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.state().not_detected == 0; }, 20'000));
    ASSERT_TRUE(p.settle());
    kv::test::run_queued_work();
    EXPECT_EQ(p.not_detected_notices(), 0);
    EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join('|').toStdString();
}

TEST(DeviceLifecycle, InputIsHeldAndTheIndicatorShownWhileTheUserWaits) {
    attach({mouse(0x1016)});
    Program p;
    ASSERT_TRUE(p.start());
    auto* indicator = p.window()->findChild<kv::app::BusyIndicator*>("busy_indicator");
    ASSERT_NE(indicator, nullptr);
    EXPECT_FALSE(indicator->isVisible());

    std::promise<void> release;
    auto released = release.get_future().share();
    p.context().device_access.submit([released](kv::device::DeviceLibrary&) {
        released.wait();  // a long save or calibration
        return kv::host::DeviceAccess::Finish();
    });
    QTest::mouseClick(p.window()->manager().find("profile3option"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return indicator->isVisible(); }, 5'000));
    EXPECT_EQ(p.state().shown_profile, 0);  // held
    QTest::mouseClick(p.window()->manager().find("quitbtn"), Qt::LeftButton);
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kExit);  // the window's own buttons work
    p.state().popup_flags = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<CPopupMessageWnd*>(w)) w->close();
    p.context().popup_open = 0;

    release.set_value();
    ASSERT_TRUE(p.settle());
    EXPECT_FALSE(indicator->isVisible());
    QTest::mouseClick(p.window()->manager().find("profile3option"), Qt::LeftButton);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.state().shown_profile, 2);
}

}  // namespace

int main(int argc, char** argv) {
    // Chosen before the QApplication exists, so the tests need no display unless the caller names
    // a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
