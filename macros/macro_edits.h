// Changes the macro page's buttons make, on the data alone: names of new and renamed macros,
// deleting a macro (and what the buttons of its profile point at), deleting an event and
// changing a delay. Changes to a profile's macro list go through the profile editor.
#pragma once

#include <string>
#include <string_view>

#include "profiles/profile_editor.h"
#include "profiles/profile_store.h"

namespace kv::macros {

// "Macro_<n+1>" for slot n, with a star when one of the slots before it already has that name.
std::string new_macro_name(const profiles::MacroSet& set, int slot);

// Stores `name` as the name of macro `slot` of the profile's list, appending "*" (at most 15
// times) while another macro of the list has the same name. Returns the name as stored; an
// empty name clears the macro's name. Empty as well when the profile has no such macro.
std::string rename_macro(profiles::ProfileEditor& editor, int profile, int slot,
                         std::string_view name);

// Deletes macro `slot` (0-based) of the profile's list: the profile's buttons that play it fall
// back to their default function, those playing a later macro follow it one number down, and
// the later macros move up. Other profiles keep their own lists and buttons. False, changing
// nothing, when `slot` is not one of the profile's macros.
bool delete_macro(profiles::ProfileEditor& editor, int profile, int slot);

// Deletes event `index` of `macro`; the later events move up. False when there is no such event.
bool delete_event(profiles::MacroRecord& macro, int index);

// Replaces the text of delay event `index` with `text`. False when that event is not a delay.
bool set_delay(profiles::MacroRecord& macro, int index, std::string_view text);

}  // namespace kv::macros
