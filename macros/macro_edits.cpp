#include "macros/macro_edits.h"

#include <cstring>

#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"

namespace kv::macros {

namespace {

bool name_taken(const MacroSet& set, int first, int last, int except, std::string_view name) {
    for (int i = first; i < last; ++i)
        if (i != except && fixed_text(set.macros[i].macro_name) == name) return true;
    return false;
}

}  // namespace

std::string new_macro_name(const MacroSet& set, int slot) {
    std::string name = "Macro_" + std::to_string(slot + 1);
    if (name_taken(set, 0, slot, -1, name)) name += '*';
    return name;
}

std::string rename_macro(MacroSet& set, int slot, std::string_view name) {
    MacroRecord& macro = set.macros[slot];
    set_fixed_text(macro.macro_name, name);
    if (name.empty()) return {};
    std::string stored(fixed_text(macro.macro_name));
    for (int i = 0; i < kUsableMacros && name_taken(set, 0, kUsableMacros, slot, stored); ++i) {
        const std::string longer = stored + '*';
        set_fixed_text(macro.macro_name, longer);
        // A name that fills the field can grow no more; it stays as it is.
        if (fixed_text(macro.macro_name) == stored) break;
        stored = longer;
    }
    return std::string(fixed_text(macro.macro_name));
}

bool delete_macro(profiles::ProfileStore& store, int slot) {
    MacroSet& set = store.macro_set;
    const int count = usable_macro_count(set);
    if (slot < 0 || slot >= count) return false;

    const int number = slot + 1;
    for (profiles::ProfileRecord& profile : store.profiles) {
        for (size_t b = 0; b < buttons::kMouseButtons; ++b) {
            if (profile.button_function[b] != buttons::function::kMacro) continue;
            const int32_t played = profile.button_param[b];
            if (played > number) {
                profile.button_param[b] = played - 1;
            } else if (played == number) {
                profile.button_function[b] = buttons::DefaultFunctions[b];
                profile.button_param[b] = 0;
            }
        }
    }

    if (count == 1) {
        std::memset(set.macros, 0, sizeof set.macros);
        set.macro_count = 0;
        return true;
    }
    std::memmove(&set.macros[slot], &set.macros[slot + 1],
                 static_cast<size_t>(kUsableMacros - slot) * sizeof(MacroRecord));
    set.macro_count = count - 1;
    return true;
}

bool delete_event(MacroRecord& macro, int index) {
    const int n = valid_event_count(macro);
    if (index < 0 || index >= n) return false;
    if (n == 1) {
        std::memset(macro.events, 0, sizeof macro.events);
        macro.event_count = 0;
        return true;
    }
    std::memmove(&macro.events[index], &macro.events[index + 1],
                 static_cast<size_t>(n - 1 - index) * sizeof(MacroEvent));
    macro.event_count = n - 1;
    return true;
}

bool set_delay(MacroRecord& macro, int index, std::string_view text) {
    if (index < 0 || index >= valid_event_count(macro)) return false;
    MacroEvent& event = macro.events[index];
    if (fixed_text(event.kind) != "t") return false;
    set_fixed_text(event.text, text);
    std::memset(event.action, 0, sizeof event.action);
    return true;
}

}  // namespace kv::macros
