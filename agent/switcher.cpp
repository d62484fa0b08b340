#include "agent/switcher.h"

#include <utility>

#include "platform/mouse_hold.h"

namespace kv::agent {

Switcher::Switcher(device::DeviceLibrary& library, std::filesystem::path hold_file)
    : library_(library), hold_file_(std::move(hold_file)) {}

SwitchOutcome Switcher::want(std::optional<int> profile, bool again) {
    if (!profile) return SwitchOutcome::nothing_wanted;
    if (profile == wanted_ && !pending_ && !again) return SwitchOutcome::unchanged;
    wanted_ = profile;
    return apply();
}

SwitchOutcome Switcher::mouse_arrived() {
    if (!wanted_) return SwitchOutcome::nothing_wanted;
    return apply();
}

SwitchOutcome Switcher::apply() {
    const platform::MouseHold hold(hold_file_);  // without the file the switch is made anyway
    // A mouse pulled out and plugged in again leaves a handle that answers nothing: a failed try
    // is made once more on a handle opened afresh.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt) library_.close();
        if (const auto outcome = try_switch()) return *outcome;
    }
    library_.close();
    pending_ = true;
    return SwitchOutcome::no_mouse;
}

std::optional<SwitchOutcome> Switcher::try_switch() {
    const auto index = static_cast<uint8_t>(*wanted_ - 1);
    uint8_t active = 0;
    if (!library_.get_current_profile_id(&active)) return std::nullopt;
    if (active == index) {
        pending_ = false;
        return SwitchOutcome::already_active;
    }
    if (!library_.set_current_profile_id(index)) return std::nullopt;
    pending_ = false;
    if (on_switched) on_switched(*wanted_);
    return SwitchOutcome::switched;
}

}  // namespace kv::agent
