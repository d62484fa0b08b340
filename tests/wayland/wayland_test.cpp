// The program as a Wayland client: it picks Wayland by itself in a Wayland session, runs once,
// says nothing on the console, keeps its rounded shape, and every window it opens sits where
// the user looks: popups and drop lists beside what opened them, confirmations and notices on
// the main window. Checked twice: through the toolkit (transient parent, popup type, place
// relative to the parent) and on the compositor's own screenshots, with no other window but a
// plain background around them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "app/program_tray.h"
#include "app/rules_dialog.h"
#include "buttons/button_functions.h"
#include "buttons/keys_message_wnd.h"
#include "colours/profile_images.h"
#include "emulator/state_file.h"
#include "emulator/virtual_mouse.h"
#include "host/popup_message_wnd.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/notices.h"
#include "tests/support/wait_for.h"
#include "tests/wayland/weston.h"
#include "ui/combo.h"
#include "ui/list.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace fs = std::filesystem;

namespace kv::test {
namespace {

const fs::path kBuilt = KV_PROGRAM_DIR;

// A program folder of this run: the built program, library and skins linked in (the pictures
// one by one: the program rewrites its profile pictures by renaming over them).
struct ProgramFolder {
    ProgramFolder() {
        for (const char* item : {"mouse_utility", "libkestro_v_api.so", "libdevice_api_v1.so"})
            fs::create_symlink(kBuilt / item, path() / item);
        for (const char* skin : colours::kSkinFolders) {
            fs::create_directory(path() / skin);
            for (const auto& entry : fs::directory_iterator(kBuilt / skin))
                fs::create_symlink(entry.path(), path() / skin / entry.path().filename());
        }
        kv::emu::save_state_file(mouse_state(), {kv::emu::factory_state(0x1016)});
    }
    fs::path path() const { return fs::path(dir.path().toStdString()) / "program"; }
    // One per process: the device library reads where the virtual mouse is once.
    static fs::path mouse_state() {
        static QTemporaryDir mouse;
        return fs::path(mouse.path().toStdString()) / "mouse.state";
    }
    QTemporaryDir dir;
    bool made = fs::create_directory(path());
};

// The part of `after` that differs from `before`: where a window appeared.
QRect changed_area(const QImage& before, const QImage& after) {
    QRect area;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) area |= QRect(x, y, 1, 1);
    return area;
}

// Where `picture` (a window's own drawing) is on the screen, found by the middle of it; a
// null point when it is nowhere.
QPoint find_on_screen(const QImage& shot, const QImage& picture) {
    const QImage screen = shot.convertToFormat(QImage::Format_RGB32);
    const QImage drawn = picture.convertToFormat(QImage::Format_RGB32);
    const QRect middle = QRect(drawn.rect().center() - QPoint(32, 8), QSize(64, 16)) & drawn.rect();
    const auto matches = [&](int x, int y) {
        for (int v = middle.top(); v <= middle.bottom(); ++v)
            for (int u = middle.left(); u <= middle.right(); ++u)
                if (screen.pixel(x + u, y + v) != drawn.pixel(u, v)) return false;
        return true;
    };
    for (int y = 0; y + drawn.height() <= screen.height(); ++y)
        for (int x = 0; x + drawn.width() <= screen.width(); ++x)
            if (matches(x, y)) return {x, y};
    return {};
}

// The program's windows on the screen: everything that is not the plain background.
QRect shown_area(const QImage& shot) {
    QImage plain(shot.size(), shot.format());
    plain.fill(shot.pixel(0, 0));
    return changed_area(plain, shot);
}

// The screenshot once the screen has stopped changing: the compositor shows a new window a
// frame or two after the client draws it.
QImage settled_screenshot() {
    QImage last = screenshot();
    for (int tries = 0; tries < 50; ++tries) {
        const QImage now = screenshot();
        if (now == last) return now;
        last = now;
    }
    return last;
}

// ---- the program as a user starts it ------------------------------------------------------

// The environment of a desktop session for a program started from `folder`, with a home and a
// runtime folder of this run (the program's lock and socket).
QProcessEnvironment session_environment(const ProgramFolder& folder, const QTemporaryDir& home) {
    const QString runtime = home.filePath("runtime");
    QDir().mkpath(runtime);
    fs::permissions(runtime.toStdString(), fs::perms::owner_all);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As a Wayland session has it: a socket and the compositor's X server, no platform asked for.
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_SESSION_TYPE", "wayland");
    env.insert("DISPLAY", xwayland_display());
    env.insert("WAYLAND_DISPLAY", QDir(qEnvironmentVariable("XDG_RUNTIME_DIR"))
                                      .filePath(qEnvironmentVariable("WAYLAND_DISPLAY")));
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("GSETTINGS_BACKEND", "memory");
    env.insert("KESTRO_V_EMULATOR", QString::fromStdString(folder.mouse_state().string()));
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no_session_bus"));
    return env;
}

QString program_of(const ProgramFolder& folder) {
    return QString::fromStdString((folder.path() / "mouse_utility").string());
}

// The program opens its socket for a second start once its main window is shown.
bool wait_shown(QProcess& program, const QTemporaryDir& home) {
    const QString socket =
        QDir(home.filePath("runtime")).filePath(QString("mouse_utility-%1").arg(::getuid()));
    return wait_for(
               [&] { return QFileInfo::exists(socket) || program.state() != QProcess::Running; }) &&
           program.state() == QProcess::Running;
}

// The windows of the compositor's X server, by title.
QString x_windows() {
    QProcess info;
    info.start("xwininfo", {"-root", "-tree", "-display", xwayland_display()});
    info.waitForFinished(10000);
    return QString::fromUtf8(info.readAllStandardOutput());
}

constexpr const char* kMainTitle = "Quorvane Kestro V Mouse Utility";

TEST(WaylandSession, ProgramPicksWaylandRunsOnceAndSaysNothing) {
    ProgramFolder folder;
    const QImage empty = settled_screenshot();
    ASSERT_FALSE(empty.isNull()) << "no screenshot from weston-screenshooter";
    ASSERT_TRUE(shown_area(empty).isNull()) << "the screen is not empty before the start";

    QTemporaryDir home;
    const QProcessEnvironment env = session_environment(folder, home);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program_of(folder), {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(wait_shown(first, home)) << first.readAllStandardError().toStdString();

    // The window on the compositor's screen is the program's Wayland one: the X server has none.
    // The rounded corners show the background: the shape is the mask's, not the whole buffer.
    QRect shown;
    ASSERT_TRUE(wait_for([&] {
        const QImage shot = screenshot();
        shown = shown_area(shot);
        return shown.width() > 1000;
    })) << "the main window never appeared";
    EXPECT_FALSE(x_windows().contains(kMainTitle)) << "the program is an X client";
    QImage shot = settled_screenshot();
    shown = shown_area(shot);
    EXPECT_EQ(shown.size(), QSize(1025, 701));  // the main window's outline
    const QRgb background = shot.pixel(0, 0);
    for (const QPoint corner :
         {shown.topLeft(), shown.topRight(), shown.bottomLeft(), shown.bottomRight()})
        EXPECT_EQ(shot.pixel(corner), background)
            << "a square corner at " << corner.x() << "," << corner.y();
    EXPECT_NE(shot.pixel(shown.center()), background);

    // A second start ends at once and quietly: the first one is shown.
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program_of(folder), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardError().toStdString(), "");

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    // No warning reached the console in all that time.
    EXPECT_EQ(first.readAllStandardError().toStdString(), "");
    EXPECT_TRUE(wait_for([&] { return shown_area(settled_screenshot()).isNull(); }));
}

// Asked for X11 in the same session, the program is a client of the compositor's X server and
// shows there as it does on X11.
TEST(WaylandSession, ProgramRunsUnderXWayland) {
    ProgramFolder folder;
    QTemporaryDir home;
    QProcessEnvironment env = session_environment(folder, home);
    env.insert("QT_QPA_PLATFORM", "xcb");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(program_of(folder), {});
    ASSERT_TRUE(program.waitForStarted(5000));
    ASSERT_TRUE(wait_shown(program, home)) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(wait_for([&] { return x_windows().contains(kMainTitle); })) << "no X window";
    QRect shown;
    EXPECT_TRUE(wait_for([&] {
        shown = shown_area(screenshot());
        return shown.width() >= 1025 && shown.height() >= 701;
    })) << "the main window never appeared: "
        << shown.width() << "x" << shown.height();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_TRUE(wait_for([&] { return shown_area(settled_screenshot()).isNull(); }));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// ---- the program's windows, in this process ------------------------------------------------

class WaylandWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
        app::StartOptions options;
        options.program_folder = folder.path().string();
        options.instance_name = QStringLiteral("wayland_test");
        options.instance_folder = folder.dir.path();
        options.demo_state = folder.mouse_state();
        program = std::make_unique<app::CPelkaMiceApp>(options);
        program->set_pointer_settings(&pointer);
        ASSERT_TRUE(program->start());
        main = program->main_window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
        // The first paint starts reading the mouse; the window answers once that is done.
        ASSERT_TRUE(wait_for([&] { return program->context().device_access.idle(); }, 60000));
        main_shot = settled_screenshot();
        on_screen = shown_area(main_shot);
        ASSERT_EQ(on_screen.size(), QSize(1025, 701)) << "the main window is not on the screen";
        // The pages hear no click while the user waits for the mouse (the firmware version is
        // read after the profiles): a click before that would be lost, as it is for a user.
        ASSERT_TRUE(wait_for(
            [&] {
                const auto& access = program->context().device_access;
                return access.idle() && !access.busy();
            },
            60000));
    }

    ui::Control* find(const char* name) { return main->manager().find(name); }
    QWindow* main_handle() const { return main->windowHandle(); }
    // Clicks `button` and waits for its function menu to show; null when none opened.
    QMenu* open_function_menu(ui::Control* button) {
        QTest::mouseClick(button, Qt::LeftButton);
        QMenu* menu = nullptr;
        const bool shown = wait_for([&] {
            menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible();
        });
        return shown ? menu : nullptr;
    }

    ProgramFolder folder;
    platform::MemoryPointerSettings pointer;
    std::unique_ptr<app::CPelkaMiceApp> program;
    app::CPelkaMainWnd* main = nullptr;
    QImage main_shot;
    QRect on_screen;
};

template <typename T>
T* shown_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<T*>(w); found && found->isVisible()) return found;
    return nullptr;
}

// A confirmation is a transient child of the main window, which the compositor places (weston's
// desktop shell by a policy of its own, not over the parent): it is on the screen as drawn.
TEST_F(WaylandWindows, ConfirmationOpensOnTheMainWindowAndEscapeClosesIt) {
    QTest::mouseClick(find("quitbtn"), Qt::LeftButton);
    host::CPopupMessageWnd* popup = nullptr;
    ASSERT_TRUE(wait_for([&] { return (popup = shown_window<host::CPopupMessageWnd>()); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_EQ(popup->windowHandle()->transientParent(), main_handle());
    EXPECT_EQ(popup->windowType(), Qt::Tool);
    const QImage drawn = popup->grab().toImage();
    QPoint at;
    ASSERT_TRUE(wait_for([&] {
        return !(at = find_on_screen(settled_screenshot(), drawn)).isNull();
    })) << "the confirmation is not on the screen";

    QPointer<host::CPopupMessageWnd> gone = popup;
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(wait_for([&] { return gone.isNull(); }));
    EXPECT_EQ(program->context().popup_open, 0);
    if (qEnvironmentVariableIsSet("KV_SHOT"))
        settled_screenshot().save(qEnvironmentVariable("KV_SHOT"));
}

// A notice is owned by the main window, a transient child the compositor places.
TEST_F(WaylandWindows, NoticeOpensOnTheMainWindow) {
    platform::DesktopNotices notices;
    QRect shown;
    QWidget* parent = nullptr;
    QWindow* transient = nullptr;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = nullptr;
        ASSERT_TRUE(wait_for([&] { return (box = shown_window<QMessageBox>()); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
        parent = box->parentWidget();
        transient = box->windowHandle()->transientParent();
        const QPoint at = find_on_screen(settled_screenshot(), box->grab().toImage());
        if (!at.isNull()) shown = QRect(at, box->size()).translated(-on_screen.topLeft());
        box->accept();
    });
    notices.inform(QStringLiteral("A notice"));
    EXPECT_EQ(parent, main);
    EXPECT_EQ(transient, main_handle());
    EXPECT_FALSE(shown.isNull()) << "the notice is not on the screen";
}

// Where `popup` sits relative to the main window, as the toolkit hands it to the compositor.
QPoint place_on_main(const QWidget* popup, const QWidget* main) {
    return popup->geometry().topLeft() - main->geometry().topLeft();
}

// A drop list is a popup of the main window, right under its box: with a pointer the compositor
// places it there (xdg_popup); the headless compositor has no input device, so the toolkit maps
// it as a child window of the main window, which is still on the screen and answers the user.
TEST_F(WaylandWindows, LanguageListOpensUnderItsBoxAndChoosesALanguage) {
    auto* combo = dynamic_cast<ui::Combo*>(find("selectlanguagecmb"));
    ASSERT_NE(combo, nullptr);
    QTest::mouseClick(combo, Qt::LeftButton);
    ui::ComboDropBox* box = combo->dropBox();
    ASSERT_NE(box, nullptr) << "a click on the language box opened no list";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(box->windowHandle()->type(), Qt::Popup);
    EXPECT_EQ(box->windowHandle()->transientParent(), main_handle());
    EXPECT_EQ(place_on_main(box, main), combo->mapTo(main, QPoint(0, combo->height())));
    EXPECT_EQ(box->width(), combo->width());
    const QImage drawn = box->grab().toImage();
    EXPECT_TRUE(wait_for([&] { return !find_on_screen(settled_screenshot(), drawn).isNull(); }))
        << "the list is not on the screen";

    // Escape closes it; opened again, a click on the second entry chooses it.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(combo->dropBox(), nullptr);
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_NE(box = combo->dropBox(), nullptr);
    const int chosen = combo->currentIndex() == 1 ? 0 : 1;
    const QString text = combo->itemAt(chosen)->text();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->itemRect(chosen).center());
    EXPECT_EQ(combo->dropBox(), nullptr);
    EXPECT_EQ(combo->currentIndex(), chosen);
    EXPECT_EQ(combo->itemAt(combo->currentIndex())->text(), text);
}

// The function menu is a popup of the main window at the lower left corner of the button that
// opened it; the entry chosen there becomes the button's function (the wheel button's here).
TEST_F(WaylandWindows, FunctionMenuOpensUnderItsButtonAndSetsTheFunction) {
    ui::Control* button = find("button_3_btn");
    ASSERT_NE(button, nullptr);
    QMenu* menu = open_function_menu(button);
    ASSERT_NE(menu, nullptr) << "a click on the button opened no menu";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_NE(qobject_cast<ui::PopupMenu*>(menu), nullptr);
    EXPECT_EQ(menu->windowHandle()->type(), Qt::Popup);
    EXPECT_EQ(menu->windowHandle()->transientParent(), main_handle());
    EXPECT_EQ(place_on_main(menu, main), button->mapTo(main, QPoint(0, button->height())));
    const QImage drawn = menu->grab().toImage();
    EXPECT_TRUE(wait_for([&] { return !find_on_screen(settled_screenshot(), drawn).isNull(); }))
        << "the menu is not on the screen";

    // The last entries are the menu's own functions (the sub-menus come first): "Disable", then
    // the button's default.
    QAction* entry = menu->actions().value(menu->actions().size() - 2);
    ASSERT_FALSE(entry->menu());
    const QString function = entry->text();
    ASSERT_NE(function, button->text());
    QPointer<QMenu> open = menu;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    EXPECT_TRUE(wait_for([&] { return open.isNull() || !open->isVisible(); }));
    EXPECT_TRUE(wait_for([&] { return button->text() == function; }))
        << "the button shows " << button->text().toStdString();
}

// The single-key popup, opened from the function menu, is a transient child of the main window
// on the screen with the keyboard in its key's field: Tab there is the key chosen, Escape after
// it cancels, and the button keeps its function.
TEST_F(WaylandWindows, SingleKeyPopupOpensOnTheMainWindowAndTakesTab) {
    ui::Control* button = find("button_6_btn");
    ASSERT_NE(button, nullptr);
    const QString function = button->text();
    QMenu* menu = open_function_menu(button);
    ASSERT_NE(menu, nullptr) << "a click on the button opened no menu";
    QAction* single_key = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().toInt() == buttons::command::kSingleKey) single_key = action;
    ASSERT_NE(single_key, nullptr);
    single_key->trigger();
    menu->close();

    buttons::CKeysMessageWnd* popup = nullptr;
    ASSERT_TRUE(wait_for([&] { return (popup = shown_window<buttons::CKeysMessageWnd>()); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_EQ(popup->windowHandle()->transientParent(), main_handle());
    const QImage drawn = popup->grab().toImage();
    EXPECT_TRUE(wait_for([&] { return !find_on_screen(settled_screenshot(), drawn).isNull(); }))
        << "the popup is not on the screen";
    EXPECT_TRUE(popup->capturing());
    QTest::keyClick(popup, Qt::Key_Tab);
    EXPECT_EQ(popup->manager().find("keyspopup_name_edit")->text(), " Tab ");
    EXPECT_FALSE(popup->capturing());
    QPointer<buttons::CKeysMessageWnd> gone = popup;
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_TRUE(wait_for([&] { return gone.isNull(); })) << "Escape did not cancel";
    EXPECT_EQ(button->text(), function);
    EXPECT_EQ(program->context().popup_open, 0);
}

// The controls of `window` that do not lie wholly inside it, by name and place. A list's rows
// scroll inside the list: the list is what must fit.
std::string clipped_controls(const ui::Window* window) {
    std::string clipped;
    for (const ui::Control* c : window->findChildren<ui::Control*>()) {
        const QRect at(c->mapTo(window, QPoint()), c->size());
        bool in_list = false;
        for (const QWidget* up = c->parentWidget(); up && up != window; up = up->parentWidget())
            in_list = in_list || qobject_cast<const ui::List*>(up);
        if (!c->isVisible() || in_list || window->rect().contains(at)) continue;
        clipped += QString("%1 %2 at %3,%4 %5x%6; ")
                       .arg(c->className(), c->name())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height())
                       .toStdString();
    }
    return clipped;
}

// The rules dialog, from the tray menu's entry (the headless compositor has no tray to show
// the menu in; its entries are the same) and from the main page's button: a transient child of
// the main window, on the screen, every control inside it; Escape closes it.
TEST_F(WaylandWindows, RulesDialogOpensAsAChildOfTheMainWindow) {
    ASSERT_NE(program->tray(), nullptr);
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"the tray menu's entry", [&] { program->tray()->rules_action()->trigger(); }},
        {"the main page's button",
         [&] { QTest::mouseClick(find("rules_dialog_btn"), Qt::LeftButton); }},
    };
    for (const auto& [opener, open] : openers) {
        SCOPED_TRACE(opener);
        EXPECT_TRUE(program->tray()->menu().actions().contains(program->tray()->rules_action()));
        open();
        app::CRulesDialogWnd* dialog = nullptr;
        ASSERT_TRUE(wait_for([&] { return (dialog = shown_window<app::CRulesDialogWnd>()); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->windowHandle()->transientParent(), main_handle());
        EXPECT_EQ(dialog->windowType(), Qt::Tool);
        EXPECT_EQ(dialog->size(), QSize(640, 470));  // its layout's
        EXPECT_EQ(clipped_controls(dialog), "");
        const QImage drawn = dialog->grab().toImage();
        EXPECT_TRUE(wait_for([&] { return !find_on_screen(settled_screenshot(), drawn).isNull(); }))
            << "the dialog is not on the screen";
        QPointer<app::CRulesDialogWnd> gone = dialog;
        QTest::keyClick(dialog, Qt::Key_Escape);
        ASSERT_TRUE(wait_for([&] { return gone.isNull(); })) << "Escape did not close it";
        EXPECT_EQ(program->context().popup_open, 0);
        // The main window takes the pointer again once it has the dialog's answer.
        ASSERT_TRUE(wait_for([&] { return main->state().popup_flags == 0; }));
    }
}

// Maximised, restored and minimised through the compositor, which alone places and sizes the
// window: a double-click on the caption fills the screen (the compositor moves it to the
// corner), another gives the old size back, the minimise button takes it off the screen.
TEST_F(WaylandWindows, CaptionDoubleClickMaximisesAndRestoresMinimiseHides) {
    QTest::mouseDClick(main, Qt::LeftButton, {}, QPoint(500, 20));
    ASSERT_TRUE(wait_for([&] { return main->size() == QSize(1280, 1024); }))
        << "not maximised: " << main->width() << "x" << main->height();
    EXPECT_TRUE(main->isMaximized());
    EXPECT_TRUE(wait_for([&] {
        return shown_area(settled_screenshot()).topLeft() == QPoint(0, 0);
    })) << "the compositor did not move the window to the corner";
    EXPECT_EQ(shown_area(settled_screenshot()).size(), QSize(1025, 701))
        << "the outline stretched with the window";

    QTest::mouseDClick(main, Qt::LeftButton, {}, QPoint(500, 20));
    ASSERT_TRUE(wait_for([&] { return main->size() == QSize(1025, 701); }))
        << "not restored: " << main->width() << "x" << main->height();
    EXPECT_FALSE(main->isMaximized());

    QTest::mouseClick(find("minbtn"), Qt::LeftButton);
    EXPECT_TRUE(wait_for([&] { return shown_area(settled_screenshot()).isNull(); }))
        << "the minimised window is still on the screen";
}

}  // namespace
}  // namespace kv::test
