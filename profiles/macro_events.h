// Adding events to a macro: the storage half of the macro page's AddMacroEvent. The page adds
// the event list row; this decides whether and where an event is stored.
#pragma once

#include <optional>
#include <string_view>

#include "profiles/macro_record.h"

namespace kv::profiles {

// Row kinds of the event list and the event each one stores.
namespace row_kind {
inline constexpr int kDelay = 0;
inline constexpr int kKeyDown = 1;
inline constexpr int kKeyUp = 2;
inline constexpr int kMouseDown = 3;
inline constexpr int kMouseUp = 4;
inline constexpr int kWheelDownPress = 5;
inline constexpr int kWheelUpPress = 6;
inline constexpr int kWheelDownRelease = 133;
inline constexpr int kWheelUpRelease = 134;
}  // namespace row_kind

struct StoredForm {
    char kind;                // 'k', 'm' or 't'
    std::string_view action;  // "down", "up" or "" for a delay
};

// The stored form of a row kind; nullopt for kinds outside the table (they store nothing).
std::optional<StoredForm> stored_form(int row_kind);

enum class AddOutcome {
    stored,    // the event was stored; add the row
    row_only,  // nothing to store (no stored text, or a row kind outside the table); add the row
    nothing,   // neither event nor row: insert past the end, or the macro is full
};

// Stores an event built from `stored_text` and `row_kind` in `macro`. With `insert` and a
// macro holding n >= 1 events: position < n inserts there, position == n appends, position > n
// changes nothing. Without `insert`, or with an empty macro, the event is appended.
AddOutcome add_macro_event(MacroRecord& macro, std::optional<std::string_view> stored_text,
                           int row_kind, bool insert, int position);

}  // namespace kv::profiles
