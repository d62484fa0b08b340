/*
 * Gives macros names that fit the record's fixed name field, and marks a clash with another macro
 * of the list by a star.
 */
#include "profiles/macro_names.h"

#include "profiles/fixed_text.h"

namespace kv::profiles {

namespace {

// An `except` of -1 matches no index, so that each entry before `end` is compared.
bool name_taken(std::span<const MacroRecord> list, size_t end, int except, std::string_view name) {
    for (size_t i = 0; i < end && i < list.size(); ++i)
        if (static_cast<int>(i) != except && fixed_text(list[i].macro_name) == name) return true;
    return false;
}

}  // namespace

std::string new_macro_name(std::span<const MacroRecord> list, int slot) {
    std::string name = "Macro_" + std::to_string(slot + 1);
    if (slot > 0 && name_taken(list, static_cast<size_t>(slot), -1, name)) name += '*';
    return name;
}

std::string unique_macro_name(std::span<const MacroRecord> list, int slot, std::string_view name) {
    char field[sizeof(MacroRecord::macro_name)];
    set_fixed_text(field, name);
    std::string stored(fixed_text(field));
    if (stored.empty()) return stored;
    // The comparison uses the name as the field holds it, after any cut. With "Fire" and "Fire*"
    // both taken, the result is "Fire**".
    for (int i = 0; i < kUsableMacros && name_taken(list, list.size(), slot, stored); ++i) {
        const std::string longer = stored + '*';
        set_fixed_text(field, longer);
        // A name that fills the field can grow no more; it stays as it is.
        if (fixed_text(field) == stored) break;
        stored = longer;
    }
    return stored;
}

}  // namespace kv::profiles
