#include "profiles/profile_rules.h"

#include <algorithm>
#include <initializer_list>

#include "profiles/device_codes.h"
#include "profiles/function_catalogue.h"
#include "profiles/key_name_table.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {

namespace {

namespace fn = function;

// Both ends belong to the range: a lift_off of 10 passes, while 11 gives "lift_off: 11 is out of
// range 0 to 10".
Problem out_of_range(const std::string& field, long long value, long long lowest,
                     long long highest) {
    if (value >= lowest && value <= highest) return std::nullopt;
    return field + ": " + std::to_string(value) + " is out of range " + std::to_string(lowest) +
           " to " + std::to_string(highest);
}

Problem not_one_of(const std::string& field, int32_t value, std::initializer_list<int> values) {
    if (std::find(values.begin(), values.end(), value) != values.end()) return std::nullopt;
    std::string list;
    for (int v : values) list += (list.empty() ? "" : ", ") + std::to_string(v);
    return field + ": " + std::to_string(value) + " is not one of " + list;
}

// Slots count from 0 but messages count buttons from 1, so slot 3 reads "buttons[4]".
std::string button_field(int slot) {
    return "buttons[" + std::to_string(slot + 1) + "]";
}

}  // namespace

DpiRange dpi_range(int sensor_type) {
    // The same DPI can pass or fail by sensor: 12000 is accepted while the type is 0 and refused
    // for kSensorType2.
    if (sensor_type == kSensorType2) return {200, 8200};
    return {100, 12000};
}

Problem check_in_use(int32_t in_use) {
    if (in_use == 0 || in_use == 1) return std::nullopt;
    return "in_use: " + std::to_string(in_use) + " is neither 0 nor 1";
}

Problem check_report_rate(int32_t hz) {
    for (const ReportRate& rate : kReportRates)
        if (rate.hz == hz) return std::nullopt;
    std::string list;
    for (const ReportRate& rate : kReportRates)
        list += (list.empty() ? "" : ", ") + std::to_string(rate.hz);
    return "report_rate: " + std::to_string(hz) + " is not one of " + list;
}

Problem check_dpi(int level, int axis, int32_t dpi, int sensor_type) {
    const std::string field = "dpi[" + std::to_string(level) + "]." + (axis ? "y" : "x");
    // Level counts from 1 here, unlike a button slot, and goes into the field name unchanged.
    if (level < 1 || level > 4 || axis < 0 || axis > 1) return field + ": there is no such level";
    const DpiRange range = dpi_range(sensor_type);
    return out_of_range(field, dpi, range.lowest, range.highest);
}

Problem check_power_save(int32_t seconds) {
    return not_one_of("power_save", seconds, {0, 60, 120});
}

Problem check_ambient_light(int32_t seconds) {
    return not_one_of("ambient_light", seconds, {0, 20, 60});
}

Problem check_colour_choice(int32_t choice) {
    // Any value with bit 7 set counts as custom, whatever its low bits: 0x83 passes, 7 to 127 do
    // not. 0xFF is the most the record's one-byte field holds.
    if ((choice >= 0 && choice <= 6) || (choice >= kCustomColour && choice <= 0xFF))
        return std::nullopt;
    return "colour_choice: " + std::to_string(choice) + " is neither a preset 0..6 nor custom";
}

Problem check_lift_off(int32_t level) {
    return out_of_range("lift_off", level, 0, 10);
}

Problem check_angle_snapping(int32_t level) {
    return out_of_range("angle_snapping", level, 0, 15);
}

Problem check_angle_tuning(int32_t degrees) {
    return out_of_range("angle_tuning", degrees, -30, 30);
}

Problem check_acceleration(int32_t level) {
    return out_of_range("acceleration", level, 0, 10);
}

Problem check_wheel_speed(int32_t level) {
    return out_of_range("wheel_speed", level, 1, 10);
}

Problem check_double_click(int32_t level) {
    return out_of_range("double_click", level, 0, 10);
}

Problem check_pointer_speed(int32_t level) {
    return out_of_range("pointer_speed", level, 0, 10);
}

Problem check_custom_pad_count(int32_t count) {
    return out_of_range("surface.custom_pads", count, 0, kCustomPads);
}

int kept_macro_count(const ProfileRecord& record) {
    // The packed field lies at an odd offset and std::clamp takes references, so it is read into
    // an aligned local first. A stored 25 counts as 10, a negative count as 0.
    const int32_t count = record.macro_count;
    return std::clamp<int32_t>(count, 0, kProfileMacroSlots);
}

Problem check_macro_count(int32_t count) {
    return out_of_range("macros", count, 0, kUsableMacros);
}

Problem check_event_count(int macro, int32_t count) {
    return out_of_range("macros[" + std::to_string(macro + 1) + "].events", count, 0, kMaxEvents);
}

Problem check_button_slot(int slot) {
    if (slot >= 0 && slot < static_cast<int>(kMouseButtons)) return std::nullopt;
    return button_field(slot) + ": the mouse has buttons 1 to 7";
}

Problem check_function_code(int slot, int32_t code) {
    // The codes are tested as one unbroken range, so a function numbered past kDisable is refused
    // until this bound moves.
    if (code >= fn::kNone && code <= fn::kDisable) return std::nullopt;
    return button_field(slot) + ": function code " + std::to_string(code) +
           " is not in the catalogue";
}

Problem check_played_macro(int slot, int32_t number, int kept) {
    // Mapping 0 to 1 before the test means that a profile without macros refuses 0 too, and the
    // message names macro 1.
    const int32_t played = number == 0 ? 1 : number;
    if (played >= 1 && played <= kept) return std::nullopt;
    return button_field(slot) + ": plays macro " + std::to_string(played) +
           ", but the profile has " + std::to_string(kept) + " macros";
}

Problem check_play_mode(int slot, int32_t repeat) {
    if ((repeat >= 0 && repeat <= kMaxPlayTimes) || repeat == kPlayHeld || repeat == kPlayToggle)
        return std::nullopt;
    return button_field(slot) + ": play mode " + std::to_string(repeat) +
           " is none of once, times 1..99, held, toggle";
}

bool is_known_key(int32_t param) {
    const auto vk = static_cast<uint8_t>(param);
    return (param & ~0xFFFF) == 0 && (vk == 0 || find_key_by_vk(vk));
}

Problem check_profile_switch(int slot, int32_t code) {
    if (slot != kProfileSwitchSlot || code == fn::kProfileSelect) return std::nullopt;
    return "button 4 is the profile switch: the mouse always gives it Profile Select";
}

Problem check_left_click_kept(const ProfileRecord& record, int slot, int32_t code) {
    if (code == fn::kLeftClick || record.button_function[slot] != fn::kLeftClick)
        return std::nullopt;
    for (int other = 0; other < static_cast<int>(kMouseButtons); ++other)
        if (other != slot && record.button_function[other] == fn::kLeftClick) return std::nullopt;
    return "buttons: at least one button must stay Left Click";
}

Problem check_has_left_click(const ProfileRecord& record) {
    for (int slot = 0; slot < static_cast<int>(kMouseButtons); ++slot)
        if (record.button_function[slot] == fn::kLeftClick) return std::nullopt;
    return "buttons: at least one button must stay Left Click";
}

Problem check_pad_selection(const ProfileRecord& record, uint8_t selection) {
    // kPadOff must be accepted before the tests below, which would refuse it as a custom index. A
    // maker index is not checked further.
    if ((selection & kMakerPadBit) || selection == kPadOff) return std::nullopt;
    const std::string field = "surface.selection";
    const int32_t count = record.custom_pad_count;
    // Both limits are needed because the stored count may exceed the usable entries. With a count
    // of 2, selections 0 and 1 go on, and 2 is reported as custom surface 3.
    if (selection >= kCustomPads || selection >= count)
        return field + ": the profile has no custom surface " + std::to_string(selection + 1);
    const uint8_t* cal = record.custom_pads[selection].cal;
    // Three zero bytes stand for a surface not yet measured; one non-zero byte is enough to pass.
    if (cal[0] == 0 && cal[1] == 0 && cal[2] == 0)
        return field + ": custom surface " + std::to_string(selection + 1) +
               " has not been measured yet";
    return std::nullopt;
}

}  // namespace kv::profiles
