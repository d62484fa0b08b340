/*
 * Passes the page's colour settings to the profile editor and compares two records' colours.
 */
#include "colours/colour_settings.h"

#include <cstring>

namespace kv::colours {

profiles::EditResult store_led_colour(profiles::ProfileEditor& editor, int profile,
                                      const LedColour& colour) {
    return editor.set_led_colour(profile, colour.choice,
                                 {colour.rgb.r, colour.rgb.g, colour.rgb.b});
}

void store_led_on(profiles::ProfileEditor& editor, bool on) {
    editor.set_led_on(on);
}

// The same red, green and blue still count as different when one came from a swatch and the other
// was custom.
bool colour_differs(const profiles::ProfileRecord& a, const profiles::ProfileRecord& b) {
    return a.led_colour_choice != b.led_colour_choice ||
           std::memcmp(a.led_rgb, b.led_rgb, sizeof a.led_rgb) != 0;
}

}  // namespace kv::colours
