// Surfaces and lift-off: the maker's four pads, the lift-off level each suits, the working
// list of custom pads the two calibration windows edit, and the three ways the mouse is
// told a lift-off level.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "profiles/profile_store.h"

namespace kv::calibration {

using profiles::PadEntry;

inline constexpr int kMakerPads = 4;
inline constexpr int kMaxCustomPads = profiles::kCustomPads;  // 5
inline constexpr uint8_t kMakerPadBit = 0x80;
inline constexpr uint8_t kCalibrationOff = 6;
inline constexpr int kHighestLevel = 9;  // the slider's last level
inline constexpr int kStoredLevelLimit = 10;

// The maker's pads in list order; their names are padded with blanks to 12 characters.
extern const std::array<PadEntry, kMakerPads> MakerPadTable;
// The lift-off level that suits each maker pad.
inline constexpr std::array<uint8_t, kMakerPads> MakerPadLevels = {2, 3, 2, 4};
// Set_LOD_Percent values for sensor type 2, by level 0..10.
inline constexpr std::array<uint8_t, 11> LodPercentTable = {11, 13, 15, 17, 19, 21,
                                                            23, 25, 27, 29, 31};

#pragma pack(push, 1)
// One profile's custom pads as the record holds them (`custom_pad_count`, `custom_pads`).
struct WorkingPadList {
    int32_t count;  // 0..5
    PadEntry entries[profiles::kCustomPadEntries];
};
#pragma pack(pop)
static_assert(sizeof(WorkingPadList) == 3094);
static_assert(offsetof(profiles::ProfileRecord, custom_pads) -
                  offsetof(profiles::ProfileRecord, custom_pad_count) ==
              offsetof(WorkingPadList, entries));

// The working list in and out of a record, in one piece.
void load_working_pads(WorkingPadList& list, const profiles::ProfileRecord& record);

// True once the pad has been measured: a pad added and never measured holds 0, 0, 0, and the
// mouse must not be told to calibrate to that.
bool is_measured(const PadEntry& entry);

// The Set_LOD_Percent value for a level: sensor type 1 knows near (0) and far (9); sensor
// type 2 takes the table; any other sensor takes nothing.
std::optional<uint8_t> lift_off_command(int sensor_type, int level);
// The level a profile stores for working level `level`: one the mouse reads back as it is, for
// the distance the mouse was told (sensor type 1: near 0 or far 10).
int32_t stored_lift_off_level(int sensor_type, int level);
// The lift-off byte of the mouse's profile record written with a surface choice.
uint8_t lift_off_percent(int32_t lod_level);

// A pad name as UTF-16 code units, and back (up to the terminating zero).
void set_pad_name(PadEntry& entry, const std::u16string& name);
std::u16string pad_name(const PadEntry& entry);

}  // namespace kv::calibration
