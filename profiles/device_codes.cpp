#include "profiles/device_codes.h"

#include <utility>

#include "profiles/function_catalogue.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {

namespace {

namespace fn = function;

// clang-format off
constexpr std::array<std::pair<int32_t, EntryForm>, 15> kEntries = {{
    {fn::kLeftClick,        {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_LEFT}},
    {fn::kRightClick,       {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_RIGHT}},
    {fn::kScrollWheelClick, {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_MIDDLE}},
    {fn::kBrowserForward,   {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_FORWARD}},
    {fn::kBrowserBackward,  {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_BACK}},
    {fn::kScrollUp,         {DEVICE_ENTRY_WHEEL,          DEVICE_WHEEL_UP}},
    {fn::kScrollDown,       {DEVICE_ENTRY_WHEEL,          DEVICE_WHEEL_DOWN}},
    {fn::kDpiUp,            {DEVICE_ENTRY_DPI_UP,         1}},
    {fn::kDpiDown,          {DEVICE_ENTRY_DPI_DOWN,       1}},
    {fn::kDpiLevelSwitch,   {DEVICE_ENTRY_DPI_SWITCH,     0}},
    {fn::kProfileSelect,    {DEVICE_ENTRY_PROFILE_SELECT, 1}},
    {fn::kDoubleClick,      {DEVICE_ENTRY_DOUBLE_CLICK,   1}},
    {fn::kTripleClick,      {DEVICE_ENTRY_TRIPLE_CLICK,   1}},
    {fn::kSniperSwitch,     {DEVICE_ENTRY_SNIPER,         1}},
    {fn::kDisable,          {DEVICE_ENTRY_DISABLED,       DEVICE_DISABLED_VALUE}},
}};
// clang-format on

// Only mouse and wheel entries tell their function by value; the rest by type alone (a disabled
// entry reads back with value 0).
bool value_matters(uint8_t type) {
    return type == DEVICE_ENTRY_MOUSE || type == DEVICE_ENTRY_WHEEL;
}

}  // namespace

EntryForm entry_for_function(int32_t code) {
    for (const auto& [c, entry] : kEntries)
        if (c == code) return entry;
    return {0, 0};
}

int32_t function_for_entry(uint8_t type, uint8_t value) {
    // Key and macro entries are settled by type before the search, because the table has no row
    // for them.
    if (type == DEVICE_ENTRY_KEY) return fn::kSingleKey;
    if (type == DEVICE_ENTRY_MACRO) return fn::kMacro;
    for (const auto& [code, entry] : kEntries)
        if (entry.type == type && (!value_matters(type) || entry.value == value)) return code;
    return fn::kNone;
}

namespace {
constexpr ReportRate kFastestRate = kReportRates.back();
}  // namespace

const ReportRate* report_rate_for_code(uint8_t code) {
    for (const ReportRate& rate : kReportRates)
        if (rate.code == code) return &rate;
    return nullptr;
}

uint8_t rate_code_for_hz(int32_t hz) {
    for (const ReportRate& rate : kReportRates)
        if (rate.hz == hz) return rate.code;
    return kFastestRate.code;
}

int32_t hz_for_rate_code(uint8_t code) {
    const ReportRate* rate = report_rate_for_code(code);
    return rate ? rate->hz : kFastestRate.hz;
}

uint8_t lod_for_level(int32_t level, int sensor_type) {
    if (sensor_type == kSensorType1) return level >= 0 && level <= 9 ? level : 10;
    if (sensor_type == kSensorType2) {
        if (level == 0) return 11;
        // Level 3 gives lod_table[3], which is 17. Level 10 and anything out of range give 29, the
        // byte of level 9.
        return level >= 1 && level <= 9 ? lod_table[level] : 29;
    }
    return 0;
}

int32_t lod_level_for_device(uint8_t value, int sensor_type) {
    if (sensor_type == kSensorType1) return value != 0 ? 10 : 0;
    if (sensor_type == kSensorType2) {
        for (int32_t i = 0; i <= 9; ++i)
            if (lod_table[i] == value) return i;
        // A byte that is not among the first ten table values is scaled with integer division: 20
        // gives 200 / 31 = 6, and 31 gives 10. Zero and bytes above 31 give level 0.
        return value >= 1 && value <= 31 ? value * 10 / 31 : 0;
    }
    return 0;
}

int32_t held_lod_level(int32_t level, int sensor_type) {
    // Without this check an unknown sensor would turn every level into 0, the fallback of both
    // conversions.
    if (sensor_type != kSensorType1 && sensor_type != kSensorType2) return level;
    // For sensor type 1, level 4 is sent as 4 and comes back as 10. For type 2, level 10 is sent
    // as 29 and comes back as 9.
    return lod_level_for_device(lod_for_level(level, sensor_type), sensor_type);
}

}  // namespace kv::profiles
