/*
 * Formats a profile record as indented lines for a person, and a firmware number as a version.
 * profile_text walks the record once, from the plain settings through pads and buttons to the
 * macros, and collects the lines in one stream. Selections, button functions and events are named
 * by helpers shared with the JSON document, so both outputs use the same words. Nothing in the
 * record is changed, and an event that cannot be read becomes a line of its own.
 */
#include "cli/profile_text.h"

#include <cstdio>
#include <sstream>

#include "cli/button_text.h"
#include "cli/macro_text.h"
#include "cli/profile_json.h"
#include "cli/utf16.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_rules.h"

namespace kv::cli {

namespace {

std::string colour_text(const uint8_t rgb[3]) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return buf;
}

std::string bytes_text(const uint8_t b[3]) {
    return std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]);
}

}  // namespace

std::string firmware_text(int version) {
    char buf[32];
    // The precision in %2.2d pads the remainder with a zero: 7 gives "V0.07" and 110 gives
    // "V1.10".
    std::snprintf(buf, sizeof buf, "V%d.%2.2d", version / 100, version % 100);
    return buf;
}

std::string profile_text(const profiles::ProfileRecord& r, int number) {
    std::ostringstream o;
    const bool custom = r.led_colour_choice & profiles::kCustomColour;
    o << "Profile " << number << (r.in_use == 1 ? " (in use)" : " (not in use)") << "\n"
      << "  Report rate      " << r.report_rate << " Hz\n"
      << "  Power save       " << r.power_save << " s\n"
      << "  Ambient light    " << r.ambient_light << " s\n"
      << "  LED colour       " << colour_text(r.led_rgb) << " ("
      << (custom ? std::string("custom") : "preset " + std::to_string(r.led_colour_choice))
      << ")\n"
      << "  DPI levels      ";
    // Each level brings its own leading blank, so the label above ends one column short of the
    // others.
    for (int l = 0; l < 4; ++l) o << " " << r.dpi[2 * l] << "x" << r.dpi[2 * l + 1];
    o << "\n"
      << "  Lift-off         " << r.lod_level << "\n"
      << "  Angle snapping   "
      << (r.angle_snap_level ? "level " + std::to_string(r.angle_snap_level) : "off") << "\n"
      << "  Angle tuning     " << int(r.angle_tuning) << " degrees\n"
      << "  Acceleration     " << int(r.mouse_acceleration) << "\n"
      << "  Surface          " << surface_selection_text(r.pad_selection) << "\n";
    if (r.pad_selection & profiles::kMakerPadBit)
        o << "    maker calibration  " << bytes_text(r.maker_pad.cal) << "\n";
    // The stored count is not relied on alone: the second test keeps `k` inside the array.
    for (int k = 0; k < r.custom_pad_count && k < profiles::kCustomPads; ++k)
        o << "    custom " << k + 1 << "  " << utf8_from_utf16(r.custom_pads[k].name, 256)
          << "  (calibration " << bytes_text(r.custom_pads[k].cal) << ")\n";
    o << "  Buttons\n";
    for (int slot = 0; slot < static_cast<int>(profiles::kMouseButtons); ++slot)
        o << "    " << slot + 1 << "  " << button_function_text(r, slot) << "\n";
    const int kept = profiles::kept_macro_count(r);
    // The heading appears only when there is a macro to list under it.
    if (kept > 0) o << "  Macros\n";
    for (int m = 0; m < kept; ++m) {
        const profiles::MacroRecord& macro = r.macros[m];
        o << "    " << m + 1 << "  " << profiles::fixed_text(macro.macro_name) << "\n";
        for (int e = 0; e < profiles::valid_event_count(macro); ++e) {
            std::string error;
            const auto event = read_event(macro.events[e], error);
            // An unreadable event keeps its place in the sequence and shows the reason.
            o << "         " << (event ? describe(*event) : "unreadable: " + error) << "\n";
        }
    }
    return o.str();
}

}  // namespace kv::cli
