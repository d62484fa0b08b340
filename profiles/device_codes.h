// Small encodings between profile values and the device profile record: function codes and
// button entries, report rates and lift-off distance.
#pragma once

#include <array>
#include <cstdint>

#include "device_api/device_profile.h"

namespace kv::profiles {

struct EntryForm {
    uint8_t type;
    uint8_t value;
};

// The entry of a function code without parameter; {0, 0} for none, macro and single key (their
// values come from the parameter).
EntryForm entry_for_function(int32_t code);

// The function code of an entry read from the mouse; 0 when the entry matches no function.
int32_t function_for_entry(uint8_t type, uint8_t value);

// The report rates the mouse offers, in Hz, and the code its settings carry for each.
struct ReportRate {
    int32_t hz;
    uint8_t code;
};
inline constexpr std::array<ReportRate, 4> kReportRates{{{125, 5}, {250, 3}, {500, 2}, {1000, 1}}};

// The rate of a code, or null for a code the mouse does not use.
const ReportRate* report_rate_for_code(uint8_t code);
// A rate that is none of the table's is sent, and read back, as 1000 Hz.
uint8_t rate_code_for_hz(int32_t hz);
int32_t hz_for_rate_code(uint8_t code);

inline constexpr std::array<uint8_t, 11> lod_table = {11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31};

// Lift-off level 0..10 to the device byte and back, by sensor type.
uint8_t lod_for_level(int32_t level, int sensor_type);
int32_t lod_level_for_device(uint8_t value, int sensor_type);
// The level the mouse reads back after it was given `level`: sensor type 1 knows off (0) and on
// (10), sensor type 2 levels 0..9. Without a known sensor the level stays as it is.
int32_t held_lod_level(int32_t level, int sensor_type);

}  // namespace kv::profiles
