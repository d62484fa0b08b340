// The program's life from the single-instance check to the end of the message
// loop, in a fixed order: folders, language, skin, device library, main window.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "host/app_context.h"

namespace kv::platform {
class DeviceMonitor;
class SingleInstance;
}  // namespace kv::platform

namespace kv::app {

class CPelkaMainWnd;
class DeviceLifecycle;
class ProgramTray;
class CRulesDialogWnd;

// How the program ends before its message loop.
inline constexpr int kExitNoLibrary = 3;  // as kestro-v: the device library did not load

// Loads the device library by name into app.device: false, after the notice "load QV api
// failed !\n" and a line on standard error naming the file looked for and why it did not
// load; one notice per missing export otherwise. `before_notice` runs before a notice is shown.
bool bind_device_library(host::AppContext& app, const char* library_file = device::kLibraryFileName,
                         const std::function<void()>& before_notice = {});

// The pages of the main window, each with its routes.
void add_pages(CPelkaMainWnd& window);

// What the window says when the user's folders cannot be created or written to (`error` has a
// line per folder).
QString folder_failure_text(const std::string& error);

struct StartOptions {
    std::filesystem::path program_folder;  // the executable's folder
    // Where everything lives; unset, everything lives in program_folder.
    std::optional<platform::ProgramFolders> folders;
    QString instance_name;    // the executable's base name
    QString instance_folder;  // the single-instance lock and socket; empty: the runtime folder
    const char* library_file = device::kLibraryFileName;
    // Run on the virtual mouse whose memory is this state file, answered inside the program:
    // library_file is then not loaded.
    std::optional<std::filesystem::path> demo_state;
    // Render every window of the program into this folder, then end. Not kept from starting
    // by a running program, and writes no settings.
    std::optional<QString> screenshot_folder;
    // Once the profiles are read, save this profile (index) as its save button does, then end
    // with 0 when the mouse took it.
    std::optional<int> save_profile;
    // The screenshots' language (an index of texts::Languages); none: the stored one.
    std::optional<uint8_t> screenshot_language;
    // Every language, each into <folder>/<language code>.
    bool screenshot_all_languages = false;
    // The screenshots' scale (1 to 3): pictures of that many pixels a window pixel, drawn from
    // the skins' 2x art above 1.
    double screenshot_scale = 1;
    // The main window's pages; unset, every page folder's (add_pages).
    std::function<void(CPelkaMainWnd&)> pages;
    // Called before the device library is bound.
    std::function<void()> before_library;
    // Called before the first notice or window is shown: the toolkit may start processes from
    // then on (its accessibility bridge looks for a session bus), and work left on other
    // threads must neither read the environment nor hold locks a new process needs.
    std::function<void()> before_environment_or_show;
};

class CPelkaMiceApp {
  public:
    // Desktop services default to the real ones; tests set recorders before start().
    explicit CPelkaMiceApp(StartOptions options);
    ~CPelkaMiceApp();

    // Runs the start-up steps. False when the program must end now (second instance, no
    // library); the main window then does not exist and exit_code() says how to end.
    bool start();
    int exit_code() const { return m_exit_code; }
    // The message loop until the quit; returns the exit code.
    int exec();

    host::AppContext& context() { return m_app; }
    CPelkaMainWnd* main_window() { return m_window.get(); }
    ProgramTray* tray() { return m_tray.get(); }
    // The rules dialog over the main window (the tray's entry, the main page's button); the
    // open one comes to the front instead. Nothing opens over another popup.
    void open_rules_dialog();

    void set_notices(platform::Notices* n) { m_app.notices = n; }
    void set_links(platform::LinkOpener* l) { m_app.links = l; }
    void set_pointer_settings(platform::PointerSettings* p) { m_app.pointer_settings = p; }
    // What tells the program of the mouse coming and going; by default udev, or the virtual
    // mouse's state file when the program runs on it.
    void set_device_monitor(std::unique_ptr<platform::DeviceMonitor> monitor);

  private:
    bool check_single_instance();
    // Runs the hook of that name once.
    void wait_before_environment_or_show();
    void take_screenshots();
    void save_profile_then_quit(int index);
    void take_screenshots_in(const QString& folder);
    // The rules dialog on the rules and names files of the tray, not shown yet.
    CRulesDialogWnd* make_rules_dialog();

    StartOptions m_options;
    host::AppContext m_app;
    std::unique_ptr<platform::Notices> m_desktop_notices;
    std::unique_ptr<platform::LinkOpener> m_desktop_links;
    std::unique_ptr<platform::PointerSettings> m_desktop_pointer;
    std::unique_ptr<platform::SingleInstance> m_instance;
    std::unique_ptr<platform::DeviceMonitor> m_monitor;
    std::unique_ptr<CPelkaMainWnd> m_window;
    std::unique_ptr<DeviceLifecycle> m_lifecycle;
    std::unique_ptr<ProgramTray> m_tray;
    QPointer<CRulesDialogWnd> m_rules_dialog;
    int m_exit_code = 0;
    uint8_t m_kept_language = 0;  // the stored language, put back after screenshots
    std::string m_folder_error;   // the user's folders that cannot be used, told once shown
};

}  // namespace kv::app
