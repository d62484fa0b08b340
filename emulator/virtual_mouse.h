// The virtual mouse's firmware: answers feature reports, produces input
// bursts from its memory and assembles the 512-byte images written to it.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "emulator/mouse_state.h"

namespace kv::emu {

using InputReport = std::array<uint8_t, 8>;

// Input reports waiting on one open handle, each with the moment it arrives.
struct QueuedReport {
    InputReport report;
    std::chrono::steady_clock::time_point arrives;
};
using InputQueue = std::deque<QueuedReport>;

class VirtualMouse {
  public:
    explicit VirtualMouse(MouseState state) : state(std::move(state)) {}

    MouseState state;

    // Protocol entry points; false is a failed transfer.
    bool set_feature(std::span<const uint8_t> report);
    bool get_feature(std::span<uint8_t> report);
    bool output_report(std::span<const uint8_t> report);

    // What the firmware holds only while powered goes when the mouse is pulled out: a half-received
    // image, the last reply, a calibration run and the input still queued. A mouse plugged in
    // again starts clean, as after a USB reset.
    void power_off();

    // Every open data handle gets its own copy of each burst, as hidraw does.
    void subscribe(const std::shared_ptr<InputQueue>& queue) { queues_.push_back(queue); }

    // Called after anything the mouse remembers has changed.
    std::function<void()> on_change;

    // What tests look at.
    int images_accepted = 0;
    int images_rejected = 0;
    std::vector<std::array<uint8_t, 8>> feature_log;  // every accepted set-feature report

  private:
    // A transfer to a mouse that is not plugged in: it fails, and the mouse holds nothing of it.
    bool unplugged();
    bool take_fault();
    bool take_counted(int& counter);
    const CalibrationStep* calibration_step() const;
    void send_burst(std::span<const uint8_t> data, int reports);
    void apply_image(const std::array<uint8_t, 512>& image);
    void changed();

    std::array<uint8_t, 8> reply_{7};
    std::array<uint8_t, 512> image_{};
    int image_reports_ = 0;
    std::optional<std::chrono::steady_clock::time_point> calibration_started_;
    std::vector<std::weak_ptr<InputQueue>> queues_;
};

}  // namespace kv::emu
