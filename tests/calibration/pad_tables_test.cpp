// The lift-off encodings and the surface fields a pad selection writes into the mouse's record.
#include "calibration/pad_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "calibration/apply_pad_selection.h"

namespace kv::calibration {
namespace {

TEST(PadTables, LiftOffEncodings) {
    // Sensor type 1 knows near and far; sensor type 2 the table; no mouse takes nothing.
    const struct {
        int sensor, level;
        std::optional<uint8_t> command;
    } commands[] = {{1, 0, 0},           {1, 4, 0},   {1, 5, 9},
                    {1, 9, 9},           {2, 0, 11},  {2, 5, 21},
                    {2, 9, 29},          {2, 10, 31}, {0, 3, std::nullopt},
                    {3, 3, std::nullopt}};
    for (const auto& c : commands)
        EXPECT_EQ(lift_off_command(c.sensor, c.level), c.command) << c.sensor << "/" << c.level;
    // The record's byte: 7 a level plus 37, never above 100.
    const std::pair<int32_t, uint8_t> percents[] = {{0, 37}, {1, 44}, {8, 93}, {9, 100}, {10, 100}};
    for (const auto& [level, percent] : percents) EXPECT_EQ(lift_off_percent(level), percent);
    // Stored, a level is one the mouse reads back as it is: sensor type 1 near or far as told.
    const struct {
        int sensor, level;
        int32_t stored;
    } stored[] = {{1, 0, 0}, {1, 4, 0}, {1, 5, 10}, {1, 9, 10}, {2, 0, 0},
                  {2, 6, 6}, {2, 9, 9}, {2, 10, 9}, {0, 3, 3}};
    for (const auto& c : stored)
        EXPECT_EQ(stored_lift_off_level(c.sensor, c.level), c.stored) << c.sensor << "/" << c.level;
    EXPECT_EQ(pad_name(MakerPadTable[3]), u" VARGA      ");
    EXPECT_EQ(MakerPadTable[1].cal[0], 0x25);
}

TEST(PadTables, PatchSurfaceByChoice) {
    SurfaceChoice choice;
    choice.custom_pad_count = 2;
    choice.custom_pads[0].cal[0] = 0x11;
    choice.custom_pads[1].cal[0] = 0x22;
    set_pad_name(choice.custom_pads[1], u"A long name of twenty-five");
    choice.maker_pad.cal[0] = 0x33;
    choice.lod_level = 2;

    const struct {
        uint8_t selection;
        uint8_t calibration_on, first_byte;
    } cases[] = {
        {0x81, 0x81, 0x33},  // a maker pad: its bytes
        {1, 0x81, 0x22},     // a custom pad in the list
        {2, 0, 0xEE},        // beyond the list: no calibration, bytes as they were
        {6, 0, 0xEE},        // calibration off
    };
    for (const auto& c : cases) {
        auto device = std::make_unique<DeviceProfile>();
        std::memset(device.get(), 0xEE, sizeof *device);
        choice.pad_selection = c.selection;
        patch_surface(choice, *device);
        SCOPED_TRACE(int(c.selection));
        EXPECT_EQ(device->pad_selection, c.selection);
        EXPECT_EQ(device->calibration_on, c.calibration_on);
        EXPECT_EQ(device->calibration[0], c.first_byte);
        EXPECT_EQ(device->lod, 51);
        EXPECT_EQ(device->pads[1].cal[0], 0x22);
        EXPECT_EQ(device->pads[1].zero, 0xEE);            // the byte between is left as read
        EXPECT_EQ(+device->pads[1].name[19], int(u't'));  // the first 20 characters
        EXPECT_EQ(+device->pads[0].name[0], 0);
        EXPECT_EQ(device->rgb[0], 0xEE);
    }
}

}  // namespace
}  // namespace kv::calibration
