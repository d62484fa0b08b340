// The rules of assigning functions to the mouse's buttons, over a profile record: which menu
// command stores what, the rule that keeps one button on "Left Click", and the text a button box
// shows for its function. No controls here: the main control page applies the outcomes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "profiles/function_catalogue.h"
#include "profiles/profile_store.h"

namespace kv::buttons {

// Command ids of the function menu.
namespace command {
inline constexpr int kMenuClosed = 1999;
inline constexpr int kMouseFunctionMenu = 2000;
inline constexpr int kGameFunctionMenu = 2001;
inline constexpr int kMacroMenu = 2002;
inline constexpr int kLeftClick = 2010;
inline constexpr int kSingleKey = 2030;
inline constexpr int kDefault = 2032;
inline constexpr int kFirstMacro = kFirstMacroCommand;  // 2041 + macro index
inline constexpr int kLastMacro = 2055;
}  // namespace command

// The slot being assigned, as the page keeps it: anything outside the seven buttons means slot 0.
inline int assignable_slot(int current_button) {
    return current_button >= 0 && current_button < int(kMouseButtons) ? current_button : 0;
}

// True when `command_id` would take "Left Click" from the last of the seven buttons that has it.
// Only choices of a function (2010..2055) are judged; choosing "Left Click" is always allowed.
bool loses_last_left_click(const profiles::ProfileRecord& record, int slot, int command_id);

// What choosing a menu command does to a slot.
struct Assignment {
    enum class Kind {
        ignore,           // not a function (or no such macro): nothing changes
        refuse,           // the left-button rule keeps the slot as it is: warn
        open_single_key,  // ask for the key; the popup's answer stores it
        stored,           // function (and for a macro its number) stored; `text` shows it
    };
    Kind kind = Kind::ignore;
    std::string text;      // stored: the button's new text (UTF-8)
    int macro_number = 0;  // stored macro: 1..15, whose play options follow
};

// Applies `command_id` (2010..2055) to `slot` of `record`. Macro entries name macros of the
// working set `macros`; texts are in `language`.
Assignment apply_function_command(profiles::ProfileRecord& record, const macros::MacroSet& macros,
                                  int slot, int command_id, uint8_t language);

// The text of a slot's button box for what the record holds; nullopt leaves the box as it is
// (no catalogue row for the code, no macros, or slot 3's fixed text).
std::optional<std::string> button_text(const profiles::ProfileRecord& record,
                                       const macros::MacroSet& macros, int slot, uint8_t language);

// Stores the single key chosen in the key popup: code 16 with `vk | modifiers << 8`. Returns the
// button's text, "Unknown Key" when no key of the table was chosen.
std::string store_single_key(profiles::ProfileRecord& record, int slot, uint8_t vk,
                             uint8_t modifiers);

// The name of macro `index` of the working set (UTF-8, bounded by its field).
std::string macro_name(const macros::MacroSet& macros, int index);

inline constexpr const char* kUnknownKeyText = "Unknown Key";

}  // namespace kv::buttons
