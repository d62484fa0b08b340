// The program as a user meets it, on a virtual mouse held in this process: the exports are
// this executable's own, the protocol's pauses are counted instead of slept, and the program
// folder holds its own copies of the profile pictures (the rest of each skin is linked from
// the build), so recolouring them touches nothing outside the test.
#pragma once

#include <QApplication>
#include <QPoint>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "device_api/pause.h"
#include "emulator/virtual_bus.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/notices.h"

namespace kv::test {

class ProgramOnVirtualMouse {
  public:
    explicit ProgramOnVirtualMouse(uint16_t product = 0x1016);
    ~ProgramOnVirtualMouse();

    // Starts the program and waits until it has read the mouse's profiles; false otherwise.
    bool start();

    app::CPelkaMiceApp& application() { return *m_app; }
    app::CPelkaMainWnd& window() { return *m_app->main_window(); }
    host::AppContext& context() { return m_app->context(); }
    host::MainState& state() { return window().state(); }
    emu::VirtualMouse& mouse() { return bus.mouse(0); }
    ui::Control* find(const QString& name) { return window().manager().find(name); }
    std::filesystem::path program_folder() const { return m_folder.path().toStdString(); }
    std::filesystem::path skin(int index) const;

    // The first visible top-level window of type T.
    template <class T>
    T* popup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<T*>(w); p && p->isVisible()) return p;
        return nullptr;
    }

    emu::VirtualBus bus;
    device::CountingPause pause;
    platform::RecordedNotices notices;
    platform::RecordedLinks links;
    platform::MemoryPointerSettings pointer;

  private:
    QTemporaryDir m_folder;
    std::unique_ptr<app::CPelkaMiceApp> m_app;
};

// A click as the user makes it (press and release over the control's middle), then the queued
// answers are delivered.
void click(ui::Control* control);
void click_at(QWidget* window, const QPoint& point);
// Lets queued notifications and posted events run.
void settle();

// Writes profile `index` to the mouse with everything a quick update must keep: two macros
// with their play modes, a single key with modifiers, a disabled button, DPI, custom pads.
void write_rich_profile(emu::VirtualBus& bus, int index);

// What the mouse's memory of a profile must be when only `change` was made to the fields of
// its record: `before` decoded, changed and encoded again. Keys and macro stores stay as they
// were byte for byte.
emu::ProfileMemory memory_with(const emu::ProfileMemory& before, int sensor_type,
                               const std::function<void(DeviceProfile&)>& change);

// Colour of a picture's pixel.
QColor pixel(const std::filesystem::path& picture, const QPoint& at);

}  // namespace kv::test
