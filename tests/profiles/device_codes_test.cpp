/*
 * Checks the conversions between the numbers a profile stores and the codes the mouse uses, for
 * report rate, lift-off level and button function. Each test walks its own table of cases and
 * shares no state with the others. The tables mix supported values with values outside the range,
 * so the fallbacks are pinned as firmly as the normal results. Lift-off also gets a check of the
 * full path: level to held level, to device code and back.
 */
#include "profiles/device_codes.h"

#include <gtest/gtest.h>

#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

TEST(DeviceCodes, ReportRates) {
    // 333 and 0 have no code of their own and get 1, the code of 1000 Hz, so such a rate does not
    // survive the way back: 333 becomes 1, then 1000.
    const std::pair<int32_t, uint8_t> to_code[] = {{125, 5},  {250, 3}, {500, 2},
                                                   {1000, 1}, {333, 1}, {0, 1}};
    for (const auto& [hz, code] : to_code) EXPECT_EQ(rate_code_for_hz(hz), code) << hz;
    // Codes 4 and 0 stand for no listed rate and read as 1000 Hz.
    const std::pair<uint8_t, int32_t> to_hz[] = {{5, 125},  {3, 250},  {2, 500},
                                                 {1, 1000}, {4, 1000}, {0, 1000}};
    for (const auto& [code, hz] : to_hz) EXPECT_EQ(hz_for_rate_code(code), hz) << int{code};
}

TEST(DeviceCodes, LiftOffBySensorType) {
    struct Case {
        int sensor;
        int32_t level;
        uint8_t device;
    };
    // On sensor type 2 the levels tested inside 0..9 fit 11 + 2 * level, so 5 gives 21; both 10
    // and -1 end at 29. Sensor type 1 sends the level itself, held to 10 at the top (42 gives 10).
    // Without a sensor the result is 0.
    const Case to_device[] = {
        {kSensorType2, 0, 11},  {kSensorType2, 5, 21},  {kSensorType2, 9, 29},
        {kSensorType2, 10, 29}, {kSensorType2, -1, 29}, {kSensorType1, 5, 5},
        {kSensorType1, 0, 0},   {kSensorType1, 10, 10}, {kSensorType1, 42, 10},
        {kNoSensor, 5, 0},
    };
    for (const Case& c : to_device)
        EXPECT_EQ(lod_for_level(c.level, c.sensor), c.device) << c.sensor << "/" << c.level;

    // This is no plain inverse of the table above: on sensor type 2, 31 reads as level 10 although
    // level 10 is sent as 29, and 12 reads as 3. On sensor type 1 a nonzero 7 reads as 10.
    const Case from_device[] = {
        {kSensorType2, 0, 11},  {kSensorType2, 5, 21}, {kSensorType2, 9, 29},
        {kSensorType2, 10, 31}, {kSensorType2, 3, 12}, {kSensorType2, 0, 0},
        {kSensorType2, 0, 200}, {kSensorType1, 0, 0},  {kSensorType1, 10, 7},
        {kNoSensor, 0, 21},
    };
    for (const Case& c : from_device)
        EXPECT_EQ(lod_level_for_device(c.device, c.sensor), c.level)
            << c.sensor << "/" << int{c.device};
}

// What a profile stores is what the mouse gives back: sent and read again, the level is the same.
TEST(DeviceCodes, HeldLiftOffLevelReadsBackUnchanged) {
    struct Case {
        int sensor;
        int32_t level;
        int32_t held;
    };
    const Case cases[] = {
        {kSensorType1, 0, 0},   {kSensorType1, 1, 10}, {kSensorType1, 9, 10},
        {kSensorType1, 10, 10}, {kSensorType2, 0, 0},  {kSensorType2, 5, 5},
        {kSensorType2, 9, 9},   {kSensorType2, 10, 9}, {kNoSensor, 7, 7},
    };
    for (const Case& c : cases) {
        // The level is first brought to one the sensor can hold: on sensor type 2, level 10 is
        // held as 9, sent as 29 and read as 9.
        const int32_t held = held_lod_level(c.level, c.sensor);
        EXPECT_EQ(held, c.held) << c.sensor << "/" << c.level;
        // With no sensor the level is held as given (7), but its device code is 0, so there is no
        // way back to compare.
        if (c.sensor == kNoSensor) continue;
        EXPECT_EQ(lod_level_for_device(lod_for_level(held, c.sensor), c.sensor), held)
            << c.sensor << "/" << c.level;
    }
}

TEST(DeviceCodes, FunctionCodesBothWays) {
    struct Case {
        int32_t code;
        uint8_t type;
        uint8_t value;
    };
    // Codes 15 and 16 are left out because their entries depend on a macro or key as well; they
    // are checked from the device side below.
    const Case cases[] = {{1, 0, 1},  {2, 0, 2},    {3, 0, 4},   {4, 0, 16},  {5, 0, 8},
                          {6, 1, 1},  {7, 1, 0xFF}, {8, 10, 1},  {9, 11, 1},  {10, 9, 0},
                          {11, 8, 1}, {12, 14, 1},  {13, 13, 1}, {14, 12, 1}, {17, 0xFF, 1}};
    for (const Case& c : cases) {
        const EntryForm e = entry_for_function(c.code);
        EXPECT_EQ(+e.type, c.type) << c.code;
        EXPECT_EQ(+e.value, c.value) << c.code;
        EXPECT_EQ(function_for_entry(c.type, c.value), c.code) << c.code;
    }
    EXPECT_EQ(function_for_entry(0xFF, 0), 17);  // disabled as the mouse reports it
    EXPECT_EQ(function_for_entry(2, 0x04), 16);
    EXPECT_EQ(function_for_entry(3, 5), 15);
    // A known type with an unknown value gives 0 instead of the nearest function.
    EXPECT_EQ(function_for_entry(0, 3), 0);
    EXPECT_EQ(function_for_entry(1, 2), 0);
    EXPECT_EQ(function_for_entry(4, 1), 0);
    EXPECT_EQ(+entry_for_function(0).type, 0);
    EXPECT_EQ(entry_for_function(99).value, 0);
}

}  // namespace
}  // namespace kv::profiles
