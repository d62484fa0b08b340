// Conversion between a profile record (with the working macro set) and the device profile record
// the device library reads and writes.
#pragma once

#include <cstdint>

#include "device_api/device_profile.h"
#include "platform/pointer_settings.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

// Builds the write form of profile `index` in `device`, its macro buttons playing macros of the
// working set, which must hold the profile's list (the shown profile's, or one loaded for the
// write). The store is left as it is. `sensor_type` is the one read with the profiles.
void fill_device_profile(const ProfileStore& store, int index, int sensor_type,
                         DeviceProfile& device);

struct TakeContext {
    int sensor_type = 0;
    uint16_t fw_version = 0;  // the last firmware version read from the mouse
    const platform::PointerSettings* system = nullptr;  // null: the levels stay as they were
};

// Takes a device profile just read from the mouse (read form) into record `index`, rebuilding
// the working macro set from its macro buttons and numbering those macros 1, 2, 3, ...
void take_device_profile(ProfileStore& store, int index, const DeviceProfile& device,
                         const TakeContext& context);

// Turns a record read from the mouse into one that can be written back unchanged.
void rewrite_form(DeviceProfile& device);

}  // namespace kv::profiles
