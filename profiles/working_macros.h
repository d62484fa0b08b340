// Copying the working macro set to and from a profile record. A record keeps slots 0..9, and
// its count says how many of them are the profile's macros: never more than it keeps.
#pragma once

#include "profiles/profile_store.h"

namespace kv::profiles {

// Replaces the working set with the record's list (slots 10..19 become empty).
void load_macros_from_profile(ProfileStore& store, int index);

// Replaces the record's list with working slots 0..9, counting at most those ten.
void store_macros_into_profile(ProfileStore& store, int index);

}  // namespace kv::profiles
