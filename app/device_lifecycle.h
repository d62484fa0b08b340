// The mouse coming and going. The device monitor reports every device that
// arrives or goes; for the Kestro V's HID interfaces, a removal that leaves no
// mouse puts the program into its not-detected state, and an arrival in that
// state waits for the firmware, closes the open notices and reads the profiles
// again, keeping the user's unsaved edits and asking about them. Device work runs
// as jobs; the user-interface thread never waits.
#pragma once

#include <memory>

#include "host/app_context.h"
#include "platform/device_monitor.h"

namespace kv::app {

class CPelkaMainWnd;

inline constexpr const char* kCantRegisterText = "Can't register device notification: ";

// True for a HID interface of either variant of the mouse; the earlier product 0x1012 and
// everything else are none of the program's business.
bool is_mouse_interface(const platform::DeviceChange& change);

// Closes every notice and popup that is open ("Notice by App" boxes, the program's popups);
// true when one was closed.
bool close_open_notices();

class DeviceLifecycle {
  public:
    // The firmware may take a while to answer after the mouse comes back.
    static constexpr int kFirmwareTries = 21;
    static constexpr int kFirmwareRetryMs = 500;

    DeviceLifecycle(host::AppContext& app, CPelkaMainWnd& window);
    ~DeviceLifecycle();

    // Starts watching. A monitor that cannot start is reported once and the program runs on,
    // without noticing the mouse coming back.
    void start(std::unique_ptr<platform::DeviceMonitor> monitor);
    void on_device_change(const platform::DeviceChange& change);

  private:
    void check_removal();
    void check_arrival();
    // The mouse is back and its firmware has answered, or not: its profiles are read again.
    void arrived();
    void not_detected();

    host::AppContext& m_app;
    CPelkaMainWnd& m_window;
    std::unique_ptr<platform::DeviceMonitor> m_monitor;
    // One check at a time: the mouse's several interfaces report one after the other, and
    // the check that is queued answers for all of them.
    bool m_removal_pending = false;
    bool m_arrival_pending = false;
    bool m_arrival_during_removal = false;
};

}  // namespace kv::app
