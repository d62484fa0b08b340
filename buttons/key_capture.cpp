#include "buttons/key_capture.h"

#include "profiles/key_name_table.h"

namespace kv::buttons {

namespace {

constexpr int kVkShift = 0x10, kVkCtrl = 0x11, kVkAlt = 0x12, kVkLeftShift = 0xA0;

}  // namespace

// A second press of either side clears the modifier, so switching sides takes two presses.
void KeyCapture::toggle(uint8_t left, uint8_t right, bool right_side) {
    if (m_modifiers & (left | right))
        m_modifiers &= uint8_t(~(left | right));
    else
        m_modifiers |= right_side ? right : left;
}

KeyCapture::Outcome KeyCapture::key_down(int vk, bool extended, const KeyStates& states,
                                         host::ResultArea& result) {
    if (vk == kVkShift)
        toggle(modifier::kLeftShift, modifier::kRightShift, !(states[kVkLeftShift] & 0x80));
    if (vk == kVkCtrl) toggle(modifier::kLeftCtrl, modifier::kRightCtrl, extended);
    if (vk == kVkAlt) toggle(modifier::kLeftAlt, modifier::kRightAlt, extended);

    Outcome outcome;
    // A key without a virtual-key code (media keys and the like) is no key of the table.
    if (vk <= 0 || vk > 255) {
        result.key_index = host::kNoKeyChosen;
        outcome = {NameChange::cleared, {}};
    }
    for (int code = 0; code < 256; ++code) {
        const uint8_t state = states[size_t(code)];
        if (state != 0x80 && state != 0x81) continue;
        const KeyRecord* key = find_key_by_vk(uint8_t(code));
        if (!key) {
            result.key_index = host::kNoKeyChosen;
            outcome = {NameChange::cleared, {}};
            continue;
        }
        result.modifiers = m_modifiers;
        if (code == kVkShift || code == kVkAlt) continue;
        if (code == kVkCtrl) {
            result.usage_low = result.usage_high = result.zero = 0;
            continue;
        }
        result.vk = key->vk;
        result.key_index = uint16_t(key_index(key));
        result.usage_low = key->usage & 0xFF;
        result.usage_high = key->usage >> 8;
        result.zero = 0;
        outcome = {NameChange::shown, std::string(key_name(*key))};
    }
    return outcome;
}

}  // namespace kv::buttons
