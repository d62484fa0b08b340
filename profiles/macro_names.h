// Names of the macros of one list: a new macro is named after its number, and no two macros of
// a list share a name.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "profiles/macro_record.h"

namespace kv::profiles {

// "Macro_<slot+1>", with a star when one of the macros before `slot` already has that name.
std::string new_macro_name(std::span<const MacroRecord> list, int slot);

// `name` as the name field of macro `slot` holds it, with "*" appended (at most
// kUsableMacros times, and only while the field has room) while another macro of
// `list` has the same name. An empty name stays empty.
std::string unique_macro_name(std::span<const MacroRecord> list, int slot, std::string_view name);

}  // namespace kv::profiles
