#include "emulator/virtual_bus.h"

#include <algorithm>
#include <string>
#include <thread>

#include "device_api/device_facts.h"
#include "emulator/state_file.h"

namespace kv::emu {

namespace {

constexpr const char* kPathPrefix = "virtual-mouse:";

class VirtualConnection final : public hid::Connection {
  public:
    explicit VirtualConnection(std::shared_ptr<VirtualMouse> mouse)
        : mouse_(std::move(mouse)), queue_(std::make_shared<InputQueue>()) {
        mouse_->subscribe(queue_);
    }
    bool send_feature(std::span<const uint8_t> r) override { return mouse_->set_feature(r); }
    bool get_feature(std::span<uint8_t> r) override { return mouse_->get_feature(r); }
    bool write_output(std::span<const uint8_t> r) override { return mouse_->output_report(r); }
    int read_input(std::span<uint8_t> report, int timeout_ms) override {
        if (!mouse_->state.plugged) return -1;
        // Bursts are queued whole when asked for, so with nothing queued nothing will come.
        if (queue_->empty()) return 0;
        const auto now = std::chrono::steady_clock::now();
        const auto limit = now + std::chrono::milliseconds(std::max(timeout_ms, 0));
        if (queue_->front().arrives > limit) {
            std::this_thread::sleep_until(limit);
            return 0;
        }
        std::this_thread::sleep_until(queue_->front().arrives);
        const InputReport r = queue_->front().report;
        queue_->pop_front();
        const size_t n = std::min(report.size(), r.size());
        std::copy_n(r.begin(), n, report.begin());
        return static_cast<int>(n);
    }
    bool set_input_buffers(int /*count*/) override { return mouse_->state.plugged; }

  private:
    std::shared_ptr<VirtualMouse> mouse_;
    std::shared_ptr<InputQueue> queue_;
};

}  // namespace

VirtualBus::VirtualBus(std::filesystem::path state_file) : state_file_(std::move(state_file)) {
    if (std::filesystem::exists(*state_file_)) {
        load_state_file(*state_file_);  // a bad file is an error here, not an empty bus
        reload_if_changed();
    } else {
        add_mouse(0x1016);
    }
}

VirtualMouse& VirtualBus::add_mouse(uint16_t product_id) {
    auto& mouse = *mice_.emplace_back(std::make_shared<VirtualMouse>(factory_state(product_id)));
    watch(mouse);
    save();
    return mouse;
}

void VirtualBus::watch(VirtualMouse& mouse) {
    mouse.on_change = [this] { save(); };
}

void VirtualBus::save() {
    if (!state_file_) return;
    std::vector<MouseState> states;
    for (const auto& m : mice_) states.push_back(m->state);
    save_state_file(*state_file_, states);
    seen_ = format_state(states);
}

// Another process (the command-line tool, a test) may have changed the file.
// File times are too coarse to tell two quick writes apart, so the text is compared.
void VirtualBus::reload_if_changed() {
    if (!state_file_) return;
    std::vector<MouseState> states;
    try {
        states = load_state_file(*state_file_);
    } catch (const std::runtime_error&) {
        return;  // gone or half-edited: keep what we have
    }
    std::string text = format_state(states);
    if (text == seen_) return;
    seen_ = std::move(text);
    for (size_t i = 0; i < states.size(); ++i) {
        if (i < mice_.size()) {
            mice_[i]->state = states[i];
        } else {
            watch(*mice_.emplace_back(std::make_shared<VirtualMouse>(states[i])));
        }
    }
    mice_.resize(states.size());
}

std::vector<hid::CollectionInfo> VirtualBus::enumerate() {
    reload_if_changed();
    std::vector<hid::CollectionInfo> list;
    for (size_t i = 0; i < mice_.size(); ++i) {
        const MouseState& s = mice_[i]->state;
        if (!s.plugged) continue;
        const std::string path = kPathPrefix + std::to_string(i);
        const uint16_t vid = device::kVendorId, pid = s.product_id;
        list.push_back({path, vid, pid, 0x0001, 0x0002});  // the standard pointer collection
        list.push_back({path, vid, pid, device::kConfigUsagePage, device::kConfigUsage});
        if (!s.config_only)
            list.push_back({path, vid, pid, device::kDataUsagePage, device::kDataUsage});
    }
    return list;
}

std::unique_ptr<hid::Connection> VirtualBus::open(const std::string& path) {
    if (path.rfind(kPathPrefix, 0) != 0) return nullptr;
    size_t i = 0;
    try {
        i = std::stoul(path.substr(std::string(kPathPrefix).size()));
    } catch (const std::exception&) {
        return nullptr;
    }
    if (i >= mice_.size() || !mice_[i]->state.plugged) return nullptr;
    ++opens;
    return std::make_unique<VirtualConnection>(mice_[i]);
}

}  // namespace kv::emu
