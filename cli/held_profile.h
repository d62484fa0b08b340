// What the mouse can hold of a profile. A profile goes to the mouse through the program's
// conversion and comes back through it; some values do not survive the trip (the mouse keeps
// one side of each modifier, pauses in 20 ms steps, lift-off in its own steps, 80 events of a
// macro, 19 characters of a surface name, no macro names). Before kestro-v writes, it runs the
// same trip against the virtual mouse model of the same sensor, in memory, and names every
// value that would come back changed.
#pragma once

#include <string>
#include <vector>

#include "profiles/profile_store.h"

namespace kv::cli {

struct HeldReport {
    std::vector<std::string> changed;  // "lift_off: 5 is held as 10"
    std::vector<std::string> notes;    // what is lost by design, e.g. macros no button plays
};

// Compares profile `index` of `store` (with the working macro set, which is what the
// conversion sends) with what a mouse of `sensor_type` would give back for it.
HeldReport held_report(const profiles::ProfileStore& store, int index, int sensor_type);

}  // namespace kv::cli
