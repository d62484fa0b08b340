#include "profiles/working_macros.h"

#include <cstring>

namespace kv::profiles {

void load_macros_from_profile(ProfileStore& store, int index) {
    if (!is_profile_index(index)) return;
    const ProfileRecord& r = store.profiles[index];
    std::memset(store.macro_set.macros, 0, sizeof store.macro_set.macros);
    std::memcpy(store.macro_set.macros, r.macros, sizeof r.macros);
    store.macro_set.macro_count = r.macro_count;
}

void store_macros_into_profile(ProfileStore& store, int index) {
    if (!is_profile_index(index)) return;
    ProfileRecord& r = store.profiles[index];
    std::memcpy(r.macros, store.macro_set.macros, sizeof r.macros);
    r.macro_count = store.macro_set.macro_count;
}

}  // namespace kv::profiles
