#include "cli/profile_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "cli/button_text.h"
#include "cli/macro_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/key_name_table.h"

namespace kv::cli {

namespace {

namespace fn = buttons::function;
using profiles::ProfileRecord;

std::string one_of(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ", ") + std::to_string(v);
    return out;
}

struct Checker {
    std::vector<std::string> problems;

    void fail(const std::string& field, const std::string& text) {
        problems.push_back(field + ": " + text);
    }
    void range(const std::string& field, long long value, long long lowest, long long highest) {
        if (value < lowest || value > highest)
            fail(field, std::to_string(value) + " is out of range " + std::to_string(lowest) +
                            " to " + std::to_string(highest));
    }
    void member(const std::string& field, int value, std::initializer_list<int> values) {
        if (std::find(values.begin(), values.end(), value) == values.end())
            fail(field, std::to_string(value) + " is not one of " + one_of(values));
    }
};

// Macros the record holds: its count, limited to the ten slots a record keeps.
int kept_macros(const ProfileRecord& r) {
    const int32_t count = r.macro_count;
    return std::clamp<int32_t>(count, 0, profiles::kProfileMacroSlots);
}

void check_buttons(const ProfileRecord& r, Checker& c) {
    bool left_click = false;
    for (int slot = 0; slot < static_cast<int>(buttons::kMouseButtons); ++slot) {
        const std::string field = "buttons[" + std::to_string(slot + 1) + "]";
        const int32_t code = r.button_function[slot];
        const int32_t param = r.button_param[slot];
        const int32_t repeat = r.macro_repeat[slot];
        if (code == fn::kLeftClick) left_click = true;
        if (code < fn::kNone || code > fn::kDisable) {
            c.fail(field, "function code " + std::to_string(code) + " is not in the catalogue");
        } else if (code == fn::kMacro) {
            const int32_t number = param == 0 ? 1 : param;
            if (number < 1 || number > kept_macros(r))
                c.fail(field, "plays macro " + std::to_string(number) + ", but the profile has " +
                                  std::to_string(kept_macros(r)) + " macros");
            if (!(repeat >= 0 && repeat <= 99) && repeat != kPlayHeld && repeat != kPlayToggle)
                c.fail(field, "play mode " + std::to_string(repeat) +
                                  " is none of once, times 1..99, held, toggle");
        } else if (code == fn::kSingleKey) {
            const auto vk = static_cast<uint8_t>(param);
            if ((param & ~0xFFFF) != 0 || (vk != 0 && !buttons::find_key_by_vk(vk)))
                c.fail(field, "key " + key_combination_text(param) + " is not in the key table");
        }
    }
    if (!left_click) c.fail("buttons", "at least one button must stay Left Click");
}

void check_macros(const ProfileRecord& r, Checker& c) {
    const int32_t count = r.macro_count;
    c.range("macros", count, 0, macros::kUsableMacros);
    for (int m = 0; m < kept_macros(r); ++m) {
        const macros::MacroRecord& macro = r.macros[m];
        const std::string field = "macros[" + std::to_string(m + 1) + "]";
        const int32_t events = macro.event_count;
        if (events < 0 || events > macros::kMaxEvents) {
            c.range(field + ".events", events, 0, macros::kMaxEvents);
            continue;
        }
        for (int e = 0; e < events; ++e) {
            std::string error;
            if (!read_event(macro.events[e], error))
                c.fail(field + ".events[" + std::to_string(e + 1) + "]", error);
        }
    }
}

void check_surface(const ProfileRecord& r, Checker& c) {
    const int32_t pads = r.custom_pad_count;
    c.range("surface.custom_pads", pads, 0, profiles::kCustomPads);
}

}  // namespace

DpiRange dpi_range(int sensor_type) {
    if (sensor_type == 2) return {200, 8200};
    return {100, 12000};
}

std::vector<std::string> check_profile(const ProfileRecord& r, int sensor_type) {
    Checker c;
    if (r.in_use > 1) c.fail("in_use", std::to_string(r.in_use) + " is neither 0 nor 1");
    c.member("report_rate", r.report_rate, {125, 250, 500, 1000});
    const DpiRange dpi = dpi_range(sensor_type);
    for (int k = 0; k < 8; ++k)
        c.range("dpi[" + std::to_string(k / 2 + 1) + "]." + (k % 2 ? "y" : "x"), r.dpi[k],
                dpi.lowest, dpi.highest);
    c.member("power_save", r.power_save, {0, 60, 120});
    c.member("ambient_light", r.ambient_light, {0, 20, 60});
    const uint8_t choice = r.led_colour_choice;
    if (choice < 0x80 && choice > 6)
        c.fail("colour_choice", std::to_string(choice) + " is neither a preset 0..6 nor custom");
    c.range("lift_off", r.lod_level, 0, 10);
    c.range("angle_snapping", r.angle_snap_level, 0, 15);
    c.range("angle_tuning", r.angle_tuning, -30, 30);
    c.range("acceleration", r.mouse_acceleration, 0, 10);
    check_surface(r, c);
    check_buttons(r, c);
    check_macros(r, c);
    return c.problems;
}

}  // namespace kv::cli
