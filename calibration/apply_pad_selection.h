// ApplyPadSelection: the surface choice, the custom pads and the lift-off level of a profile
// go to the mouse's copy of that profile at once, leaving everything else as the mouse held it.
#pragma once

#include <array>

#include "device_api/device_profile.h"
#include "host/page_host.h"
#include "profiles/profile_store.h"

namespace kv::calibration {

// What the surface quick update writes, copied from the profile record.
struct SurfaceChoice {
    uint8_t pad_selection = 0;
    int32_t custom_pad_count = 0;
    std::array<profiles::PadEntry, profiles::kCustomPads> custom_pads{};
    profiles::PadEntry maker_pad{};
    int32_t lod_level = 0;
};

SurfaceChoice surface_choice(const profiles::ProfileRecord& record);

// Sets the pad selection, the five pads (calibration bytes and the first 20 characters of each
// name), the calibration in use and the lift-off byte of a record in write form.
void patch_surface(const SurfaceChoice& choice, DeviceProfile& device);

void ApplyPadSelection(host::PageHost& host, int index);

}  // namespace kv::calibration
