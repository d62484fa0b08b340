/*
 * Turns one input_event at a time into a RawInput and keeps no state between calls.
 * decode_input_event handles the wheel first, then looks up presses and releases in the button
 * table and, if that has no match, in the key table through virtual_key_of. An event that matches
 * nowhere gives nullopt, so supporting another key or button means adding a row to its table.
 */
#include "platform/linux/evdev_decoder.h"

#include <utility>

namespace kv::platform {

namespace {

// clang-format off
constexpr std::pair<unsigned, VirtualKey> kKeys[] = {
    {KEY_BACKSPACE, {0x08, false}}, {KEY_TAB, {0x09, false}},  {KEY_ENTER, {0x0D, false}},
    {KEY_KPENTER,   {0x0D, true}},
    {KEY_LEFTSHIFT, {0x10, false}}, {KEY_RIGHTSHIFT, {0x10, false}},
    {KEY_LEFTCTRL,  {0x11, false}}, {KEY_RIGHTCTRL,  {0x11, true}},
    {KEY_LEFTALT,   {0x12, false}}, {KEY_RIGHTALT,   {0x12, true}},
    {KEY_PAUSE,     {0x13, false}}, {KEY_CAPSLOCK,   {0x14, false}}, {KEY_ESC, {0x1B, false}},
    {KEY_SPACE,     {0x20, false}},
    {KEY_PAGEUP,    {0x21, true}},  {KEY_PAGEDOWN,   {0x22, true}},
    {KEY_END,       {0x23, true}},  {KEY_HOME,       {0x24, true}},
    {KEY_LEFT,      {0x25, true}},  {KEY_UP,         {0x26, true}},
    {KEY_RIGHT,     {0x27, true}},  {KEY_DOWN,       {0x28, true}},
    {KEY_SELECT,    {0x29, false}}, {KEY_SYSRQ,      {0x2C, true}},
    {KEY_INSERT,    {0x2D, true}},  {KEY_DELETE,     {0x2E, true}},  {KEY_HELP, {0x2F, false}},
    {KEY_0, {0x30, false}}, {KEY_1, {0x31, false}}, {KEY_2, {0x32, false}}, {KEY_3, {0x33, false}},
    {KEY_4, {0x34, false}}, {KEY_5, {0x35, false}}, {KEY_6, {0x36, false}}, {KEY_7, {0x37, false}},
    {KEY_8, {0x38, false}}, {KEY_9, {0x39, false}},
    {KEY_A, {0x41, false}}, {KEY_B, {0x42, false}}, {KEY_C, {0x43, false}}, {KEY_D, {0x44, false}},
    {KEY_E, {0x45, false}}, {KEY_F, {0x46, false}}, {KEY_G, {0x47, false}}, {KEY_H, {0x48, false}},
    {KEY_I, {0x49, false}}, {KEY_J, {0x4A, false}}, {KEY_K, {0x4B, false}}, {KEY_L, {0x4C, false}},
    {KEY_M, {0x4D, false}}, {KEY_N, {0x4E, false}}, {KEY_O, {0x4F, false}}, {KEY_P, {0x50, false}},
    {KEY_Q, {0x51, false}}, {KEY_R, {0x52, false}}, {KEY_S, {0x53, false}}, {KEY_T, {0x54, false}},
    {KEY_U, {0x55, false}}, {KEY_V, {0x56, false}}, {KEY_W, {0x57, false}}, {KEY_X, {0x58, false}},
    {KEY_Y, {0x59, false}}, {KEY_Z, {0x5A, false}},
    {KEY_LEFTMETA,  {0x5B, true}},  {KEY_RIGHTMETA,  {0x5C, true}},  {KEY_COMPOSE, {0x5D, true}},
    {KEY_KP0, {0x60, false}}, {KEY_KP1, {0x61, false}}, {KEY_KP2, {0x62, false}},
    {KEY_KP3, {0x63, false}}, {KEY_KP4, {0x64, false}}, {KEY_KP5, {0x65, false}},
    {KEY_KP6, {0x66, false}}, {KEY_KP7, {0x67, false}}, {KEY_KP8, {0x68, false}},
    {KEY_KP9, {0x69, false}},
    {KEY_KPASTERISK, {0x6A, false}}, {KEY_KPPLUS,  {0x6B, false}}, {KEY_KPCOMMA, {0x6C, false}},
    {KEY_KPMINUS,    {0x6D, false}}, {KEY_KPDOT,   {0x6E, false}}, {KEY_KPSLASH, {0x6F, true}},
    {KEY_F1,  {0x70, false}}, {KEY_F2,  {0x71, false}}, {KEY_F3,  {0x72, false}},
    {KEY_F4,  {0x73, false}}, {KEY_F5,  {0x74, false}}, {KEY_F6,  {0x75, false}},
    {KEY_F7,  {0x76, false}}, {KEY_F8,  {0x77, false}}, {KEY_F9,  {0x78, false}},
    {KEY_F10, {0x79, false}}, {KEY_F11, {0x7A, false}}, {KEY_F12, {0x7B, false}},
    {KEY_NUMLOCK, {0x90, true}}, {KEY_SCROLLLOCK, {0x91, false}},
    {KEY_GRAVE,      {0xC0, false}}, {KEY_LEFTBRACE, {0xDB, false}}, {KEY_RIGHTBRACE, {0xDD, false}},
    {KEY_BACKSLASH,  {0xDC, false}}, {KEY_MINUS,     {0xBD, false}}, {KEY_EQUAL,      {0xBB, false}},
    {KEY_APOSTROPHE, {0xDE, false}}, {KEY_SEMICOLON, {0xBA, false}}, {KEY_SLASH,      {0xBF, false}},
    {KEY_DOT,        {0xBE, false}}, {KEY_COMMA,     {0xBC, false}},
};

// Mouse buttons arrive as EV_KEY events just like keys, which is why a second table is needed to
// tell them apart. BTN_ codes not listed here are not in kKeys either and so are dropped.
constexpr std::pair<unsigned, int> kButtons[] = {
    {BTN_LEFT,  RawInput::kLeft},
    {BTN_RIGHT, RawInput::kRight},
    {BTN_MIDDLE, RawInput::kMiddle},
    {BTN_SIDE,  RawInput::kBack},
    {BTN_EXTRA, RawInput::kForward},
};
// clang-format on

std::chrono::microseconds time_of(const input_event& event) {
    // The sum is exact, since seconds convert to microseconds without loss: 2 s and 500 us give
    // 2000500 us. Which clock this counts on is decided where the device is opened, not here.
    return std::chrono::seconds(event.input_event_sec) +
           std::chrono::microseconds(event.input_event_usec);
}

}  // namespace

// The rows are not sorted by evdev code, so the scan is linear and an unknown code runs to the
// end. The two Shift keys share {0x10, false} and cannot be told apart afterwards, while the right
// Ctrl and Alt differ from the left ones by `extended`.
std::optional<VirtualKey> virtual_key_of(unsigned evdev_code) {
    for (const auto& [code, key] : kKeys)
        if (code == evdev_code) return key;
    return std::nullopt;
}

std::optional<RawInput> decode_input_event(const input_event& event) {
    RawInput input;
    input.time = time_of(event);
    // A wheel event of value 0 falls through to the next test, which drops it because its type is
    // not EV_KEY. High-resolution wheel events have a code of their own and are dropped the same
    // way, so a notch that the kernel reports in both forms counts once.
    if (event.type == EV_REL && event.code == REL_WHEEL && event.value != 0) {
        input.kind = RawInput::Kind::wheel;
        input.wheel_steps = event.value;  // evdev counts away from the user as positive, too
        return input;
    }
    // 2 is the kernel's key repeat: a held key is one press in a macro.
    if (event.type != EV_KEY || (event.value != 0 && event.value != 1)) return std::nullopt;
    // The value is 1 for a press or 0 for a release by now. It is set before the lookups because
    // buttons and keys both need it.
    input.down = event.value == 1;
    for (const auto& [code, button] : kButtons) {
        if (code == event.code) {
            input.kind = RawInput::Kind::mouse_button;
            input.button = button;
            return input;
        }
    }
    const std::optional<VirtualKey> key = virtual_key_of(event.code);
    if (!key) return std::nullopt;
    // A press of the right Ctrl ends here as kind key with down true, virtual_key 0x11 and
    // extended true; its release differs only in down and time.
    input.kind = RawInput::Kind::key;
    input.virtual_key = key->code;
    input.extended = key->extended;
    return input;
}

}  // namespace kv::platform
