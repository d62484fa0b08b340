// The values a profile of this mouse can have, in one place: the profile editor refuses a value
// that breaks them, and kestro-v checks every profile it writes with them. Each check returns
// what is wrong as "field: reason", fields named as in profile documents ("report_rate",
// "dpi[2].x", "buttons[4]", ...), or nothing when the value is fine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "device_api/device_profile.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

using Problem = std::optional<std::string>;

// Button 4 (slot 3) is the profile switch: the mouse always makes it Profile Select, so the
// conversion sends that, the editor refuses another function and the window opens no menu.
inline constexpr int kProfileSwitchSlot = 3;
// How a button plays its macro (macro_repeat): 1..kMaxPlayTimes times, or one of the two
// codes. The mouse takes the same values in a macro entry.
inline constexpr int32_t kMaxPlayTimes = DEVICE_PLAY_MAX_COUNT;
inline constexpr int32_t kPlayHeld = DEVICE_PLAY_WHILE_PRESSED;  // plays while the button is held
inline constexpr int32_t kPlayToggle = DEVICE_PLAY_TOGGLE;  // a press starts it, the next stops it
inline constexpr uint8_t kCustomColour = 0x80;  // colour choice: the record's own RGB
inline constexpr uint8_t kMakerPadBit = 0x80;  // pad selection: a maker surface, index in bits 0..6
inline constexpr uint8_t kPadOff = 6;          // pad selection: no calibration

struct DpiRange {
    int lowest;
    int highest;
};
// The resolutions offered for a sensor type (0: unknown, the widest range).
DpiRange dpi_range(int sensor_type);

Problem check_in_use(int32_t in_use);
Problem check_report_rate(int32_t hz);
// `level` 1..4, `axis` 0 for X and 1 for Y.
Problem check_dpi(int level, int axis, int32_t dpi, int sensor_type);
Problem check_power_save(int32_t seconds);
Problem check_ambient_light(int32_t seconds);
Problem check_colour_choice(int32_t choice);
Problem check_lift_off(int32_t level);
Problem check_angle_snapping(int32_t level);
Problem check_angle_tuning(int32_t degrees);
Problem check_acceleration(int32_t level);
// The system pointer settings every profile carries.
Problem check_wheel_speed(int32_t level);
Problem check_double_click(int32_t level);
Problem check_pointer_speed(int32_t level);
Problem check_custom_pad_count(int32_t count);

// The macros a record keeps: its count, limited to the slots a record has.
int kept_macro_count(const ProfileRecord& record);
// The count as files store it, which may name more macros than a record keeps.
Problem check_macro_count(int32_t count);
// `macro` is 0-based.
Problem check_event_count(int macro, int32_t count);

// Buttons: `slot` 0..6 is button slot+1.
Problem check_button_slot(int slot);
Problem check_function_code(int slot, int32_t code);
// A button plays macro `number` (0 plays macro 1) of the `kept` macros of its profile.
Problem check_played_macro(int slot, int32_t number, int kept);
// Once (0 is stored by older files and plays once), 1..99 times, held or toggle.
Problem check_play_mode(int slot, int32_t repeat);
// A single key parameter (VK | modifier flags << 8) names a key of the key table, or none.
bool is_known_key(int32_t param);

// Rules of a change rather than of a value: button 4 stays the profile switch, and the last
// button with Left Click keeps it.
Problem check_profile_switch(int slot, int32_t code);
Problem check_left_click_kept(const ProfileRecord& record, int slot, int32_t code);
// A record as a whole has at least one Left Click among its buttons.
Problem check_has_left_click(const ProfileRecord& record);

// A pad selection names a maker surface, a custom surface of the record's list that has been
// measured, or no calibration.
Problem check_pad_selection(const ProfileRecord& record, uint8_t selection);

}  // namespace kv::profiles
