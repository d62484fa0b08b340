// Changes to the working macro set that the page's buttons make, on the data alone: names of
// new and renamed macros, deleting a macro (and what buttons of every profile point at),
// deleting an event and changing a delay.
#pragma once

#include <string>
#include <string_view>

#include "profiles/profile_store.h"

namespace kv::macros {

// "Macro_<n+1>" for slot n, with a star when one of the slots before it already has that name.
std::string new_macro_name(const MacroSet& set, int slot);

// Stores `name` as the name of `slot`, appending "*" (at most 15 times) while another of the 15
// slots has the same name. Returns the name as stored; an empty name clears the slot's name.
std::string rename_macro(MacroSet& set, int slot, std::string_view name);

// Deletes macro `slot` (0-based): buttons of all five profiles that play it fall back to their
// default function, those playing a later macro follow it one number down, and the later slots
// move up. False, changing nothing, when `slot` is not one of the set's macros.
bool delete_macro(profiles::ProfileStore& store, int slot);

// Deletes event `index` of `macro`; the later events move up. False when there is no such event.
bool delete_event(MacroRecord& macro, int index);

// Replaces the text of delay event `index` with `text`. False when that event is not a delay.
bool set_delay(MacroRecord& macro, int index, std::string_view text);

}  // namespace kv::macros
