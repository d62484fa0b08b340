// Unsaved changes as a user meets them, offscreen, on the virtual mouse behind the shipped
// library: the mark on the profile options follows edits and saves, leaving a profile with
// edits (another profile, Exit, the window's close, the mouse coming back) asks Save /
// Discard / Cancel and each does what it says, a save ends in "Saved", and user folders that
// cannot be used are said in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/busy_indicator.h"
#include "app/main_window.h"
#include "emulator/state_file.h"
#include "host/popup_message_wnd.h"
#include "platform/device_monitor.h"
#include "platform/pointer_settings_memory.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "tests/support/program_harness.h"
#include "tests/support/queued_work.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;
using kv::app::CPelkaMainWnd;
using kv::host::CPopupMessageWnd;
using Kind = kv::platform::DeviceChange::Kind;
namespace popup_bit = kv::host::popup_bit;

namespace {

using kv::test::attach;
using kv::test::mouse_state_file;

kv::emu::MouseState mouse() {
    return kv::emu::factory_state(0x1016);
}

// The report rate code of profile `number` as the virtual mouse holds it (kestro-v dump).
int rate_code_on_mouse(int number) {
    const kv::test::ProgramRun tool =
        kv::test::run_tool(mouse_state_file(), {"dump", std::to_string(number), "--json"});
    if (tool.exit_code != 0) return -1;
    const QString json = QString::fromStdString(tool.out);
    const qsizetype at = json.indexOf("\"rate_code\":");
    return at < 0 ? -1 : json.mid(at + 12).section(',', 0, 0).trimmed().toInt();
}
constexpr int kRate500 = 2;
constexpr int kRate1000 = 1;

// The program on the virtual mouse behind the shipped library, told of the mouse coming and
// going by the test.
struct Program : kv::test::Program {
    explicit Program(std::function<void(kv::app::StartOptions&)> adjust = {})
        : kv::test::Program(setup(std::move(adjust))) {}
    static kv::test::ProgramSetup setup(std::function<void(kv::app::StartOptions&)> adjust) {
        kv::test::ProgramSetup setup = kv::test::shipped_library();
        setup.scripted_monitor = true;
        setup.adjust = std::move(adjust);
        return setup;
    }
    kv::profiles::ProfileRecord& record(int index) { return context().store->profiles[index]; }
    // The user changes the report rate of the shown profile on the performance page.
    void edit_rate(const char* option = "usb_rate_1000_option") {
        click("performancebtn");
        click(option);
    }
    CPopupMessageWnd* question() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<CPopupMessageWnd*>(w);
                p && p->isVisible() && p->kind() == CPopupMessageWnd::kUnsaved)
                return p;
        return nullptr;
    }
    // Answers the open question by its button or key, then waits for what follows.
    void answer(const char* how) {
        CPopupMessageWnd* popup = question();
        ASSERT_NE(popup, nullptr) << "no question about unsaved changes";
        const QString h = how;
        if (h == "Enter" || h == "Escape") {
            QTest::keyClick(popup, h == "Enter" ? Qt::Key_Return : Qt::Key_Escape);
        } else {
            auto* button = qobject_cast<kv::ui::Button*>(popup->manager().find(h));
            ASSERT_NE(button, nullptr) << how;
            ASSERT_TRUE(button->isVisible()) << how;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return question() == nullptr; }, 5000));
        kv::test::run_queued_work();
        EXPECT_TRUE(settle());
        kv::test::run_queued_work();
    }
    // Whether the option shows the amber dot of unsaved changes in its top-left corner.
    bool marked(const QString& option) {
        kv::test::run_queued_work();  // the marks are drawn once the current handler has returned
        kv::ui::Control* c = find(option);
        if (!c) return false;
        const QImage shot = c->grab().toImage();
        const QColor dot = shot.pixelColor(14, 14);
        return dot.red() > 220 && dot.green() > 140 && dot.green() < 210 && dot.blue() < 90;
    }
    // Both options of profile `index`, on the main control and the performance page.
    bool marked(int index) {
        const QString n = QString::number(index + 1);
        const bool main = marked("profile" + n + "option");
        const bool performance = marked("kprofile" + n + "option");
        EXPECT_EQ(main, performance) << "profile " << index + 1;
        return main && performance;
    }
    void report(Kind kind) { monitor()->report({kind, "HID", 0x251F, 0x1016}); }
};

TEST(Unsaved, NothingIsMarkedAfterStartOrAfterTheMouseIsReadAgain) {
    for (uint16_t product : {0x1016, 0x1017}) {
        SCOPED_TRACE(product);
        attach({kv::emu::factory_state(product)});
        Program p;
        ASSERT_TRUE(p.start());
        for (int index = 0; index < 5; ++index) {
            EXPECT_FALSE(p.window()->profiles().unsaved().profile_has_unsaved_edits(index))
                << index;
            EXPECT_FALSE(p.marked(index)) << index;
        }
        p.window()->profiles().read_all_profiles();
        ASSERT_TRUE(p.settle());
        for (int index = 0; index < 5; ++index) EXPECT_FALSE(p.marked(index)) << index;
        EXPECT_EQ(p.question(), nullptr);
    }
}

TEST(Unsaved, AnEditMarksItsProfileAndASaveTakesTheMarkAndSaysSaved) {
    attach({mouse()});
    Program p;
    ASSERT_TRUE(p.start());
    auto* indicator = p.window()->findChild<kv::app::BusyIndicator*>("busy_indicator");
    ASSERT_NE(indicator, nullptr);
    QSignalSpy saved(indicator, &kv::app::BusyIndicator::savedShown);

    p.edit_rate();
    EXPECT_TRUE(p.marked(0));
    for (int other = 1; other < 5; ++other) EXPECT_FALSE(p.marked(other)) << other;
    p.edit_rate("usb_rate_500_option");  // back as it was: nothing left to save
    EXPECT_FALSE(p.marked(0));
    p.edit_rate();
    ASSERT_TRUE(p.marked(0));
    EXPECT_EQ(saved.count(), 0);

    p.click("kprofile1savebtn");
    ASSERT_TRUE(p.state().popup_flags & popup_bit::kSave);
    auto* confirmation = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = dynamic_cast<CPopupMessageWnd*>(w); c && c->isVisible()) return c;
        return static_cast<CPopupMessageWnd*>(nullptr);
    }();
    ASSERT_NE(confirmation, nullptr);
    QTest::keyClick(confirmation, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }, 30'000));
    EXPECT_TRUE(p.settle());
    EXPECT_FALSE(p.marked(0));
    EXPECT_EQ(rate_code_on_mouse(1), kRate1000);
    EXPECT_TRUE(indicator->isVisible());
    // "Saved" goes by itself after a moment.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !indicator->isVisible(); }, 10'000));
    EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join('|').toStdString();
}

// Edits in profile 1, then a click on profile 2: the question, and each answer doing what it
// says, by its button or by its key.
TEST(Unsaved, SwitchingProfileWithEditsAsksAndEachAnswerDoesWhatItSays) {
    const struct {
        const char* how;
        int shown_after;
        int rate_kept;      // profile 1's rate in the program afterwards
        int rate_on_mouse;  // and in the mouse
        bool still_marked;
    } cases[] = {
        {"Enter", 1, 1000, kRate1000, false},
        {"popup_unsaved_save_btn", 1, 1000, kRate1000, false},
        {"popup_unsaved_discard_btn", 1, 500, kRate500, false},
        {"Escape", 0, 1000, kRate500, true},
        {"popup_unsaved_cancel_btn", 0, 1000, kRate500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        attach({mouse()});
        Program p;
        ASSERT_TRUE(p.start());
        QSignalSpy asked(p.window(), &CPelkaMainWnd::unsavedQuestionShown);
        p.edit_rate();
        ASSERT_TRUE(p.marked(0));

        p.click("kprofile2option");
        ASSERT_EQ(asked.count(), 1);
        EXPECT_EQ(asked.at(0).at(0).toInt(), 0);  // about profile 1
        ASSERT_NE(p.question(), nullptr);
        EXPECT_EQ(p.state().shown_profile, 0);  // nothing happens before the answer
        for (const char* two : {"popup_message_ok_btn", "popup_message_cancel_btn"})
            EXPECT_FALSE(p.question()->manager().find(two)->isVisible()) << two;
        p.answer(c.how);

        EXPECT_EQ(p.state().shown_profile, c.shown_after);
        EXPECT_EQ(+p.record(0).report_rate, c.rate_kept);
        EXPECT_EQ(rate_code_on_mouse(1), c.rate_on_mouse);
        EXPECT_EQ(p.marked(0), c.still_marked);
        EXPECT_FALSE(p.state().popup_flags & popup_bit::kUnsaved);
        // The option selected is the profile shown.
        auto* shown = qobject_cast<kv::ui::Option*>(
            p.find(QString("kprofile%1option").arg(c.shown_after + 1)));
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isSelected());
        EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join('|').toStdString();
    }
}

TEST(Unsaved, SwitchingWithoutEditsOrToTheSameProfileAsksNothing) {
    attach({mouse()});
    Program p;
    ASSERT_TRUE(p.start());
    QSignalSpy asked(p.window(), &CPelkaMainWnd::unsavedQuestionShown);
    p.click("profile3option");
    EXPECT_EQ(p.state().shown_profile, 2);
    p.edit_rate();
    p.click("kprofile3option");  // the shown one: its in-use switch, no question
    EXPECT_EQ(asked.count(), 0);
    EXPECT_EQ(p.state().shown_profile, 2);
}

// Exit, the close button and the window's close (Alt+F4) with edits: the question instead of
// the exit confirmation; the program ends only when the edits are saved or dropped.
TEST(Unsaved, LeavingTheProgramWithEditsAsks) {
    const struct {
        const char* name;
        std::function<void(Program&)> leave;
        const char* how;
        bool quits;
        int rate_on_mouse;
    } cases[] = {
        {"Exit, Save", [](Program& p) { p.click("quitbtn"); }, "Enter", true, kRate1000},
        {"close button, Discard", [](Program& p) { p.click("closebtn"); },
         "popup_unsaved_discard_btn", true, kRate500},
        {"Exit, Cancel", [](Program& p) { p.click("quitbtn"); }, "Escape", false, kRate500},
        {"Alt+F4, Save", [](Program& p) { p.window()->close(); }, "popup_unsaved_save_btn", true,
         kRate1000},
        {"Alt+F4, Cancel", [](Program& p) { p.window()->close(); }, "popup_unsaved_cancel_btn",
         false, kRate500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        attach({mouse()});
        Program p;
        ASSERT_TRUE(p.start());
        QSignalSpy quit(p.window(), &CPelkaMainWnd::quitRequested);
        p.edit_rate();
        c.leave(p);
        kv::test::run_queued_work();
        EXPECT_FALSE(p.state().popup_flags & popup_bit::kExit);  // not the exit question
        ASSERT_NE(p.question(), nullptr);
        EXPECT_EQ(quit.count(), 0);
        p.answer(c.how);
        EXPECT_EQ(quit.count(), c.quits ? 1 : 0);
        EXPECT_EQ(rate_code_on_mouse(1), c.rate_on_mouse);
    }
}

// Fault: the mouse pulled out and plugged in again read every profile anew, and the user's
// edits were gone without a word. They are kept, and the user is asked.
TEST(Unsaved, AReplugKeepsTheEditsAndAsks) {
    const struct {
        const char* how;
        int rate_kept;
        int rate_on_mouse;
        bool still_marked;
    } cases[] = {
        {"Enter", 1000, kRate1000, false},
        {"popup_unsaved_discard_btn", 500, kRate500, false},
        {"Escape", 1000, kRate500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        attach({mouse()});
        Program p;
        ASSERT_TRUE(p.start());
        QSignalSpy asked(p.window(), &CPelkaMainWnd::unsavedQuestionShown);
        p.edit_rate();
        ASSERT_TRUE(p.marked(0));

        attach({});
        p.report(Kind::removal);
        ASSERT_TRUE(p.settle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.state().not_detected == 1; }, 10'000));
        attach({mouse()});
        p.report(Kind::arrival);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked.count() == 1; }, 60'000));
        ASSERT_TRUE(p.settle());
        EXPECT_EQ(p.state().not_detected, 0);
        EXPECT_EQ(asked.at(0).at(0).toInt(), 0);
        EXPECT_EQ(+p.record(0).report_rate, 1000);  // still the user's while the question is open
        EXPECT_TRUE(p.marked(0));
        p.answer(c.how);

        EXPECT_EQ(+p.record(0).report_rate, c.rate_kept);
        EXPECT_EQ(rate_code_on_mouse(1), c.rate_on_mouse);
        EXPECT_EQ(p.marked(0), c.still_marked);
        for (int other = 1; other < 5; ++other) EXPECT_FALSE(p.marked(other)) << other;
    }
}

// Fault: user folders that cannot be used were said on standard error only, while the window
// carried on as if its files were kept. The window says it, once.
TEST(Unsaved, UserFoldersThatCannotBeUsedAreSaidInTheWindowOnce) {
    attach({mouse()});
    QTemporaryDir home;
    const fs::path misplaced = fs::path(home.path().toStdString()) / "data";
    std::ofstream(misplaced) << "a file where the folder should be";
    Program p([&](kv::app::StartOptions& options) {
        kv::platform::ProgramFolders folders = kv::platform::single_folder(options.program_folder);
        folders.config = fs::path(home.path().toStdString()) / "config";
        folders.data = misplaced;
        options.folders = folders;
    });
    ASSERT_TRUE(p.start());
    kv::test::run_queued_work();
    ASSERT_EQ(p.notices.shown.size(), 1) << p.notices.shown.join('|').toStdString();
    EXPECT_TRUE(p.notices.shown[0].contains(QString::fromStdString(misplaced.string())))
        << p.notices.shown[0].toStdString();
    p.window()->profiles().read_all_profiles();  // the mouse read again: not said again
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(p.notices.shown.size(), 1);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
