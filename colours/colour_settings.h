// Every change the colour page makes to the profiles, one function per setting, through the
// profile editor: a refused value leaves the profile as it was.
#pragma once

#include "colours/led_colour.h"
#include "profiles/profile_editor.h"

namespace kv::colours {

profiles::EditResult store_led_colour(profiles::ProfileEditor& editor, int profile,
                                      const LedColour& colour);
void store_led_on(profiles::ProfileEditor& editor, bool on);

// True when the two records differ in the LED colour or its choice.
bool colour_differs(const profiles::ProfileRecord& a, const profiles::ProfileRecord& b);

}  // namespace kv::colours
