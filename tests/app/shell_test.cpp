// The program as a user meets it: start-up, the main window, its dispatch and
// its confirmations, offscreen, with the shipped device library and the
// virtual mouse behind it.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <cstring>
#include <fstream>

#include "app/application.h"
#include "app/main_window.h"
#include "app/page_classes.h"
#include "colours/profile_images.h"
#include "emulator/state_file.h"
#include "host/popup_message_wnd.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/single_instance.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "tests/support/program_harness.h"
#include "tests/support/queued_work.h"

namespace fs = std::filesystem;
using kv::app::CPelkaMainWnd;
using kv::app::CPelkaMiceApp;
using kv::host::CPopupMessageWnd;
namespace popup_bit = kv::host::popup_bit;

namespace {

// A page that counts what the main window routes to it.
struct RecordingPage final : kv::host::Page {
    // A test fills this in before it hands the page to the window. Left empty, as in the language
    // test, the page asks for no answers.
    kv::host::PageRoutes page_routes;
    QStringList answers;
    int language_switches = 0;
    kv::host::PageRoutes routes() const override { return page_routes; }
    void answer(const kv::ui::Notification& n) override { answers << n.type; }
    void language_switched() override { ++language_switches; }
};

using kv::test::attach;
using kv::test::mouse_state_file;
using kv::test::Program;

// The program as shipped: the device library loaded by its file name from the program folder.
kv::test::ProgramSetup shipped(const char* library = kv::device::kLibraryFileName,
                               std::function<void(kv::app::StartOptions&)> adjust = {}) {
    kv::test::ProgramSetup setup = kv::test::shipped_library(library);
    setup.adjust = std::move(adjust);
    return setup;
}

CPopupMessageWnd* confirmation(Program& p) {
    return p.popup<CPopupMessageWnd>();
}

// Answers the open confirmation with Enter or Escape, then waits for what follows.
void answer(Program& p, bool ok) {
    CPopupMessageWnd* popup = confirmation(p);
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, ok ? Qt::Key_Return : Qt::Key_Escape);
    EXPECT_TRUE(p.settle());
}

kv::emu::MouseState mouse(uint16_t product) {
    return kv::emu::factory_state(product);
}

}  // namespace

TEST(Start, WithTheMouseReadsFiveProfilesAndShowsTheRememberedOne) {
    for (uint16_t product : {0x1016, 0x1017}) {
        SCOPED_TRACE(product);
        attach({mouse(product)});
        Program p(shipped());
        std::ofstream(p.program_folder() / "config.ini") << "[Configuration Option]\nnumber=03\n";
        // What saves killed half-way left behind goes; the user's own files stay.
        fs::create_directories(p.program_folder() / "profile");
        const fs::path stale[] = {p.program_folder() / ".config.ini.tmp-1234-1",
                                  p.program_folder() / "profile" / ".profile2.qvp.tmp-99-3"};
        for (const fs::path& file : stale) std::ofstream(file) << "half";
        std::ofstream(p.program_folder() / "profile" / "notes.txt") << "mine";
        ASSERT_TRUE(p.start());
        for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
        EXPECT_TRUE(fs::exists(p.program_folder() / "profile" / "notes.txt"));
        EXPECT_EQ(p.state().not_detected, 0);
        EXPECT_EQ(p.state().shown_profile, 3);
        EXPECT_EQ(p.state().sensor_type, product == 0x1016 ? 1 : 2);
        for (const char* tabs : {"TabSensorUI", "TabSensorPMUI"}) {
            auto* tab = p.window()->manager().find<kv::ui::TabLayout>(tabs);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->currentIndex(), product == 0x1016 ? 0 : 1);
        }
        // Every profile came from the mouse: its LED colour reached the records.
        const auto factory = mouse(product).profiles[4].settings;
        EXPECT_EQ(p.app().context().device_profiles->at(4).rgb[0], factory[6]);
        EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join("|").toStdString();
        EXPECT_TRUE(fs::is_directory(p.program_folder() / "profile"));
        EXPECT_TRUE(fs::is_directory(p.program_folder() / "macro_files"));
    }
}

TEST(Start, WithoutTheMouseOnlyQuitWorks) {
    attach({});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.state().not_detected, 1);

    // A mouse move shows the notice; the window then ignores the mouse but for the quit button.
    QTest::mouseMove(p.window(), QPoint(500, 300));
    kv::test::run_queued_work();
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kNotDetected);
    ASSERT_NE(confirmation(p), nullptr);
    EXPECT_EQ(confirmation(p)->kind(), CPopupMessageWnd::kNotDetected);
    answer(p, false);
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kNotDetected);
    QTest::mouseMove(p.window(), QPoint(510, 300));  // and again
    kv::test::run_queued_work();
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kNotDetected);
    answer(p, false);

    p.click("profile2option");  // swallowed
    EXPECT_EQ(p.state().shown_profile, 0);
    p.click("quitbtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kExit);
}

TEST(Start, LibraryMissingOneNoticeNoWindowFoldersMade) {
    attach({mouse(0x1016)});
    Program p(shipped("libno_such_device_api.so"));
    EXPECT_FALSE(p.app().start());
    EXPECT_EQ(p.app().exit_code(), kv::app::kExitNoLibrary);
    EXPECT_EQ(p.notices.shown, QStringList{"load QV api failed !\n"});
    EXPECT_EQ(p.window(), nullptr);
    EXPECT_TRUE(fs::is_directory(p.program_folder() / "profile"));
    EXPECT_TRUE(fs::is_directory(p.program_folder() / "macro_files"));
    EXPECT_FALSE(fs::exists(p.program_folder() / "config.ini"));
}

TEST(Start, ExportMissingItsNoticeAndTheProgramRuns) {
    attach({mouse(0x1016)});
    Program p(shipped("libdevice_api_v1.so"));  // the earlier build has no Get_Sensor_Type
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.notices.shown.value(0), "Load Get_Sensor_Type Fail !\n");
    ASSERT_NE(p.window(), nullptr);
    EXPECT_TRUE(p.window()->isVisible());
    EXPECT_EQ(p.state().sensor_type, 0);
}

// Work started ahead (libraries, fonts) is waited for where it must be: the libraries before
// the device library is bound; the rest once, and before the environment changes, a notice
// is shown or the main window is; without those, after the window is built.
TEST(Start, WorkStartedAheadIsWaitedForWhereItMustBe) {
    struct Case {
        const char* name;
        const char* library;
        bool demo;
        QString rest_waited;  // what the program had done when it waited for the rest
    };
    const Case cases[] = {
        // The demo's mouse answers inside the program: nothing waits for the environment, so the
        // rest is waited for where the window is shown.
        {"demo mouse", kv::device::kLibraryFileName, true, "window built, not shown"},
        {"mouse named outside", kv::device::kLibraryFileName, false, "window built, not shown"},
        {"library missing", "libno_such_device_api.so", false, "no window, no notice"},
    };
    attach({mouse(0x1016)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList waits;
        Program* program = nullptr;
        Program p(shipped(c.library, [&](kv::app::StartOptions& options) {
            if (c.demo) options.demo_state = mouse_state_file();
            options.before_library = [&] { waits << "libraries"; };
            options.before_environment_or_show = [&] {
                const CPelkaMainWnd* window = program->window();
                if (window)
                    waits << (window->isVisible() ? "window shown" : "window built, not shown");
                else
                    waits << (program->notices.shown.isEmpty() ? "no window, no notice"
                                                               : "notice shown");
            };
        }));
        program = &p;
        (void)p.app().start();
        EXPECT_EQ(waits, QStringList({"libraries", c.rest_waited}));
    }
}

TEST(Profiles, SaveProfile3WritesTheMouseAndItsFile) {
    attach({mouse(0x1016)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    p.click("profile3option");
    ASSERT_EQ(p.state().shown_profile, 2);
    p.click("profile2savebtn");  // not the shown profile: nothing
    EXPECT_EQ(p.state().popup_flags, 0u);
    p.click("profile3savebtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kSave);
    p.click("profile3defaultbtn");  // a confirmation is open: no second one
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kReset);
    answer(p, true);

    EXPECT_FALSE(p.state().popup_flags & popup_bit::kSave);
    const fs::path file = p.program_folder() / "profile" / "profile3.qvp";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 1'030'749u);
    EXPECT_NE(std::string(p.app().context().store->profiles[2].name).find("profile3.qvp"),
              std::string::npos);
    const auto mice = kv::emu::load_state_file(mouse_state_file());
    EXPECT_EQ(mice[0].active_profile, 3);
    EXPECT_TRUE(p.notices.shown.isEmpty());
}

TEST(Profiles, SaveFailingTellsTheUserAndWritesNoFile) {
    attach({mouse(0x1016)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    p.click("profile1savebtn");
    attach({});  // unplugged while the question is open
    answer(p, true);
    EXPECT_EQ(p.notices.shown, QStringList{"Failed to save the profile !"});
    EXPECT_FALSE(fs::exists(p.program_folder() / "profile" / "profile1.qvp"));
}

TEST(Profiles, ResetAfterItsConfirmation) {
    attach({mouse(0x1017)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    p.app().context().store->profiles[0].report_rate = 125;
    p.click("profile1defaultbtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kReset);
    answer(p, false);  // cancelled: nothing happens
    EXPECT_EQ(+p.app().context().store->profiles[0].report_rate, 125);
    p.click("profile1defaultbtn");
    answer(p, true);
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kReset);
    EXPECT_EQ(+p.app().context().store->profiles[0].report_rate, 500);  // profile 1, sensor type 2
    EXPECT_EQ(+p.app().context().store->profiles[0].dpi[0], 600);
    EXPECT_TRUE(fs::exists(p.program_folder() / "profile" / "profile1.qvp"));
}

TEST(Exit, ByConfirmationEnterAndTheSystemClose) {
    attach({});
    struct Case {
        const char* name;
        std::function<void(Program&)> act;
        bool quits;
    };
    const Case cases[] = {
        {"OK button",
         [](Program& p) {
             p.click("closebtn");
             auto* ok = qobject_cast<kv::ui::Button*>(
                 confirmation(p)->manager().find("popup_message_ok_btn"));
             ok->activate();
             kv::test::run_queued_work();
         },
         true},
        {"Enter", [](Program& p) { p.click("quitbtn"), answer(p, true); }, true},
        {"Escape", [](Program& p) { p.click("quitbtn"), answer(p, false); }, false},
        {"Alt+F4", [](Program& p) { p.window()->close(), kv::test::run_queued_work(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p(shipped());
        ASSERT_TRUE(p.start());
        p.state().not_detected = 0;  // let the clicks through
        QSignalSpy quit(p.window(), &CPelkaMainWnd::quitRequested);
        c.act(p);
        kv::test::run_queued_work();
        EXPECT_EQ(quit.count(), c.quits ? 1 : 0);
        EXPECT_FALSE(p.state().popup_flags & popup_bit::kExit);
    }
}

TEST(Languages, SwitchThroughTheCombo) {
    attach({mouse(0x1016)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    auto* combo = qobject_cast<kv::ui::Combo*>(p.find("selectlanguagecmb"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), int(kv::texts::kLanguageCount));
    auto owned = std::make_unique<RecordingPage>();
    RecordingPage* page = owned.get();
    p.window()->add_page(std::move(owned));
    fs::remove(p.program_folder() / "config.ini");
    combo->selectItem(0);  // the same language: nothing is written
    ASSERT_TRUE(p.settle());  // settings are written by the file worker
    EXPECT_FALSE(fs::exists(p.program_folder() / "config.ini"));

    combo->selectItem(3);
    ASSERT_TRUE(p.settle());
    EXPECT_EQ(kv::texts::language_index, 3);
    EXPECT_EQ(page->language_switches,
              1);  // pages of other owners refresh once, only on a real switch
    std::ifstream ini(p.program_folder() / "config.ini");
    const std::string text((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(text.find("lang=03"), std::string::npos) << text;
    EXPECT_TRUE(
        p.find("main_sf_version_label")->text().startsWith("Aktuelle GUI-Software-Version: "));
    EXPECT_EQ(p.find("profile1savebtn")->floatPos(), QPoint(44, 100));
    combo->selectItem(0);
    kv::test::run_queued_work();
}

// Each tab button shows its own page: the tabs the page folders name match the main layout's.
TEST(MainWindow, EachTabShowsItsPage) {
    attach({mouse(0x1016)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    auto* tabs = p.find<kv::ui::TabLayout>("Tabs");
    ASSERT_NE(tabs, nullptr);
    // From the last tab to the first, so that each click changes the page shown.
    const std::vector<kv::host::PageTag>& pages = kv::app::tab_pages();
    ASSERT_FALSE(pages.empty());
    for (auto page = pages.rbegin(); page != pages.rend(); ++page) {
        SCOPED_TRACE(page->tab_button);
        kv::ui::Control* tab = p.find(page->tab_button);
        ASSERT_NE(tab, nullptr);
        if (!tab->isEnabled()) continue;
        p.click(page->tab_button);
        auto* shown = qobject_cast<kv::ui::Container*>(tabs->itemAt(tabs->currentIndex()));
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->count(), 1);  // each tab's item holds its page alone
        EXPECT_EQ(shown->itemAt(0)->className().toStdString(), page->class_name);
        EXPECT_EQ(int(p.state().current_page), tabs->currentIndex());
    }
    // The support tab is there, but shows nothing of its own: the version bar has its links.
    EXPECT_FALSE(p.find("techsupportbtn")->isEnabled());
}

TEST(MainWindow, CaptionBandDragsExceptOverItsControls) {
    attach({});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    struct Case {
        QPoint point;
        bool drags;
    };
    const Case cases[] = {
        {{500, 20}, true},   // the band's background
        {{950, 20}, false},  // the rightmost 80 pixels
        {{500, 45}, false},  // below the 40-pixel band
        {p.centre_of("ledlightonoffoption"), false},
        {p.centre_of("maincontrolbtn"), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.window()->isCaptionPoint(c.point), c.drags)
            << c.point.x() << "," << c.point.y();

    // A double-click on the band fills the work area; another one gives the old size back.
    p.state().not_detected = 0;
    const QRect before = p.window()->geometry();
    QTest::mouseDClick(p.window(), Qt::LeftButton, {}, QPoint(500, 20));
    kv::test::run_queued_work();
    EXPECT_EQ(p.window()->geometry(), p.window()->screen()->availableGeometry());
    QTest::mouseDClick(p.window(), Qt::LeftButton, {}, QPoint(500, 20));
    kv::test::run_queued_work();
    EXPECT_EQ(p.window()->geometry(), before);
}

TEST(MainWindow, ShapedByTheMaskAndQuietWhileRecording) {
    attach({mouse(0x1016)});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    const QRegion region = p.window()->region();
    EXPECT_FALSE(region.isEmpty());
    EXPECT_FALSE(region.contains(QPoint(0, 0)));  // the corners are cut
    EXPECT_TRUE(region.contains(QPoint(500, 300)));

    p.app().context().recording = 1;  // a macro is being recorded: only its stop button works
    p.click("profile2option");
    p.click("quitbtn");
    EXPECT_EQ(p.state().shown_profile, 0);
    EXPECT_EQ(p.state().popup_flags, 0u);
    p.app().context().recording = 0;
    p.click("profile2option");
    EXPECT_EQ(p.state().shown_profile, 1);
}

TEST(MainWindow, SecondProgramEndsQuietlyWhileTheFirstIsShown) {
    attach({});
    Program first(shipped());
    ASSERT_TRUE(first.start());
    kv::app::StartOptions options;
    options.program_folder = first.program_folder();
    options.instance_name = first.options().instance_name;
    kv::platform::RecordedNotices notices;
    CPelkaMiceApp second(options);
    second.set_notices(&notices);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.main_window(), nullptr);
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST(Popups, ConfirmationsShowTheirOwnQuestion) {
    attach({});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    const std::pair<int, const char*> kinds[] = {
        {CPopupMessageWnd::kExit, "exitprogramlabel"},
        {CPopupMessageWnd::kNotDetected, "keyboardnotdetectedlabel"},
        {CPopupMessageWnd::kSave, "applynewsettinglabel"},
        {CPopupMessageWnd::kReset, "resetallsettinglabel"},
        {CPopupMessageWnd::kUnsaved, "unsavedchangeslabel"}};
    for (const auto& [kind, label] : kinds) {
        auto* popup = new CPopupMessageWnd(p.app().context(), p.find("quitbtn"), kind);
        ASSERT_TRUE(popup->show_at({}));
        for (const auto& [other, other_label] : kinds)
            EXPECT_EQ(popup->manager().find(other_label)->isShown(), other == kind)
                << label << " " << other_label;
        EXPECT_TRUE(popup->windowFlags() & Qt::Tool);  // no taskbar button
        popup->close();
    }
    // Without an owner control nothing is shown.
    auto* orphan = new CPopupMessageWnd(p.app().context(), nullptr, CPopupMessageWnd::kExit);
    EXPECT_FALSE(orphan->show_at({}));
    delete orphan;
}

TEST(Popups, MessageBoxKindsAndTheirAnswer) {
    attach({});
    Program p(shipped());
    ASSERT_TRUE(p.start());
    kv::host::AppContext& app = p.app().context();
    auto owned = std::make_unique<RecordingPage>();
    RecordingPage* page = owned.get();
    page->page_routes.answers = {{"msgbox_ok_btn", popup_bit::kMacroLimit}};
    p.window()->add_page(std::move(owned));
    const QStringList& answers = page->answers;
    struct Case {
        int kind;
        bool by_close_button;
        uint8_t popup_open_while_shown;
    };
    const Case cases[] = {{0, false, 1}, {0, true, 1}, {1, false, 0}};
    for (const auto& c : cases) {
        app.popup_open = 0;
        auto* box = new kv::host::CMessageBoxWnd(app, p.find("quitbtn"), c.kind);
        ASSERT_TRUE(box->show_at({}));
        EXPECT_EQ(app.popup_open, c.popup_open_while_shown);
        QTest::keyClick(box, Qt::Key_Escape);  // Escape is not an answer
        kv::test::run_queued_work();
        ASSERT_TRUE(box->isVisible());
        if (c.by_close_button)
            qobject_cast<kv::ui::Button*>(box->manager().find("msgbox_close_btn"))->activate();
        else
            QTest::keyClick(box, Qt::Key_Return);
        kv::test::run_queued_work();
        EXPECT_EQ(app.popup_open, 0);
    }
    EXPECT_EQ(answers.size(), 3);
}

TEST(SingleInstance, SecondStartTellsRunningFromStarting) {
    const QString name = QString("kestro_instance_test_%1").arg(QCoreApplication::applicationPid());
    kv::platform::SingleInstance first(name);
    {
        // A lock file that a run which crashed left behind holds nobody back.
        QFile left(first.lock_path());
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
        // The file has content but nobody holds a lock on it once this block closes it, so its
        // mere presence must not stop the start below.
        left.write("4242\nmouse_utility\n");
    }
    ASSERT_EQ(first.start(), kv::platform::SingleInstance::Start::First);
    // A socket file left by a run that crashed: nobody answers on it, and it is taken over.
    {
        const QByteArray path = QFile::encodeName(first.socket_path());
        // Zeroed first, so the path copied in below ends in a null byte. The path has to be
        // shorter than sun_path.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Binding creates the socket file, and closing the descriptor does not remove it. As
        // nothing ever listened, a connection to it is refused, and announce_main_window() has to
        // replace it.
        ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(left);
    }
    kv::platform::SingleInstance early(name);
    EXPECT_EQ(early.start(), kv::platform::SingleInstance::Start::StillStarting);
    // The order matters: before this call a second start finds the lock held but no window
    // announced, and after it the same attempt is told that the window is shown.
    ASSERT_TRUE(first.announce_main_window()) << first.error().toStdString();
    kv::platform::SingleInstance later(name);
    EXPECT_EQ(later.start(), kv::platform::SingleInstance::Start::AlreadyShown);
    kv::platform::SingleInstance other(name + "_copy");  // another file name: its own program
    EXPECT_EQ(other.start(), kv::platform::SingleInstance::Start::First);
}

// A lock or socket that fails for another reason than a running program is said as what it
// is: never as "the program is starting", and the program runs on.
TEST(SingleInstance, LockOrSocketFailingIsToldAsItIs) {
    const QString name = QString("kestro_instance_test_%1").arg(QCoreApplication::applicationPid());
    QTemporaryDir dir;
    const QString missing = dir.filePath("no_such_folder");
    kv::platform::SingleInstance unlocked(name, missing);
    EXPECT_EQ(unlocked.start(), kv::platform::SingleInstance::Start::Unchecked);
    EXPECT_TRUE(unlocked.error().contains(missing)) << unlocked.error().toStdString();

    // A socket path longer than a socket address holds: the lock works, the listen fails.
    const QString deep = dir.filePath(QString(100, 'd'));
    ASSERT_TRUE(QDir().mkpath(deep));
    kv::platform::SingleInstance unheard(name, deep);
    ASSERT_EQ(unheard.start(), kv::platform::SingleInstance::Start::First);
    EXPECT_FALSE(unheard.announce_main_window());
    EXPECT_TRUE(unheard.error().contains(unheard.socket_path())) << unheard.error().toStdString();

    attach({});
    Program p(shipped());
    kv::app::StartOptions options;
    options.program_folder = p.program_folder();
    options.instance_name = name;
    options.instance_folder = missing;
    options.demo_state = mouse_state_file();
    CPelkaMiceApp app(options);
    kv::platform::RecordedNotices notices;
    app.set_notices(&notices);
    ASSERT_TRUE(app.start());
    ASSERT_EQ(notices.shown.size(), 1) << notices.shown.join('|').toStdString();
    EXPECT_TRUE(notices.shown[0].contains(missing));
    EXPECT_FALSE(notices.shown[0].contains("AP have been opened"));
    ASSERT_NE(app.main_window(), nullptr);
}

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, which picks its platform then. A value
    // already in the environment wins, so the tests can also be run on a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Runs while the QApplication above is alive, which the widgets and event loops of the tests
    // depend on.
    return RUN_ALL_TESTS();
}
