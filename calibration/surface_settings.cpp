#include "calibration/surface_settings.h"

#include <algorithm>

#include "calibration/pad_tables.h"

namespace kv::calibration {

namespace {

profiles::ProfileRecord* record_of(profiles::ProfileStore& store, int profile) {
    if (profile < 0 || profile >= profiles::kProfileCount) return nullptr;
    return &store.profiles[profile];
}

}  // namespace

void store_maker_pad(profiles::ProfileStore& store, int profile, int index,
                     const profiles::PadEntry& pad) {
    profiles::ProfileRecord* r = record_of(store, profile);
    if (!r || index < 0 || index >= kMakerPads) return;
    r->maker_pad = pad;
}

void store_pad_selection(profiles::ProfileStore& store, int profile, uint8_t selection) {
    profiles::ProfileRecord* r = record_of(store, profile);
    const bool maker = (selection & kMakerPadBit) && (selection & 0x7F) < kMakerPads;
    if (!r || !(maker || selection < kMaxCustomPads || selection == kCalibrationOff)) return;
    r->pad_selection = selection;
}

void store_custom_pads(profiles::ProfileStore& store, int profile,
                       std::span<const profiles::PadEntry> pads) {
    profiles::ProfileRecord* r = record_of(store, profile);
    if (!r) return;
    const size_t count = std::min<size_t>(pads.size(), kMaxCustomPads);
    std::copy_n(pads.begin(), count, r->custom_pads);
    std::fill(r->custom_pads + count, r->custom_pads + kMaxCustomPads, profiles::PadEntry{});
    r->custom_pad_count = int32_t(count);
}

void store_lift_off(profiles::ProfileStore& store, int profile, int32_t level) {
    if (profiles::ProfileRecord* r = record_of(store, profile))
        r->lod_level = std::clamp<int32_t>(level, 0, kStoredLevelLimit);
}

}  // namespace kv::calibration
