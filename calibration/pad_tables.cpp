/*
 * Turns lift-off levels into mouse commands, stored levels and a percentage byte, and reads and
 * writes pad entries with their fixed-size names. The functions keep no state of their own.
 */
#include "calibration/pad_tables.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "profiles/device_codes.h"
#include "profiles/profile_defaults.h"

namespace kv::calibration {

namespace {

PadEntry maker_pad(uint8_t a, uint8_t b, uint8_t c, const char16_t* name) {
    PadEntry entry{};
    entry.cal[0] = a;
    entry.cal[1] = b;
    entry.cal[2] = c;
    set_pad_name(entry, name);
    return entry;
}

}  // namespace

// Filled during static initialisation, so static initialisers in other source files must not read
// it.
const std::array<PadEntry, kMakerPads> MakerPadTable = {
    maker_pad(0x16, 0x2E, 0x00, u" ORNITHAX   "),
    maker_pad(0x25, 0x26, 0x00, u" BRAXITE    "),
    maker_pad(0x1E, 0x1D, 0x00, u" TESSEL PAD "),
    maker_pad(0x18, 0x2A, 0x00, u" VARGA      "),
};

void load_working_pads(WorkingPadList& list, const profiles::ProfileRecord& record) {
    // One copy takes the count and all entries, which works because the header asserts that both
    // layouts match.
    std::memcpy(&list, &record.custom_pad_count, sizeof list);
}

bool is_measured(const PadEntry& entry) {
    return entry.cal[0] != 0 || entry.cal[1] != 0 || entry.cal[2] != 0;
}

std::optional<uint8_t> lift_off_command(int sensor_type, int level) {
    level = std::clamp(level, 0, kStoredLevelLimit);
    // Levels 0 to 4 count as near, 5 to 10 as far.
    if (sensor_type == profiles::kSensorType1) return uint8_t(level < 5 ? 0 : 9);
    if (sensor_type == profiles::kSensorType2) return LodPercentTable[size_t(level)];
    return std::nullopt;
}

int32_t stored_lift_off_level(int sensor_type, int level) {
    // A type 1 sensor always has a command, so the dereference holds.
    if (sensor_type == profiles::kSensorType1) level = *lift_off_command(sensor_type, level);
    return profiles::held_lod_level(level, sensor_type);
}

uint8_t lift_off_percent(int32_t lod_level) {
    // Level 4 gives 65 and level 9 exactly 100; level 10 gives 107, cut to 100.
    const auto percent = uint8_t(7 * lod_level + 37);  // in 8 bits, as the mouse has always had it
    return std::min<uint8_t>(percent, 100);
}

void set_pad_name(PadEntry& entry, const std::u16string& name) {
    constexpr size_t kUnits = sizeof entry.name / sizeof entry.name[0];
    // The last unit is always zero, so longer names are cut, and the zeroed tail gives equal names
    // equal bytes.
    for (size_t i = 0; i < kUnits; ++i)
        entry.name[i] = i + 1 < kUnits && i < name.size() ? name[i] : 0;
}

std::u16string pad_name(const PadEntry& entry) {
    std::u16string name;
    constexpr size_t kUnits = sizeof entry.name / sizeof entry.name[0];
    for (size_t i = 0; i < kUnits && entry.name[i] != 0; ++i) name += char16_t(entry.name[i]);
    return name;
}

}  // namespace kv::calibration
