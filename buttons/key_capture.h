// What the single-key popup makes of the keys pressed in it: Shift, Ctrl and Alt toggle their
// flag (one side at a time), and every key down is looked up in the key table, the last one in
// code order deciding. The result goes to the result area the main window reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "host/result_area.h"

namespace kv::buttons {

// 0x80 for each virtual-key code that is down now.
using KeyStates = std::array<uint8_t, 256>;

class KeyCapture {
  public:
    enum class NameChange { none, shown, cleared };
    struct Outcome {
        NameChange name = NameChange::none;
        std::string text;  // shown: the key's name as stored, blanks included
    };

    // A key went down: `vk` with the extended-key bit; `states` includes it.
    Outcome key_down(int vk, bool extended, const KeyStates& states, host::ResultArea& result);

    uint8_t modifiers() const { return m_modifiers; }

  private:
    void toggle(uint8_t left, uint8_t right, bool right_side);
    uint8_t m_modifiers = 0;
};

}  // namespace kv::buttons
