// Macros as the program keeps them: text events, one macro, and the working set of 20 slots.
// The records are byte-exact: the working set is also the macro file, and profile records and
// profile files carry copies of the slots.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kv::profiles {

inline constexpr int32_t kMaxEvents = 256;
inline constexpr int32_t kMacroSlots = 20;
inline constexpr int32_t kUsableMacros = 15;  // macro numbers 1..15; slots 15..19 stay zero

#pragma pack(push, 1)
struct MacroEvent {
    char kind[100];    // "k" key, "m" mouse, "t" delay
    char text[200];    // key name, mouse button name, or delay seconds as "%d.%d%d%d"
    char action[100];  // "down" or "up"; empty for a delay
};

struct MacroRecord {
    int32_t macro_id;  // number given when the set is rebuilt from the mouse; 0 if made here
    char macro_name[256];
    int32_t event_count;  // valid events; entries after them are zero or stale
    MacroEvent events[kMaxEvents];
};

struct MacroSet {
    int32_t macro_count;  // as stored; read it through usable_macro_count()
    MacroRecord macros[kMacroSlots];
};
#pragma pack(pop)

static_assert(sizeof(MacroEvent) == 400);
static_assert(offsetof(MacroEvent, text) == 100);
static_assert(offsetof(MacroEvent, action) == 300);
static_assert(sizeof(MacroRecord) == 102'664);
static_assert(offsetof(MacroRecord, macro_name) == 4);
static_assert(offsetof(MacroRecord, event_count) == 260);
static_assert(offsetof(MacroRecord, events) == 264);
static_assert(sizeof(MacroSet) == 2'053'284);
static_assert(offsetof(MacroSet, macros) == 4);

// Counts come from files and the mouse and are taken as stored; every loop over slots or events
// goes through these so that no count can reach outside the records.
// (Counts are copied out first: packed fields must not bind to references.)
inline int usable_macro_count(const MacroSet& set) {
    const int32_t count = set.macro_count;
    return std::clamp<int32_t>(count, 0, kUsableMacros);
}

inline int valid_event_count(const MacroRecord& macro) {
    const int32_t count = macro.event_count;
    return std::clamp<int32_t>(count, 0, kMaxEvents);
}

}  // namespace kv::profiles
