// Every change the pad page makes to the profiles, one function per setting.
#pragma once

#include <cstdint>
#include <span>

#include "profiles/profile_store.h"

namespace kv::calibration {

// Maker pad `index` (0..3) with its calibration bytes and name.
void store_maker_pad(profiles::ProfileStore& store, int profile, int index,
                     const profiles::PadEntry& pad);
// 0x80 + a maker pad, a custom pad 0..4, or calibration off.
void store_pad_selection(profiles::ProfileStore& store, int profile, uint8_t selection);
// The profile's custom pads, at most five; the used entries after them are cleared.
void store_custom_pads(profiles::ProfileStore& store, int profile,
                       std::span<const profiles::PadEntry> pads);
void store_lift_off(profiles::ProfileStore& store, int profile, int32_t level);

}  // namespace kv::calibration
