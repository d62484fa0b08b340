// The virtual mouse coming and going: another process (kestro-v unplug|plug, a
// test) changes `plugged` in the state file, and the program hears of it as it
// hears of a real mouse, through the device monitor interface.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "emulator/mouse_state.h"
#include "platform/device_monitor.h"

namespace kv::app {

// The arrivals and removals that turn the mice `before` into the mice `after`: one HID
// interface per mouse, as the virtual bus presents it.
std::vector<platform::DeviceChange> plug_changes(const std::vector<emu::MouseState>& before,
                                                 const std::vector<emu::MouseState>& after);

class VirtualMouseMonitor final : public QObject, public platform::DeviceMonitor {
    Q_OBJECT
  public:
    explicit VirtualMouseMonitor(std::filesystem::path state_file);

    bool start(Handler handler, std::string& error) override;

  private:
    void look_again();
    std::vector<emu::MouseState> read_mice() const;

    std::filesystem::path m_state_file;
    Handler m_handler;
    QFileSystemWatcher m_watcher;
    // Writers replace the file several times in a row; it is read once they are done.
    QTimer m_settle;
    std::vector<emu::MouseState> m_mice;
};

}  // namespace kv::app
