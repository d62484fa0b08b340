// The mouse held by one process for a whole read, change and write of a profile. The device
// library keeps each exchange with the mouse whole, but a profile change is many exchanges: two
// processes changing the mouse at once (the window and kestro-v, or two kestro-v commands) would
// each read the profile, change their own field and write it back, and one change would be lost.
// Every process that writes a profile holds the mouse while it does.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_lock.h"

namespace kv::platform {

// The file every process holds the mouse through: beside the state file of the virtual mouse
// the process talks to, else "mouse.hold" in the user's data folder.
std::filesystem::path mouse_hold_file(const std::filesystem::path& data_folder,
                                      const std::optional<std::filesystem::path>& virtual_mouse);

class MouseHold {
  public:
    // Waits until no other process holds the mouse through `hold_file`, then holds it until
    // destroyed. When the file cannot be used the mouse is not held: error() says why.
    explicit MouseHold(const std::filesystem::path& hold_file);
    MouseHold(const MouseHold&) = delete;
    MouseHold& operator=(const MouseHold&) = delete;

    bool held() const { return held_; }
    const std::string& error() const { return error_; }

  private:
    FileLock lock_;
    bool held_ = false;
    std::string error_;
};

}  // namespace kv::platform
