// The system pointer settings that travel with a profile: the record keeps them as levels, the
// system as Windows values (double-click ms, wheel lines, speed 1..20, acceleration).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pointer_settings.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

// Level -> system value, each level limited to its range first.
int double_click_ms_for_level(int32_t level);  // 0 -> 900 ms, 10 -> 200 ms
int wheel_lines_for_level(int32_t level);      // 1..10 lines
int mouse_speed_for_level(int32_t level);      // 1, 2, 4, ... 20
platform::MouseAcceleration acceleration_for_level(uint8_t level,
                                                   platform::MouseAcceleration current);

// System value -> level.
int32_t double_click_level_for_ms(int ms);
int32_t wheel_level_for_lines(int lines);
int32_t pointer_speed_level_for_speed(int speed);
uint8_t acceleration_level_for(const platform::MouseAcceleration& system, uint8_t current_level);

// Applies the profile's four settings to the system. Returns one line per setting the system
// did not take, empty when all applied.
std::vector<std::string> apply_pointer_settings(const ProfileRecord& record,
                                                platform::PointerSettings& system);

// Takes the system's settings into the record's levels. A setting the system cannot report
// leaves its level as it is.
void take_pointer_settings(ProfileRecord& record, const platform::PointerSettings& system);

}  // namespace kv::profiles
