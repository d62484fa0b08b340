/*
 * Runs a profile record through the rules one field at a time and gathers every complaint instead
 * of stopping at the first. check_profile handles the single values itself, then hands the button
 * slots to check_buttons and the macros to check_macros, all of them filling one Checker. The
 * order of the calls is the order of the lines the user sees.
 */
#include "cli/profile_check.h"

#include "cli/button_text.h"
#include "cli/macro_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_rules.h"

namespace kv::cli {

namespace {

namespace fn = profiles::function;
using profiles::ProfileRecord;

struct Checker {
    std::vector<std::string> problems;

    // A rule that is met gives an empty Problem, which is dropped here, so callers can pass
    // results straight in.
    void add(const profiles::Problem& problem) {
        if (problem) problems.push_back(*problem);
    }
};

void check_buttons(const ProfileRecord& r, Checker& c) {
    for (int slot = 0; slot < static_cast<int>(profiles::kMouseButtons); ++slot) {
        const int32_t code = r.button_function[slot];
        const int32_t param = r.button_param[slot];
        // The parameter is a macro number or a key depending on the function, so it is looked at
        // only once the code itself has passed.
        if (const auto problem = profiles::check_function_code(slot, code)) {
            c.add(problem);
        } else if (code == fn::kMacro) {
            c.add(profiles::check_played_macro(slot, param, profiles::kept_macro_count(r)));
            c.add(profiles::check_play_mode(slot, r.macro_repeat[slot]));
        } else if (code == fn::kSingleKey && !profiles::is_known_key(param)) {
            c.add("buttons[" + std::to_string(slot + 1) + "]: key " + key_combination_text(param) +
                  " is not in the key table");
        }
    }
    c.add(profiles::check_has_left_click(r));
}

void check_macros(const ProfileRecord& r, Checker& c) {
    c.add(profiles::check_macro_count(r.macro_count));
    for (int m = 0; m < profiles::kept_macro_count(r); ++m) {
        const profiles::MacroRecord& macro = r.macros[m];
        const int32_t events = macro.event_count;
        // The count must pass before it bounds the loop below; a macro with a bad count gets that
        // one complaint and its events are not read.
        if (const auto problem = profiles::check_event_count(m, events)) {
            c.add(problem);
            continue;
        }
        for (int e = 0; e < events; ++e) {
            std::string error;
            if (!read_event(macro.events[e], error))
                c.add("macros[" + std::to_string(m + 1) + "].events[" + std::to_string(e + 1) +
                      "]: " + error);
        }
    }
}

}  // namespace

std::vector<std::string> check_profile(const ProfileRecord& r, int sensor_type) {
    Checker c;
    c.add(profiles::check_in_use(r.in_use));
    c.add(profiles::check_report_rate(r.report_rate));
    // The eight values are pairs, one pair per level: k = 5 gives level 3 and index 1, the second
    // value of that pair.
    for (int k = 0; k < 8; ++k) c.add(profiles::check_dpi(k / 2 + 1, k % 2, r.dpi[k], sensor_type));
    c.add(profiles::check_power_save(r.power_save));
    c.add(profiles::check_ambient_light(r.ambient_light));
    c.add(profiles::check_colour_choice(r.led_colour_choice));
    c.add(profiles::check_lift_off(r.lod_level));
    c.add(profiles::check_angle_snapping(r.angle_snap_level));
    c.add(profiles::check_angle_tuning(r.angle_tuning));
    c.add(profiles::check_acceleration(r.mouse_acceleration));
    c.add(profiles::check_custom_pad_count(r.custom_pad_count));
    check_buttons(r, c);
    check_macros(r, c);
    return c.problems;
}

}  // namespace kv::cli
