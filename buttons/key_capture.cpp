#include "buttons/key_capture.h"

namespace kv::buttons {

namespace modifier = profiles::modifier;

namespace {

constexpr int kVkShift = 0x10, kVkCtrl = 0x11, kVkAlt = 0x12;
constexpr int kVkTab = 0x09, kVkReturn = 0x0D, kVkEscape = 0x1B, kVkSpace = 0x20;

}  // namespace

// A second press of either side clears the modifier, so switching sides takes two presses.
void KeyCapture::toggle(uint8_t left, uint8_t right, bool right_side) {
    if (m_modifiers & (left | right))
        m_modifiers &= uint8_t(~(left | right));
    else
        m_modifiers |= right_side ? right : left;
}

KeyCapture::Outcome KeyCapture::key_down(int vk, bool extended, bool left_shift_down) {
    switch (vk) {
        case kVkShift:
            toggle(modifier::kLeftShift, modifier::kRightShift, !left_shift_down);
            return {};
        case kVkCtrl:
            toggle(modifier::kLeftCtrl, modifier::kRightCtrl, extended);
            return {};
        case kVkAlt:
            toggle(modifier::kLeftAlt, modifier::kRightAlt, extended);
            return {};
        default:
            break;
    }
    // A key without a virtual-key code (media keys and the like) is no key of the table.
    m_key = vk > 0 && vk <= 255 ? profiles::find_pressed_key(uint8_t(vk), extended) : nullptr;
    if (!m_key) return {NameChange::cleared, {}};
    return {NameChange::shown, std::string(profiles::key_name(*m_key))};
}

KeyChoice KeyCapture::choice() const {
    return {m_key, m_key ? m_key->vk : uint8_t(0), m_modifiers};
}

KeyRoute route_key(bool capturing, int vk, bool auto_repeat, bool on_field) {
    if (capturing) return KeyRoute::capture;
    if (auto_repeat) return KeyRoute::ignore;
    if (vk == kVkEscape) return KeyRoute::cancel;
    if (on_field && (vk == kVkSpace || vk == kVkReturn)) return KeyRoute::capture_again;
    // The dialog's own keys; Shift is the one of Shift+Tab.
    if (vk == kVkTab || vk == kVkReturn || vk == kVkSpace || vk == kVkShift)
        return KeyRoute::to_controls;
    return KeyRoute::capture;
}

}  // namespace kv::buttons
