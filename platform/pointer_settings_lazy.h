// Pointer settings whose backend is made the first time a setting is read or written. The
// desktop backend connects to the desktop's settings store, which the program needs only once
// a profile is shown, long after its window is on the screen.
#pragma once

#include <functional>

#include "platform/pointer_settings.h"

namespace kv::platform {

class LazyPointerSettings : public PointerSettings {
  public:
    using Factory = std::function<std::unique_ptr<PointerSettings>()>;
    explicit LazyPointerSettings(Factory make) : m_make(std::move(make)) {}

    std::optional<int> double_click_time_ms() const override {
        return backend().double_click_time_ms();
    }
    std::optional<int> wheel_scroll_lines() const override {
        return backend().wheel_scroll_lines();
    }
    std::optional<int> mouse_speed() const override { return backend().mouse_speed(); }
    std::optional<MouseAcceleration> mouse_acceleration() const override {
        return backend().mouse_acceleration();
    }

    bool set_double_click_time_ms(int ms) override {
        return backend().set_double_click_time_ms(ms);
    }
    bool set_wheel_scroll_lines(int lines) override {
        return backend().set_wheel_scroll_lines(lines);
    }
    bool set_mouse_speed(int speed) override { return backend().set_mouse_speed(speed); }
    bool set_mouse_acceleration(const MouseAcceleration& value) override {
        return backend().set_mouse_acceleration(value);
    }

    std::vector<std::string> limits() const override { return backend().limits(); }

  private:
    PointerSettings& backend() const {
        if (!m_backend) m_backend = m_make();
        return *m_backend;
    }

    Factory m_make;
    mutable std::unique_ptr<PointerSettings> m_backend;
};

}  // namespace kv::platform
