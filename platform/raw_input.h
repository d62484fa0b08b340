// Raw keyboard and mouse input from every device, as a macro recorder takes it, and the
// source that delivers it. Keys arrive as Windows virtual-key codes, mouse buttons and wheel
// steps as the raw input's button flags name them, each with the device's own time stamp.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace kv::platform {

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

// Where raw input comes from while a macro is being recorded. Input is delivered on the thread
// that started the source, from its event loop, and goes to the sink only: a source keeps no
// copy and writes nothing anywhere.
class RawInputSource {
  public:
    using Sink = std::function<void(const RawInput&)>;

    virtual ~RawInputSource() = default;
    // Starts delivering. False, with a sentence for the user in `why`, when no keyboard or mouse
    // can be read (then nothing is delivered).
    virtual bool start(Sink sink, std::string& why) = 0;
    // Stops delivering and lets go of every device.
    virtual void stop() = 0;
};

}  // namespace kv::platform
