// The virtual mice as a HID transport: each mouse lists its configuration and
// data collections (and a standard pointer collection) on one node, like
// hidraw does, and every open handle gets its own input queue.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device_api/hid_transport.h"
#include "emulator/virtual_mouse.h"

namespace kv::emu {

class VirtualBus final : public hid::Transport {
  public:
    // Mice live in memory only.
    VirtualBus() = default;
    // Mice come from the state file (one factory 0x1016 mouse when it does not exist
    // yet) and every change is written back. Throws std::runtime_error on a bad file.
    explicit VirtualBus(std::filesystem::path state_file);
    VirtualBus(const VirtualBus&) = delete;
    VirtualBus& operator=(const VirtualBus&) = delete;

    VirtualMouse& add_mouse(uint16_t product_id);
    VirtualMouse& mouse(size_t i) { return *mice_.at(i); }
    size_t mouse_count() const { return mice_.size(); }

    std::vector<hid::CollectionInfo> enumerate() override;
    std::unique_ptr<hid::Connection> open(const std::string& path) override;

    int opens = 0;

  private:
    void watch(VirtualMouse& mouse);
    void save();
    void reload_if_changed();

    std::vector<std::shared_ptr<VirtualMouse>> mice_;
    std::optional<std::filesystem::path> state_file_;
    std::string seen_;  // the state as last written or read
};

}  // namespace kv::emu
