// The virtual mice as a HID transport: each mouse lists its configuration and
// data collections (and a standard pointer collection) on one node, like
// hidraw does, and every open handle gets its own input queue.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device_api/hid_transport.h"
#include "emulator/file_system.h"
#include "emulator/virtual_mouse.h"

namespace kv::emu {

class StateFileLock;

class VirtualBus final : public device::Transport {
  public:
    // What the bus has to say about its state file, one line each, never twice the same.
    using Reporter = std::function<void(const std::string&)>;

    // Mice live in memory only.
    VirtualBus() = default;
    // Mice live in the state file, shared with every other process using it: each exchange
    // with a mouse takes the file's lock, starts from the file's latest state and writes back
    // what changed. A missing file gets one factory 0x1016 mouse (and says so); a file that
    // is broken or cannot be written leaves the bus without mice until it is mended.
    explicit VirtualBus(std::filesystem::path state_file, Reporter report = {});
    VirtualBus(const VirtualBus&) = delete;
    VirtualBus& operator=(const VirtualBus&) = delete;

    VirtualMouse& add_mouse(uint16_t product_id);
    VirtualMouse& mouse(size_t i) { return *mice_.at(i); }
    size_t mouse_count() const { return mice_.size(); }
    // Why the state file gives no mice; empty when it is fine.
    const std::string& state_error() const { return error_; }

    std::vector<device::CollectionInfo> enumerate() override;
    std::unique_ptr<device::Connection> open(const std::string& path) override;

    // Runs `act` as one exchange with the mice (see the constructor); false when the state
    // file gives no mice, and `act` was not run.
    bool exchange(const std::function<void()>& act);

    int opens = 0;

  private:
    struct FileVersion {
        uint64_t generation = 0;
        FileStamp stamp;
        bool operator==(const FileVersion&) const = default;
    };

    void watch(VirtualMouse& mouse);
    // Under the lock: the file's state into the mice; false (and error_ set) when it gives none.
    bool load(uint64_t generation);
    void adopt(const std::vector<MouseState>& states);
    void fail(const std::string& why);
    void save_now();

    std::vector<std::shared_ptr<VirtualMouse>> mice_;
    std::optional<std::filesystem::path> state_file_;
    Reporter report_;
    std::set<std::string> reported_;
    std::string error_;
    std::optional<FileVersion> seen_;  // the file as last read or written
    bool changed_ = false;
    StateFileLock* lock_ = nullptr;  // held during an exchange
};

}  // namespace kv::emu
