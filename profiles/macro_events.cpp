/*
 * Turns a row of the event list into a stored text event and makes room for it in the macro's
 * event array. The row kind is looked up in a table first; the record changes only when that kind
 * is found, a text is given and the position and room allow it.
 */
#include "profiles/macro_events.h"

#include <array>
#include <cstring>
#include <utility>

#include "profiles/fixed_text.h"

namespace kv::profiles {

std::optional<StoredForm> stored_form(int kind) {
    // clang-format off
    static constexpr std::array<std::pair<int, StoredForm>, 9> kForms = {{
        {row_kind::kDelay,             {'t', ""}},
        {row_kind::kKeyDown,           {'k', "down"}},
        {row_kind::kKeyUp,             {'k', "up"}},
        {row_kind::kMouseDown,         {'m', "down"}},
        {row_kind::kMouseUp,           {'m', "up"}},
        {row_kind::kWheelDownPress,    {'m', "down"}},
        {row_kind::kWheelUpPress,      {'m', "down"}},
        {row_kind::kWheelDownRelease,  {'m', "up"}},
        {row_kind::kWheelUpRelease,    {'m', "up"}},
    }};
    // clang-format on
    for (const auto& [k, form] : kForms)
        if (k == kind) return form;
    return std::nullopt;
}

AddOutcome add_macro_event(MacroRecord& macro, std::optional<std::string_view> stored_text,
                           int row_kind, bool insert, int position) {
    const std::optional<StoredForm> form = stored_form(row_kind);
    if (!stored_text || !form) return AddOutcome::row_only;

    const int n = valid_event_count(macro);
    int at = n;
    if (insert && n >= 1) {
        if (position < 0 || position > n) return AddOutcome::nothing;
        at = position;
    }
    // A full macro takes no more events: the record has room for kMaxEvents only.
    if (n >= kMaxEvents) return AddOutcome::nothing;

    // With n = 5 and position 2, events 2 to 4 move to 3 to 5; an append moves nothing. The ranges
    // overlap, hence memmove, and n below kMaxEvents keeps the move inside the array.
    std::memmove(&macro.events[at + 1], &macro.events[at],
                 static_cast<size_t>(n - at) * sizeof(MacroEvent));
    MacroEvent& event = macro.events[at];
    // The slot still holds the moved event or stale bytes, so it is cleared before its fields are
    // set.
    std::memset(&event, 0, sizeof event);
    event.kind[0] = form->kind;
    set_fixed_text(event.text, *stored_text);
    set_fixed_text(event.action, form->action);
    macro.event_count = n + 1;
    return AddOutcome::stored;
}

}  // namespace kv::profiles
