// ApplyColour: the colour of a profile goes to the mouse's copy of that profile at once,
// leaving everything else the mouse holds as it was.
#pragma once

#include "host/page_host.h"

namespace kv::colours {

// Writes the profile's `led_rgb` and `led_colour_choice` into the mouse's copy of profile
// `index` and makes it the active profile; then the profile pictures follow the copy.
void ApplyColour(host::PageHost& host, int index);

}  // namespace kv::colours
