// Copying the working macro set to and from a profile record. A record keeps slots 0..9 and the
// set's count as it was, even when the set holds more than ten macros.
#pragma once

#include "profiles/profile_store.h"

namespace kv::profiles {

// Replaces the working set with the record's copy (slots 10..19 become empty).
void load_macros_from_profile(ProfileStore& store, int index);

// Replaces the record's copy with working slots 0..9 and the working count.
void store_macros_into_profile(ProfileStore& store, int index);

}  // namespace kv::profiles
