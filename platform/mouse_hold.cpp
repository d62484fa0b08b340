/*
 * Locks a file standing for the mouse once, at construction, and keeps the outcome for callers.
 */
#include "platform/mouse_hold.h"

#include <cstdlib>

namespace kv::platform {

std::filesystem::path mouse_hold_file(const std::filesystem::path& data_folder) {
    const char* state_file = std::getenv("KESTRO_V_EMULATOR");
    // An empty KESTRO_V_EMULATOR counts as unset; "/tmp/m" gives "/tmp/m.hold".
    if (state_file && *state_file) return std::string(state_file) + ".hold";
    return data_folder / "mouse.hold";
}

MouseHold::MouseHold(const std::filesystem::path& hold_file) {
    std::string why;
    held_ = lock_.open(hold_file, why) && lock_.lock(why);
    if (!held_) error_ = "cannot hold the mouse through " + hold_file.string() + ": " + why;
}

}  // namespace kv::platform
