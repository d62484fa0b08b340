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
#include "colours/profile_images.h"
#include "emulator/state_file.h"
#include "host/popup_message_wnd.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/single_instance.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "tests/support/queued_work.h"

namespace fs = std::filesystem;
using kv::app::CPelkaMainWnd;
using kv::app::CPelkaMiceApp;
using kv::host::CPopupMessageWnd;
namespace popup_bit = kv::host::popup_bit;

namespace {

// A page that counts what the main window routes to it.
struct RecordingPage final : kv::host::Page {
    kv::host::PageRoutes page_routes;
    QStringList answers;
    int language_switches = 0;
    kv::host::PageRoutes routes() const override { return page_routes; }
    void answer(const kv::ui::Notification& n) override { answers << n.type; }
    void language_switched() override { ++language_switches; }
};

// The program folder: the shipped library and skins linked in, everything else written here.
// The profile pictures are copied: a reset recolours them in place.
struct ProgramFolder {
    ProgramFolder() {
        const fs::path built = KV_PROGRAM_DIR;
        for (const char* item : {"libkestro_v_api.so", "libdevice_api_v1.so"})
            fs::create_symlink(built / item, path() / item);
        for (const char* skin : kv::colours::kSkinFolders) {
            fs::create_directory(path() / skin);
            for (const auto& entry : fs::directory_iterator(built / skin)) {
                const fs::path to = path() / skin / entry.path().filename();
                if (entry.path().filename().string().rfind("Profile", 0) == 0)
                    fs::copy_file(entry.path(), to);
                else
                    fs::create_symlink(entry.path(), to);
            }
        }
    }
    fs::path path() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

// One state file per process: the library reads KESTRO_V_EMULATOR once.
const fs::path& mouse_state() {
    static QTemporaryDir dir;
    static const fs::path file = fs::path(dir.path().toStdString()) / "mouse.state";
    return file;
}

void attach(std::vector<kv::emu::MouseState> mice) {
    kv::emu::save_state_file(mouse_state(), mice);
}

struct Program {
    explicit Program(const char* library = kv::device::kLibraryFileName,
                     const std::function<void(kv::app::StartOptions&)>& adjust = {}) {
        kv::app::StartOptions options;
        options.program_folder = folder.path();
        options.instance_name =
            QString("kestro_shell_test_%1").arg(QCoreApplication::applicationPid());
        options.library_file = library;
        options.demo_state = mouse_state();
        if (adjust) adjust(options);
        app = std::make_unique<CPelkaMiceApp>(options);
        app->set_notices(&notices);
        app->set_links(&links);
        app->set_pointer_settings(&pointer);
    }
    // Starts and waits for the first paint's work (reading five profiles takes seconds).
    bool start() {
        if (!app->start()) return false;
        window()->grab();  // paints, which posts "windowinit"
        return settle();
    }
    // Waits for the device work handed out so far and what follows it.
    bool settle() {
        kv::test::run_queued_work();
        const bool idle =
            QTest::qWaitFor([this] { return app->context().device_access.idle(); }, 60'000);
        kv::test::run_queued_work();
        return idle;
    }
    CPelkaMainWnd* window() { return app->main_window(); }
    kv::host::MainState& state() { return window()->state(); }
    kv::ui::Control* find(const QString& name) { return window()->manager().find(name); }
    void click(const QString& name) {
        auto* button = qobject_cast<kv::ui::Button*>(find(name));
        ASSERT_NE(button, nullptr) << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        kv::test::run_queued_work();
        EXPECT_TRUE(settle());
    }
    CPopupMessageWnd* confirmation() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<CPopupMessageWnd*>(w); p && p->isVisible()) return p;
        return nullptr;
    }
    void answer(bool ok) {
        CPopupMessageWnd* popup = confirmation();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, ok ? Qt::Key_Return : Qt::Key_Escape);
        kv::test::run_queued_work();
        EXPECT_TRUE(settle());
    }
    QPoint centre_of(const QString& name) {
        kv::ui::Control* c = find(name);
        return c->mapTo(window(), c->rect().center());
    }

    ProgramFolder folder;
    kv::platform::RecordedNotices notices;
    kv::platform::RecordedLinks links;
    kv::platform::MemoryPointerSettings pointer;
    std::unique_ptr<CPelkaMiceApp> app;
};

kv::emu::MouseState mouse(uint16_t product) {
    return kv::emu::factory_state(product);
}

}  // namespace

TEST(Start, WithTheMouseReadsFiveProfilesAndShowsTheRememberedOne) {
    for (uint16_t product : {0x1016, 0x1017}) {
        SCOPED_TRACE(product);
        attach({mouse(product)});
        Program p;
        std::ofstream(p.folder.path() / "config.ini") << "[Configuration Option]\nnumber=03\n";
        // What saves killed half-way left behind goes; the user's own files stay.
        fs::create_directories(p.folder.path() / "profile");
        const fs::path stale[] = {p.folder.path() / ".config.ini.tmp-1234-1",
                                  p.folder.path() / "profile" / ".profile2.qvp.tmp-99-3"};
        for (const fs::path& file : stale) std::ofstream(file) << "half";
        std::ofstream(p.folder.path() / "profile" / "notes.txt") << "mine";
        ASSERT_TRUE(p.start());
        for (const fs::path& file : stale) EXPECT_FALSE(fs::exists(file)) << file;
        EXPECT_TRUE(fs::exists(p.folder.path() / "profile" / "notes.txt"));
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
        EXPECT_EQ(p.app->context().device_profiles->at(4).rgb[0], factory[6]);
        EXPECT_TRUE(p.notices.shown.isEmpty()) << p.notices.shown.join("|").toStdString();
        EXPECT_TRUE(fs::is_directory(p.folder.path() / "profile"));
        EXPECT_TRUE(fs::is_directory(p.folder.path() / "macro_files"));
    }
}

TEST(Start, WithoutTheMouseOnlyQuitWorks) {
    attach({});
    Program p;
    ASSERT_TRUE(p.start());
    EXPECT_EQ(p.state().not_detected, 1);

    // A mouse move shows the notice; the window then ignores the mouse but for the quit button.
    QTest::mouseMove(p.window(), QPoint(500, 300));
    kv::test::run_queued_work();
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kNotDetected);
    ASSERT_NE(p.confirmation(), nullptr);
    EXPECT_EQ(p.confirmation()->kind(), CPopupMessageWnd::kNotDetected);
    p.answer(false);
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kNotDetected);
    QTest::mouseMove(p.window(), QPoint(510, 300));  // and again
    kv::test::run_queued_work();
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kNotDetected);
    p.answer(false);

    p.click("profile2option");  // swallowed
    EXPECT_EQ(p.state().shown_profile, 0);
    p.click("quitbtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kExit);
}

TEST(Start, LibraryMissingOneNoticeNoWindowFoldersMade) {
    attach({mouse(0x1016)});
    Program p("libno_such_device_api.so");
    EXPECT_FALSE(p.app->start());
    EXPECT_EQ(p.app->exit_code(), kv::app::kExitNoLibrary);
    EXPECT_EQ(p.notices.shown, QStringList{"load QV api failed !\n"});
    EXPECT_EQ(p.window(), nullptr);
    EXPECT_TRUE(fs::is_directory(p.folder.path() / "profile"));
    EXPECT_TRUE(fs::is_directory(p.folder.path() / "macro_files"));
    EXPECT_FALSE(fs::exists(p.folder.path() / "config.ini"));
}

TEST(Start, ExportMissingItsNoticeAndTheProgramRuns) {
    attach({mouse(0x1016)});
    Program p("libdevice_api_v1.so");  // the earlier build has no Get_Sensor_Type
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
        {"demo mouse", kv::device::kLibraryFileName, true, "no window, no notice"},
        {"mouse named outside", kv::device::kLibraryFileName, false, "window built, not shown"},
        {"library missing", "libno_such_device_api.so", false, "no window, no notice"},
    };
    attach({mouse(0x1016)});
    setenv("KESTRO_V_EMULATOR", mouse_state().c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList waits;
        Program* program = nullptr;
        Program p(c.library, [&](kv::app::StartOptions& options) {
            if (!c.demo) options.demo_state.reset();
            options.before_library = [&] { waits << "libraries"; };
            options.before_environment_or_show = [&] {
                const CPelkaMainWnd* window = program->window();
                if (window)
                    waits << (window->isVisible() ? "window shown" : "window built, not shown");
                else
                    waits << (program->notices.shown.isEmpty() ? "no window, no notice"
                                                               : "notice shown");
            };
        });
        program = &p;
        (void)p.app->start();
        EXPECT_EQ(waits, QStringList({"libraries", c.rest_waited}));
    }
}

TEST(Profiles, SaveProfile3WritesTheMouseAndItsFile) {
    attach({mouse(0x1016)});
    Program p;
    ASSERT_TRUE(p.start());
    p.click("profile3option");
    ASSERT_EQ(p.state().shown_profile, 2);
    p.click("profile2savebtn");  // not the shown profile: nothing
    EXPECT_EQ(p.state().popup_flags, 0u);
    p.click("profile3savebtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kSave);
    p.click("profile3defaultbtn");  // a confirmation is open: no second one
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kReset);
    p.answer(true);

    EXPECT_FALSE(p.state().popup_flags & popup_bit::kSave);
    const fs::path file = p.folder.path() / "profile" / "profile3.qvp";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 1'030'749u);
    EXPECT_NE(std::string(p.app->context().store->profiles[2].name).find("profile3.qvp"),
              std::string::npos);
    const auto mice = kv::emu::load_state_file(mouse_state());
    EXPECT_EQ(mice[0].active_profile, 3);
    EXPECT_TRUE(p.notices.shown.isEmpty());
}

TEST(Profiles, SaveFailingTellsTheUserAndWritesNoFile) {
    attach({mouse(0x1016)});
    Program p;
    ASSERT_TRUE(p.start());
    p.click("profile1savebtn");
    attach({});  // unplugged while the question is open
    p.answer(true);
    EXPECT_EQ(p.notices.shown, QStringList{"Failed to save the profile !"});
    EXPECT_FALSE(fs::exists(p.folder.path() / "profile" / "profile1.qvp"));
}

TEST(Profiles, ResetAfterItsConfirmation) {
    attach({mouse(0x1017)});
    Program p;
    ASSERT_TRUE(p.start());
    p.app->context().store->profiles[0].report_rate = 125;
    p.click("profile1defaultbtn");
    EXPECT_TRUE(p.state().popup_flags & popup_bit::kReset);
    p.answer(false);  // cancelled: nothing happens
    EXPECT_EQ(+p.app->context().store->profiles[0].report_rate, 125);
    p.click("profile1defaultbtn");
    p.answer(true);
    EXPECT_FALSE(p.state().popup_flags & popup_bit::kReset);
    EXPECT_EQ(+p.app->context().store->profiles[0].report_rate, 500);  // profile 1, sensor type 2
    EXPECT_EQ(+p.app->context().store->profiles[0].dpi[0], 600);
    EXPECT_TRUE(fs::exists(p.folder.path() / "profile" / "profile1.qvp"));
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
                 p.confirmation()->manager().find("popup_message_ok_btn"));
             ok->activate();
             kv::test::run_queued_work();
         },
         true},
        {"Enter", [](Program& p) { p.click("quitbtn"), p.answer(true); }, true},
        {"Escape", [](Program& p) { p.click("quitbtn"), p.answer(false); }, false},
        {"Alt+F4", [](Program& p) { p.window()->close(), kv::test::run_queued_work(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program p;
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
    Program p;
    ASSERT_TRUE(p.start());
    auto* combo = qobject_cast<kv::ui::Combo*>(p.find("selectlanguagecmb"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 5);
    auto owned = std::make_unique<RecordingPage>();
    RecordingPage* page = owned.get();
    p.window()->add_page(std::move(owned));
    fs::remove(p.folder.path() / "config.ini");
    combo->selectItem(0);  // the same language: nothing is written
    kv::test::run_queued_work();
    EXPECT_FALSE(fs::exists(p.folder.path() / "config.ini"));

    combo->selectItem(3);
    kv::test::run_queued_work();
    EXPECT_EQ(kv::texts::language_index, 3);
    EXPECT_EQ(page->language_switches,
              1);  // pages of other owners refresh once, only on a real switch
    std::ifstream ini(p.folder.path() / "config.ini");
    const std::string text((std::istreambuf_iterator<char>(ini)), {});
    EXPECT_NE(text.find("lang=03"), std::string::npos) << text;
    EXPECT_TRUE(
        p.find("main_sf_version_label")->text().startsWith("Aktuelle GUI-Software-Version: "));
    EXPECT_EQ(p.find("profile1savebtn")->floatPos(), QPoint(44, 100));
    combo->selectItem(0);
    kv::test::run_queued_work();
}

TEST(MainWindow, CaptionBandDragsExceptOverItsControls) {
    attach({});
    Program p;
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
    Program p;
    ASSERT_TRUE(p.start());
    const QRegion region = p.window()->region();
    EXPECT_FALSE(region.isEmpty());
    EXPECT_FALSE(region.contains(QPoint(0, 0)));  // the corners are cut
    EXPECT_TRUE(region.contains(QPoint(500, 300)));

    p.app->context().recording = 1;  // a macro is being recorded: only its stop button works
    p.click("profile2option");
    p.click("quitbtn");
    EXPECT_EQ(p.state().shown_profile, 0);
    EXPECT_EQ(p.state().popup_flags, 0u);
    p.app->context().recording = 0;
    p.click("profile2option");
    EXPECT_EQ(p.state().shown_profile, 1);
}

TEST(MainWindow, SecondProgramEndsQuietlyWhileTheFirstIsShown) {
    attach({});
    Program first;
    ASSERT_TRUE(first.start());
    kv::app::StartOptions options;
    options.program_folder = first.folder.path();
    options.instance_name = QString("kestro_shell_test_%1").arg(QCoreApplication::applicationPid());
    kv::platform::RecordedNotices notices;
    CPelkaMiceApp second(options);
    second.set_notices(&notices);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.main_window(), nullptr);
    EXPECT_TRUE(notices.shown.isEmpty());
}

TEST(Popups, ConfirmationsShowTheirOwnQuestion) {
    attach({});
    Program p;
    ASSERT_TRUE(p.start());
    const std::pair<int, const char*> kinds[] = {
        {CPopupMessageWnd::kExit, "exitprogramlabel"},
        {CPopupMessageWnd::kNotDetected, "keyboardnotdetectedlabel"},
        {CPopupMessageWnd::kSave, "applynewsettinglabel"},
        {CPopupMessageWnd::kReset, "resetallsettinglabel"},
        {CPopupMessageWnd::kUnsaved, "unsavedchangeslabel"}};
    for (const auto& [kind, label] : kinds) {
        auto* popup = new CPopupMessageWnd(p.app->context(), p.find("quitbtn"), kind);
        ASSERT_TRUE(popup->show_at({}));
        for (const auto& [other, other_label] : kinds)
            EXPECT_EQ(popup->manager().find(other_label)->isShown(), other == kind)
                << label << " " << other_label;
        EXPECT_TRUE(popup->windowFlags() & Qt::Tool);  // no taskbar button
        popup->close();
    }
    // Without an owner control nothing is shown.
    auto* orphan = new CPopupMessageWnd(p.app->context(), nullptr, CPopupMessageWnd::kExit);
    EXPECT_FALSE(orphan->show_at({}));
    delete orphan;
}

TEST(Popups, MessageBoxKindsAndTheirAnswer) {
    attach({});
    Program p;
    ASSERT_TRUE(p.start());
    kv::host::AppContext& app = p.app->context();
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
        left.write("4242\nmouse_utility\n");
    }
    ASSERT_EQ(first.start(), kv::platform::SingleInstance::Start::First);
    // A socket file left by a run that crashed: nobody answers on it, and it is taken over.
    {
        const QByteArray path = QFile::encodeName(first.socket_path());
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        ::close(left);
    }
    kv::platform::SingleInstance early(name);
    EXPECT_EQ(early.start(), kv::platform::SingleInstance::Start::StillStarting);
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
    Program p;
    kv::app::StartOptions options;
    options.program_folder = p.folder.path();
    options.instance_name = name;
    options.instance_folder = missing;
    options.demo_state = mouse_state();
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
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
