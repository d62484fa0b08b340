#include "colours/colour_settings.h"

namespace kv::colours {

void store_led_colour(profiles::ProfileStore& store, int profile, const LedColour& colour) {
    if (profile < 0 || profile >= profiles::kProfileCount) return;
    profiles::ProfileRecord& record = store.profiles[profile];
    record.led_rgb[0] = colour.rgb.r;
    record.led_rgb[1] = colour.rgb.g;
    record.led_rgb[2] = colour.rgb.b;
    record.led_colour_choice = colour.choice;
}

void store_led_on(profiles::ProfileStore& store, bool on) {
    store.led_on = on ? 1 : 0;
}

}  // namespace kv::colours
