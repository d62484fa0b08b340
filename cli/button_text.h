// A button's function as kestro-v writes and reads it, on the command line and in profile
// documents alike:
//   a catalogue name          "Left Click", "DPI Level Switch", ... (case and blanks are free)
//   key [MODS+]KEY            "key Ctrl+Shift+A", "key RAlt+F4", "key none" (no key chosen)
//   macro M [PLAY]            "macro 2", "macro 2 once", "macro 2 times 5", "macro 2 held",
//                             "macro 2 toggle"
//   disable, default          "Disable"; the button's own default function
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profiles/profile_rules.h"
#include "profiles/profile_store.h"

namespace kv::cli {

// What a button slot of a profile record holds. `param` and `repeat` are set only for the
// functions that use them; for the others the record keeps what it had, as the program does.
struct ButtonAssignment {
    int32_t function = 0;
    std::optional<int32_t> param;   // macro number, or VK | modifier flags << 8
    std::optional<int32_t> repeat;  // macro play mode: 1..99 times, 241 held, 242 toggle
};

using profiles::kPlayHeld;
using profiles::kPlayToggle;

// Parses a function for button slot 0..6. On failure returns nullopt with a message saying
// what is wrong. Macro numbers are not checked against any macro set here.
std::optional<ButtonAssignment> parse_button_function(std::string_view text, int slot,
                                                      std::string& error);

// "Ctrl+Shift+A", "RAlt+F4", "none" for a key parameter (VK in bits 0..7, flags in 8..15).
std::string key_combination_text(int32_t param);

// The text of slot 0..6 of a record, in the syntax above; "none" for code 0 and
// "unknown (code N)" for a code outside the catalogue.
std::string button_function_text(const profiles::ProfileRecord& record, int slot);

// The play mode text after "macro M": "once", "times K", "held", "toggle".
std::string play_mode_text(int32_t repeat);

// Every catalogue name that can be typed, for completion and help.
std::string catalogue_names();

}  // namespace kv::cli
