/*
 * Applies macro edits to the data without touching any control. Edits of whole macros go through
 * the profile editor, while event edits write straight into the given record.
 */
#include "macros/macro_edits.h"

#include <cstring>

#include "profiles/fixed_text.h"
#include "profiles/macro_names.h"

namespace kv::macros {

std::string new_macro_name(const profiles::MacroSet& set, int slot) {
    return profiles::new_macro_name(set.macros, slot);
}

std::string rename_macro(profiles::ProfileEditor& editor, int profile, int slot,
                         std::string_view name) {
    if (!editor.rename_macro(profile, slot, name)) return {};
    return std::string(profiles::fixed_text(editor.record(profile).macros[slot].macro_name));
}

bool delete_macro(profiles::ProfileEditor& editor, int profile, int slot) {
    return editor.delete_macro(profile, slot).ok();
}

bool delete_event(profiles::MacroRecord& macro, int index) {
    const int n = profiles::valid_event_count(macro);
    if (index < 0 || index >= n) return false;
    // Removing the only event clears the whole array, so no bytes of it stay behind.
    if (n == 1) {
        std::memset(macro.events, 0, sizeof macro.events);
        macro.event_count = 0;
        return true;
    }
    // With 5 events and index 1, 5 - 1 - 1 = 3 events move down one place. The ranges overlap,
    // hence memmove.
    std::memmove(&macro.events[index], &macro.events[index + 1],
                 static_cast<size_t>(n - 1 - index) * sizeof(profiles::MacroEvent));
    macro.event_count = n - 1;
    return true;
}

bool set_delay(profiles::MacroRecord& macro, int index, std::string_view text) {
    if (index < 0 || index >= profiles::valid_event_count(macro)) return false;
    profiles::MacroEvent& event = macro.events[index];
    if (profiles::fixed_text(event.kind) != "t") return false;
    profiles::set_fixed_text(event.text, text);
    // A delay is recognised by its kind alone, so its action stays empty.
    std::memset(event.action, 0, sizeof event.action);
    return true;
}

}  // namespace kv::macros
