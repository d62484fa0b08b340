// The program as a user meets it, offscreen, in a program folder of its own (the device library
// and skins of the build linked in; the pictures the program rewrites copied), with recording
// desktop services. The mouse behind it is one of two:
//   - held in this process (the default): a virtual bus behind this executable's own exports,
//     the protocol's pauses counted instead of slept. The executable must export its symbols
//     (ENABLE_EXPORTS) and link kv_device_exports.
//   - behind the shipped device library, loaded by its file name from the program folder as
//     the program loads it: the virtual mouse of mouse_state_file(), changed with attach().
//     For the tests of loading the library, of the tool beside the program, of plugging.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/application.h"
#include "app/main_window.h"
#include "device_api/pause.h"
#include "emulator/mouse_state.h"
#include "emulator/virtual_bus.h"
#include "platform/device_monitor.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/notices.h"

namespace kv::test {

// The virtual mouse's state file of this process (the library reads its name once).
const std::filesystem::path& mouse_state_file();
// The mice the shipped library finds from now on; none: no mouse.
void attach(const std::vector<emu::MouseState>& mice);

struct ProgramSetup {
    enum class Mouse { in_process, shipped_library };
    Mouse mouse = Mouse::in_process;
    uint16_t product = 0x1016;  // in process: the mouse on the bus
    // Behind the shipped library: the file the program loads from its folder.
    const char* library_file = device::kLibraryFileName;
    // The device monitor is one the test reports changes through (monitor()); otherwise the
    // program picks its own.
    bool scripted_monitor = false;
    // The main window's pages; unset, every page of the program.
    std::function<void(app::CPelkaMainWnd&)> pages;
    // The language the user chose last time (config.ini); unset, the program's default.
    std::optional<uint8_t> language;
    // Last changes to the start options (hooks, another folder).
    std::function<void(app::StartOptions&)> adjust;
};

// The mouse held in this process; behind the shipped library, loaded from `library_file`.
ProgramSetup in_process(uint16_t product = 0x1016);
ProgramSetup shipped_library(const char* library_file = device::kLibraryFileName);

class Program {
  public:
    explicit Program(ProgramSetup setup = {});
    ~Program();

    // Starts the program, paints its window (the first paint reads the mouse) and waits for
    // the work that follows; false when it did not start or the work did not end.
    bool start();
    // Lets this thread's queued work run, waits for the device work handed out so far and
    // runs what its finishes queued; false when the device work did not end.
    bool settle(int timeout_ms = 60'000);

    app::CPelkaMiceApp& app() { return *m_app; }
    // What the program was started with (a second program takes its folder and name).
    const app::StartOptions& options() const { return m_options; }
    app::CPelkaMainWnd* window() { return m_app->main_window(); }
    host::AppContext& context() { return m_app->context(); }
    host::MainState& state() { return window()->state(); }
    ui::Control* find(const QString& name) { return window()->manager().find(name); }
    template <class T>
    T* find(const QString& name) {
        return window()->manager().find<T>(name);
    }
    // A click in the middle of the named control, then settle().
    void click(const QString& name);
    // The control's middle in the main window's coordinates.
    QPoint centre_of(const QString& name);
    std::filesystem::path program_folder() const { return m_folder.path().toStdString(); }
    std::filesystem::path skin(int index) const;
    // The scripted monitor; null unless the setup asked for one.
    platform::ManualDeviceMonitor* monitor() { return m_monitor; }
    // The in-process mouse.
    emu::VirtualMouse& mouse() { return bus.mouse(0); }

    // The first visible top-level window of type T that `accept` takes.
    template <class T>
    T* popup(const std::function<bool(T&)>& accept = {}) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<T*>(w); p && p->isVisible() && (!accept || accept(*p)))
                return p;
        return nullptr;
    }

    emu::VirtualBus bus;
    device::CountingPause pause;
    platform::RecordedNotices notices;
    platform::RecordedLinks links;
    platform::MemoryPointerSettings pointer;

  private:
    ProgramSetup m_setup;
    QTemporaryDir m_folder;
    app::StartOptions m_options;
    std::unique_ptr<app::CPelkaMiceApp> m_app;
    platform::ManualDeviceMonitor* m_monitor = nullptr;  // owned by the program
};

// A click as the user makes it (press and release over the control's middle) once the window
// takes clicks again, then the queued answers are delivered.
void click(ui::Control* control);
void click_at(QWidget* window, const QPoint& point);
// Program::settle() of the program under test, expected to end; queued work alone without one.
void settle();

}  // namespace kv::test
