// Linux input events (evdev) as raw input: keys become Windows virtual-key codes, the mouse's
// buttons and wheel become the raw input's buttons and wheel steps, and each event keeps its
// own time stamp. Pure functions, so scripted event streams test them.
#pragma once

#include <linux/input.h>

#include <optional>

#include "platform/raw_input.h"

namespace kv::platform {

struct VirtualKey {
    uint8_t code;
    bool extended;  // the right-hand Ctrl and Alt, keypad Enter and keypad '/', arrows and such
};

// The Windows virtual-key code of an evdev key code; nullopt for keys without one (media keys,
// for example). Left and right Shift, Ctrl and Alt give the one code raw input reports for both.
std::optional<VirtualKey> virtual_key_of(unsigned evdev_code);

// One evdev event as raw input; nullopt for everything a macro does not record: key repeats,
// synchronisation and motion, keys without a virtual-key code, buttons other than the five.
std::optional<RawInput> decode_input_event(const input_event& event);

}  // namespace kv::platform
