// Pointer settings held in memory, for tests and for running without a desktop. Each setting can
// be made unsupported to exercise the callers' handling of a backend that cannot apply it.
#pragma once

#include "platform/pointer_settings.h"

namespace kv::platform {

class MemoryPointerSettings : public PointerSettings {
  public:
    // Windows' out-of-the-box values.
    std::optional<int> double_click = 500;
    std::optional<int> wheel_lines = 3;
    std::optional<int> speed = 10;
    std::optional<MouseAcceleration> acceleration = MouseAcceleration{6, 10, 1};

    std::optional<int> double_click_time_ms() const override { return double_click; }
    std::optional<int> wheel_scroll_lines() const override { return wheel_lines; }
    std::optional<int> mouse_speed() const override { return speed; }
    std::optional<MouseAcceleration> mouse_acceleration() const override { return acceleration; }

    // A setting that is nullopt is unsupported: its setter fails and leaves it so.
    bool set_double_click_time_ms(int ms) override { return store(double_click, ms); }
    bool set_wheel_scroll_lines(int lines) override { return store(wheel_lines, lines); }
    bool set_mouse_speed(int value) override { return store(speed, value); }
    bool set_mouse_acceleration(const MouseAcceleration& value) override {
        return store(acceleration, value);
    }

    std::vector<std::string> limits() const override;

  private:
    template <typename T>
    static bool store(std::optional<T>& slot, const T& value) {
        if (!slot) return false;
        *slot = value;
        return true;
    }
};

}  // namespace kv::platform
