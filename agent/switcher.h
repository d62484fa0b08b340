// Makes the mouse's active profile the one the program in front wants. Only the active profile
// is written (one short command, no profile rewrite), and not at all when the mouse has that
// profile already. Each switch holds the mouse as every profile change does, so a switch never
// lands in the middle of another process's read and write of a profile.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "device_api/device_library.h"

namespace kv::agent {

enum class SwitchOutcome {
    nothing_wanted,  // no rule and no default: the profile stays as it is
    unchanged,       // the wanted profile was asked for already and nothing failed since
    already_active,
    switched,
    no_mouse,  // kept: the switch is made when the mouse comes back
};

class Switcher {
  public:
    Switcher(device::DeviceLibrary& library, std::filesystem::path hold_file);

    // The program in front wants `profile` (1..5, none for no opinion). `again`: ask the mouse
    // even when this profile was asked for last (a new window took the focus, and the user may
    // have switched by hand meanwhile).
    SwitchOutcome want(std::optional<int> profile, bool again);
    // The mouse may be back: make the switch that is due.
    SwitchOutcome mouse_arrived();

    std::optional<int> wanted() const { return wanted_; }
    bool pending() const { return pending_; }
    // Runs after each command sent to switch, with the profile it made active.
    std::function<void(int)> on_switched;

  private:
    SwitchOutcome apply();
    std::optional<SwitchOutcome> try_switch();

    device::DeviceLibrary& library_;
    std::filesystem::path hold_file_;
    std::optional<int> wanted_;
    bool pending_ = false;
};

}  // namespace kv::agent
