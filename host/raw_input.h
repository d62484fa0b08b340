// One event of raw keyboard or mouse input, from any device, as a macro recorder takes it:
// keys as virtual-key codes, mouse buttons and wheel steps, with the event's own time.
#pragma once

#include <chrono>
#include <cstdint>

namespace kv::host {

struct RawInput {
    enum class Kind { key, mouse_button, wheel };
    // Mouse buttons in the order of the raw input's button flags.
    enum Button { kLeft = 1, kRight = 2, kMiddle = 3, kBack = 4, kForward = 5 };

    Kind kind = Kind::key;
    bool down = false;
    uint8_t virtual_key = 0;  // key: Windows virtual-key code
    bool extended = false;    // key: the right-hand Ctrl or Alt, keypad Enter and the like
    int button = 0;           // mouse_button: Button
    int wheel_steps = 0;      // wheel: positive away from the user, negative towards
    std::chrono::microseconds time{0};  // when the device reported it, on a steady clock
};

}  // namespace kv::host
