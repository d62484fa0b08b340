// The system's pointer settings in Windows terms: double-click time in milliseconds, wheel
// scroll lines, mouse speed 1..20 and the acceleration triple (two thresholds, acceleration).
// Backends only read and write these values; the profile levels are computed in profiles/.
//
// A backend that cannot read a setting returns nullopt; one that cannot apply a setting
// returns false from the setter. Nothing is pretended: limits() lists what the backend cannot
// do on this system, in words for the user.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::platform {

struct MouseAcceleration {
    int threshold1 = 0;
    int threshold2 = 0;
    int acceleration = 0;  // 0 = off

    bool operator==(const MouseAcceleration&) const = default;
};

class PointerSettings {
  public:
    virtual ~PointerSettings() = default;

    virtual std::optional<int> double_click_time_ms() const = 0;
    virtual std::optional<int> wheel_scroll_lines() const = 0;
    virtual std::optional<int> mouse_speed() const = 0;
    virtual std::optional<MouseAcceleration> mouse_acceleration() const = 0;

    virtual bool set_double_click_time_ms(int ms) = 0;
    virtual bool set_wheel_scroll_lines(int lines) = 0;
    virtual bool set_mouse_speed(int speed) = 0;
    virtual bool set_mouse_acceleration(const MouseAcceleration& value) = 0;

    virtual std::vector<std::string> limits() const = 0;
};

// The backend for the desktop the program runs on (GSettings on Linux desktops that have the
// mouse keys). Never null: without a desktop it is a backend that can do nothing and says so.
std::unique_ptr<PointerSettings> make_desktop_pointer_settings();
// The shared library that backend opens when the settings are first used.
inline constexpr const char* kDesktopSettingsLibrary = "libgio-2.0.so.0";

}  // namespace kv::platform
