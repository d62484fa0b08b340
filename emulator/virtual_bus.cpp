/*
 * Presents virtual mice as a HID transport whose memory can live in a state file that several
 * processes share. Commands pass through exchange, which takes the file's lock, adopts the file's
 * content if it differs from what was last seen, runs the action and saves if something changed.
 * Connections share ownership of their mouse with the bus, so a handle outlasts the mouse's
 * removal from the list and finds it unplugged. Reading input stays outside that cycle and only
 * drains the connection's own queue.
 */
#include "emulator/virtual_bus.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "device_api/device_facts.h"
#include "emulator/state_file.h"

namespace kv::emu {

namespace {

constexpr const char* kPathPrefix = "virtual-mouse:";
constexpr uint16_t kDefaultProduct = 0x1016;

class VirtualConnection final : public device::Connection {
  public:
    VirtualConnection(VirtualBus& bus, std::shared_ptr<VirtualMouse> mouse)
        : bus_(bus), mouse_(std::move(mouse)), queue_(std::make_shared<InputQueue>()) {
        mouse_->subscribe(queue_);
    }
    bool send_feature(std::span<const uint8_t> r) override {
        return ask([&] { return mouse_->set_feature(r); });
    }
    bool get_feature(std::span<uint8_t> r) override {
        return ask([&] { return mouse_->get_feature(r); });
    }
    bool write_output(std::span<const uint8_t> r) override {
        return ask([&] { return mouse_->output_report(r); });
    }
    // Reading what a command queued is no command: it needs no new look at the state file.
    int read_input(std::span<uint8_t> report, int timeout_ms) override {
        // Sees the plugged flag as the last exchange left it; a change in the file shows only
        // after the next command.
        if (!mouse_->state.plugged) return -1;
        // Bursts are queued whole when asked for, so with nothing queued nothing will come.
        if (queue_->empty()) return 0;
        const auto limit =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeout_ms, 0));
        // A report due after the deadline stays queued for a later read: with a 50 ms timeout and
        // a report due in 80 ms, this sleeps 50 ms and returns 0. A negative timeout counts as 0.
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
    bool set_input_buffers(int /*count*/) override {
        return ask([&] { return mouse_->state.plugged; });
    }

  private:
    template <typename F>
    bool ask(F&& f) {
        // What the mouse did is lost when the state file cannot keep it: no success then.
        bool answer = false;
        return bus_.exchange([&] { answer = f(); }) && answer;
    }

    VirtualBus& bus_;  // outlives its connections, as a HID library outlives its handles
    std::shared_ptr<VirtualMouse> mouse_;
    std::shared_ptr<InputQueue> queue_;
};

}  // namespace

VirtualBus::VirtualBus(std::filesystem::path state_file, Reporter report)
    : state_file_(std::move(state_file)), report_(std::move(report)) {
    try {
        StateFileLock lock(*state_file_);
        lock.remove_stale_temporaries();
    } catch (const std::runtime_error& e) {
        fail(e.what());
        return;
    }
    // Loads the mice at once, or creates the file. The lock above is already released here, as
    // exchange takes its own.
    exchange([] {});
}

VirtualMouse& VirtualBus::add_mouse(uint16_t product_id) {
    VirtualMouse* added = nullptr;
    const auto add = [&] {
        // The pointer stays valid when the vector grows, because the mouse itself is on the heap.
        added = mice_.emplace_back(std::make_shared<VirtualMouse>(factory_state(product_id))).get();
        watch(*added);
        changed_ = true;
    };
    if (!exchange(add)) throw std::runtime_error(error_);
    return *added;
}

void VirtualBus::watch(VirtualMouse& mouse) {
    // The flag counts only during an exchange, which clears it before loading; a change made
    // outside one does not by itself cause a save.
    mouse.on_change = [this] { changed_ = true; };
}

void VirtualBus::fail(const std::string& why) {
    error_ = why;
    for (const auto& mouse : mice_) mouse->state.plugged = false;  // open handles find it gone
    mice_.clear();
    // Forgetting the version makes the next exchange read the file again even if it is unchanged.
    // That creates new mouse objects, so old connections stay unplugged and must be reopened.
    seen_.reset();
    if (report_ && reported_.insert(why).second) report_(why);
}

// Matches mice by position and updates them in place, so open connections keep working across a
// reload. If three mice are held and the file lists one, mouse 0 is updated and the other two are
// unplugged and dropped.
void VirtualBus::adopt(const std::vector<MouseState>& states) {
    for (size_t i = 0; i < states.size(); ++i) {
        if (i < mice_.size()) {
            // Pulled out, or plugged in again: the mouse keeps its memory and nothing else.
            if (!mice_[i]->state.plugged || !states[i].plugged) mice_[i]->power_off();
            mice_[i]->state = states[i];
        } else {
            watch(*mice_.emplace_back(std::make_shared<VirtualMouse>(states[i])));
        }
    }
    for (size_t i = states.size(); i < mice_.size(); ++i) {
        mice_[i]->state.plugged = false;
        mice_[i]->power_off();
    }
    mice_.resize(states.size());
}

bool VirtualBus::load(uint64_t generation) {
    const std::optional<FileStamp> stamp = file_stamp(*state_file_);
    if (!stamp) {
        // No file (yet, or any more): a new factory mouse there.
        if (report_ && reported_.insert("created").second)
            report_(state_file_->string() +
                    " does not exist: a new factory mouse is created there");
        adopt({factory_state(kDefaultProduct)});
        changed_ = true;
        error_.clear();
        return true;
    }
    // The generation reveals saves made under the lock, the stamp edits made without it. If both
    // match, the mice in memory are current and parsing is skipped.
    const FileVersion version{generation, *stamp};
    if (seen_ == version) return true;
    try {
        adopt(load_state_file(*state_file_));
    } catch (const std::runtime_error& e) {
        fail(e.what());
        return false;
    }
    seen_ = version;
    error_.clear();
    return true;
}

void VirtualBus::save_now() {
    std::vector<MouseState> states;
    for (const auto& m : mice_) states.push_back(m->state);
    lock_->save(states);
    // Taken after the save, so the bus does not mistake its own write for another's change.
    if (const std::optional<FileStamp> stamp = file_stamp(*state_file_))
        seen_ = FileVersion{lock_->generation(), *stamp};
}

// False means the load or the save failed; in the latter case act has already run. With a state
// file, act must not call exchange: the inner call would reset changed_ and lock_ for the outer
// one.
bool VirtualBus::exchange(const std::function<void()>& act) {
    if (!state_file_) {
        act();
        return true;
    }
    try {
        StateFileLock lock(*state_file_);
        lock_ = &lock;
        changed_ = false;
        const bool loaded = load(lock.generation());
        if (loaded) act();
        if (loaded && changed_) save_now();
        lock_ = nullptr;
        return loaded;
    } catch (const std::runtime_error& e) {
        lock_ = nullptr;
        fail(e.what());
        return false;
    }
}

std::vector<device::CollectionInfo> VirtualBus::enumerate() {
    std::vector<device::CollectionInfo> list;
    exchange([&] {
        for (size_t i = 0; i < mice_.size(); ++i) {
            const MouseState& s = mice_[i]->state;
            // Skipped mice still use up their index: with mouse 0 unplugged, mouse 1 is still
            // listed as virtual-mouse:1, which open relies on.
            if (!s.plugged) continue;
            const std::string path = kPathPrefix + std::to_string(i);
            const uint16_t vid = device::kVendorId, pid = s.product_id;
            list.push_back({path, vid, pid, 0x0001, 0x0002});  // the standard pointer collection
            list.push_back({path, vid, pid, device::kConfigUsagePage, device::kConfigUsage});
            if (!s.config_only)
                list.push_back({path, vid, pid, device::kDataUsagePage, device::kDataUsage});
        }
    });
    return list;
}

std::unique_ptr<device::Connection> VirtualBus::open(const std::string& path) {
    if (path.rfind(kPathPrefix, 0) != 0) return nullptr;
    size_t i = 0;
    try {
        i = std::stoul(path.substr(std::string(kPathPrefix).size()));
    } catch (const std::exception&) {
        return nullptr;
    }
    std::shared_ptr<VirtualMouse> mouse;
    exchange([&] {
        if (i < mice_.size() && mice_[i]->state.plugged) mouse = mice_[i];
    });
    if (!mouse) return nullptr;
    ++opens;
    return std::make_unique<VirtualConnection>(*this, std::move(mouse));
}

}  // namespace kv::emu
