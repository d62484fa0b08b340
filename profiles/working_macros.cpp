/*
 * Copies macros between the store's working set and one profile record; an index out of range
 * leaves both untouched.
 */
#include "profiles/working_macros.h"

#include <algorithm>
#include <cstring>

namespace kv::profiles {

namespace {

// A count as stored, limited to the slots a record keeps.
int32_t kept(int32_t count) {
    // With ten slots, a stored 25 becomes 10 and -1 becomes 0.
    return std::clamp<int32_t>(count, 0, kProfileMacroSlots);
}

}  // namespace

void load_macros_from_profile(ProfileStore& store, int index) {
    if (!is_profile_index(index)) return;
    const ProfileRecord& r = store.profiles[index];
    // The record fills only the first ten slots, so without clearing, the previous profile's
    // macros would stay in the rest.
    std::memset(store.macro_set.macros, 0, sizeof store.macro_set.macros);
    std::memcpy(store.macro_set.macros, r.macros, sizeof r.macros);
    store.macro_set.macro_count = kept(r.macro_count);
}

void store_macros_into_profile(ProfileStore& store, int index) {
    if (!is_profile_index(index)) return;
    ProfileRecord& r = store.profiles[index];
    // The size is the record's, not the larger working set's.
    std::memcpy(r.macros, store.macro_set.macros, sizeof r.macros);
    r.macro_count = kept(store.macro_set.macro_count);
}

}  // namespace kv::profiles
