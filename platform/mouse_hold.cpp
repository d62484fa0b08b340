#include "platform/mouse_hold.h"

namespace kv::platform {

std::filesystem::path mouse_hold_file(const std::filesystem::path& data_folder,
                                      const std::optional<std::filesystem::path>& virtual_mouse) {
    if (virtual_mouse) return virtual_mouse->string() + ".hold";
    return data_folder / "mouse.hold";
}

MouseHold::MouseHold(const std::filesystem::path& hold_file) {
    std::string why;
    held_ = lock_.open(hold_file, why) && lock_.lock(why);
    if (!held_) error_ = "cannot hold the mouse through " + hold_file.string() + ": " + why;
}

}  // namespace kv::platform
