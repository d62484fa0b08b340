// Every change the colour page makes to the profiles, one function per setting.
#pragma once

#include "colours/led_colour.h"
#include "profiles/profile_store.h"

namespace kv::colours {

void store_led_colour(profiles::ProfileStore& store, int profile, const LedColour& colour);
void store_led_on(profiles::ProfileStore& store, bool on);

}  // namespace kv::colours
