// The profile agent at work: waits for the window in front to change (X11), or looks at the
// running programs now and then where no window can be known, and has the switcher follow.
// It also hears of a new rules file and of the mouse coming back. Between those it sleeps in
// one poll(): no CPU while nothing changes.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "agent/rules.h"
#include "agent/switcher.h"
#include "device_api/device_library.h"

namespace kv::agent {

enum class FollowSource { automatic, windows, processes };

struct WatchOptions {
    std::filesystem::path rules_file;
    std::filesystem::path hold_file;
    // The virtual mouse's state file; empty for a real mouse (udev tells of its arrival).
    std::filesystem::path virtual_mouse_state;
    FollowSource source = FollowSource::automatic;
    // How often the running programs are looked at, where they are what counts.
    int process_scan_ms = 2000;
    std::function<void(const std::string&)> say;  // one line each: what the agent does and why
};

class WatchLoop {
  public:
    WatchLoop(device::DeviceLibrary& library, WatchOptions options);
    ~WatchLoop();
    WatchLoop(const WatchLoop&) = delete;
    WatchLoop& operator=(const WatchLoop&) = delete;

    // Runs until stop(): 0 then; 1 when it cannot go on (no display where windows were asked
    // for, or the display went away).
    int run();
    // Safe from a signal handler and from another thread.
    void stop();

    Switcher& switcher() { return switcher_; }

  private:
    void say(const std::string& line) const;
    void load_rules_file();

    device::DeviceLibrary& library_;
    WatchOptions options_;
    Switcher switcher_;
    Rules rules_;
    int stop_fd_ = -1;
};

}  // namespace kv::agent
