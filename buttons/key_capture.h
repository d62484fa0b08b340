// What the single-key popup makes of the keys pressed in it: Shift, Ctrl and Alt toggle their
// flag (one side at a time), and any other key pressed is the key chosen, when the key table
// has it. The keys held meanwhile play no part: the choice is the key pressed.
#pragma once

#include <cstdint>
#include <string>

#include "profiles/key_name_table.h"

namespace kv::buttons {

// The popup's answer on OK.
struct KeyChoice {
    const profiles::KeyRecord* key = nullptr;  // null: no key of the table chosen
    uint8_t vk = 0;                            // the key's virtual-key code; 0 with no key
    uint8_t modifiers = 0;                     // modifier:: flags, at most one side of each
};

class KeyCapture {
  public:
    enum class NameChange { none, shown, cleared };
    struct Outcome {
        NameChange name = NameChange::none;
        std::string text;  // shown: the key's name as stored, blanks included
    };

    // A key went down: `vk` with the extended-key bit. `left_shift_down` tells which Shift it
    // was (the code is the same for both).
    Outcome key_down(int vk, bool extended, bool left_shift_down);

    uint8_t modifiers() const { return m_modifiers; }
    KeyChoice choice() const;

  private:
    void toggle(uint8_t left, uint8_t right, bool right_side);
    uint8_t m_modifiers = 0;
    const profiles::KeyRecord* m_key = nullptr;
};

// Where a key pressed in the popup goes. The popup opens capturing: the first key of the table
// pressed is the key chosen (Enter, Esc and Tab as any other), and the keyboard moves on to OK.
// From there the dialog's keys work the popup as in any dialog: Enter and Space press the button
// that has the keyboard, Esc cancels, Tab and Shift+Tab move on; Space or Enter on the name field
// (or a click on it) captures again. Every other key is chosen in place of the first and Ctrl and
// Alt still toggle, as while capturing. A key still repeating from the capture does nothing:
// holding Esc chooses Esc, it does not cancel what was chosen.
enum class KeyRoute { capture, to_controls, cancel, capture_again, ignore };
KeyRoute route_key(bool capturing, int vk, bool auto_repeat, bool on_field);

}  // namespace kv::buttons
