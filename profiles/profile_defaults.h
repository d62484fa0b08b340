// Factory defaults for the whole store and for one profile.
#pragma once

#include <cstdint>

#include "device_api/kestro_v_api.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

// The program's version as it shows it ("V1.20"), from the project's version.
extern const char* const kAppVersion;

// Sensor types as the device library reports them.
inline constexpr int kNoSensor = DEVICE_SENSOR_NONE;
inline constexpr int kSensorType1 = DEVICE_SENSOR_3360;
inline constexpr int kSensorType2 = DEVICE_SENSOR_9800;

// "V1.20" style text of a firmware version number (120 = 1.20).
void set_version_texts(ProfileStore& store, uint16_t fw_version);

// Zeroes the five records (the working macro set and what follows stay) and gives every profile
// its defaults. `fw_version` is the last firmware version read from the mouse.
void reset_all_profiles(ProfileStore& store, uint16_t fw_version);

// Defaults for one profile over its current content, partly by sensor type. Fields with no
// default here (macros, macro_repeat, custom surfaces, the maker surface name) keep their values.
void reset_profile(ProfileStore& store, int index, int sensor_type);

}  // namespace kv::profiles
