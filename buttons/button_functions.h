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
inline constexpr int kFirstMacro = profiles::kFirstMacroCommand;  // 2041 + macro index
inline constexpr int kLastMacro = 2055;
}  // namespace command

// The slot being assigned, as the page keeps it: anything outside the seven buttons means slot 0.
inline int assignable_slot(int current_button) {
    return current_button >= 0 && current_button < int(profiles::kMouseButtons) ? current_button
                                                                                : 0;
}

// True when `command_id` would take "Left Click" from the last of the seven buttons that has it.
// Only choices of a function (2010..2055) are judged; choosing "Left Click" is always allowed.
bool loses_last_left_click(const profiles::ProfileRecord& record, int slot, int command_id);

// What choosing a menu command does to a slot. The page stores it: nothing here writes.
struct Assignment {
    enum class Kind {
        ignore,           // not a function (or no such macro): nothing changes
        refuse,           // the left-button rule keeps the slot as it is: warn
        open_single_key,  // ask for the key; the popup's answer stores it
        store,            // store `code` (and a macro's number); `text` shows it
    };
    Kind kind = Kind::ignore;
    int32_t code = 0;      // store: the function code
    std::string text;      // store: the button's new text (UTF-8)
    int macro_number = 0;  // store a macro: 1..15, the slot's parameter, whose play options follow
};

// What `command_id` (2010..2055) does to `slot` of `record`. Macro entries name macros of the
// working set `macros`; texts are in `language`.
Assignment apply_function_command(const profiles::ProfileRecord& record,
                                  const profiles::MacroSet& macros, int slot, int command_id,
                                  uint8_t language);

// The text of a slot's button box for what the record holds; nullopt leaves the box as it is
// (no catalogue row for the code, or a macro with no macros).
std::optional<std::string> button_text(const profiles::ProfileRecord& record,
                                       const profiles::MacroSet& macros, int slot,
                                       uint8_t language);

// The parameter of a single key: code 16 keeps `vk | modifiers << 8`.
inline int32_t single_key_param(uint8_t vk, uint8_t modifiers) {
    return int32_t(vk) | int32_t(modifiers) << 8;
}

// The text of a button set to a single key with that parameter: the modifiers, then the key, as
// " Ctrl+Shift+A " followed by the language's word for a key; "Unknown Key" when the key is not
// in the key table. Either side of a modifier shows as the modifier: the mouse sends one.
std::string single_key_text(int32_t param, uint8_t language);

// The name of macro `index` of the working set (UTF-8, bounded by its field).
std::string macro_name(const profiles::MacroSet& macros, int index);

inline constexpr const char* kUnknownKeyText = "Unknown Key";

}  // namespace kv::buttons
