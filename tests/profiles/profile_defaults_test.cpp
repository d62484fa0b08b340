/*
 * Checks the two ways of putting profiles back to their defaults. reset_all_profiles clears the
 * records and gives them common values that don't depend on a sensor, while reset_profile handles
 * one profile, chooses values by sensor type and keeps the macros and surfaces stored in it. The
 * tests first put other values into a store, then reset and compare fields, so a field that the
 * reset skips shows up.
 */
#include "profiles/profile_defaults.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "profiles/fixed_text.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

std::array<int32_t, 8> dpi_of(const ProfileRecord& r) {
    std::array<int32_t, 8> out;
    // Copies element by element into an aligned array, so that gtest can take references to the
    // result.
    for (int k = 0; k < 8; ++k) out[k] = r.dpi[k];
    return out;
}

TEST(ResetAllProfiles, EveryProfileInUseAt125HzInTheColourOfItsIndex) {
    auto store = allocate_profile_store();
    // Marks the working set and one profile beforehand: the name and repeat of that profile must
    // be cleared, the count of the working set must survive.
    store->macro_set.macro_count = 4;
    store->profiles[2].name[0] = 'x';
    store->profiles[2].macro_repeat[0] = 9;
    reset_all_profiles(*store, 120);

    const uint8_t colours[5][3] = {
        {255, 0, 0}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {128, 0, 255}};
    for (int p = 0; p < kProfileCount; ++p) {
        const ProfileRecord& r = store->profiles[p];
        EXPECT_EQ(+r.in_use, 1);
        EXPECT_EQ(+r.report_rate, 125);
        EXPECT_EQ(std::memcmp(r.led_rgb, colours[p], 3), 0) << p;
        EXPECT_EQ(+r.button_function[3], 11);
        EXPECT_EQ(+r.angle_snap_level, 5);
        // Values come in pairs, one for each axis of a DPI level, so the eight numbers are four
        // levels: 800, 1600, 3200 and 6400.
        EXPECT_EQ(dpi_of(r),
                  (std::array<int32_t, 8>{800, 800, 1600, 1600, 3200, 3200, 6400, 6400}));
    }
    EXPECT_EQ(+store->profiles[2].name[0], 0);
    EXPECT_EQ(+store->profiles[2].macro_repeat[0], 0);
    EXPECT_EQ(+store->macro_set.macro_count, 4);  // the working set is not touched
    EXPECT_EQ(+store->current_profile, 1);
    EXPECT_EQ(fixed_text(store->fw_version), "V1.20");
    EXPECT_EQ(fixed_text(store->app_version), "V1.20");
    // The number is split into hundreds and a two-digit rest: 120 gives V1.20, and 105 gives V1.05
    // with its zero kept.
    set_version_texts(*store, 105);
    EXPECT_EQ(fixed_text(store->fw_version), "V1.05");
}

TEST(ResetProfile, DpiAndRateBySensorType) {
    struct Case {
        int index;
        int sensor;
        std::array<int32_t, 8> dpi;
        int32_t rate;
        int32_t lod;
        uint8_t cal0;
    };
    // Sensor type 1 goes with lift-off 10 and first calibration byte 16, type 2 with 5 and 30.
    // Without a sensor, profile index 4 has DPI values of its own, starting at 810, but the
    // lift-off and calibration of type 2.
    const Case cases[] = {
        {3, kSensorType2, {1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000}, 1000, 5, 30},
        {0, kSensorType1, {500, 500, 1000, 1000, 1500, 1500, 2000, 2000}, 500, 10, 16},
        {1, kSensorType1, {400, 400, 800, 800, 1600, 1600, 3200, 3200}, 125, 10, 16},
        {4, kSensorType1, {400, 400, 900, 900, 1800, 1800, 3600, 3600}, 500, 10, 16},
        {2, kSensorType2, {800, 800, 1600, 1600, 3200, 3200, 6400, 6400}, 1000, 5, 30},
        {4, kNoSensor, {810, 810, 1620, 1620, 3600, 3600, 6030, 6030}, 500, 5, 30},
    };
    for (const Case& c : cases) {
        // A fresh store for each case, so no value can be left over from the reset before.
        auto store = allocate_profile_store();
        reset_profile(*store, c.index, c.sensor);
        const ProfileRecord& r = store->profiles[c.index];
        EXPECT_EQ(dpi_of(r), c.dpi) << c.index;
        EXPECT_EQ(+r.report_rate, c.rate) << c.index;
        EXPECT_EQ(+r.lod_level, c.lod) << c.index;
        EXPECT_EQ(+r.maker_pad.cal[0], c.cal0) << c.index;
        EXPECT_EQ(+r.pad_selection, 0x80);
        EXPECT_EQ(+r.ambient_light, 20);
        // Here angle snapping becomes 0, whereas reset_all_profiles sets it to 5.
        EXPECT_EQ(+r.angle_snap_level, 0);
    }
}

// A reset gives back every setting a control or the command line changes, not only some.
TEST(ResetProfile, RestoresAngleTuningAndAcceleration) {
    auto store = allocate_profile_store();
    ProfileRecord& r = store->profiles[2];
    // None of these three is the default, so a reset that forgot one would leave it standing.
    r.angle_tuning = 12;
    r.angle_snap_level = 7;
    r.mouse_acceleration = 3;
    reset_profile(*store, 2, kSensorType1);
    EXPECT_EQ(+r.angle_tuning, 0);
    EXPECT_EQ(+r.angle_snap_level, 0);
    EXPECT_EQ(+r.mouse_acceleration, 0);
}

// Each profile gets its own colour back with the choice that gives it: the first and fourth are
// swatches (red, green), the other three no swatch's colour and so custom. Either reset does,
// whatever colour and choice the profile held.
TEST(ResetProfile, GivesEachProfileItsOwnColourAndChoice) {
    const struct {
        uint8_t rgb[3];
        uint8_t choice;
    } defaults[kProfileCount] = {
        {{255, 0, 0}, 0}, {{255, 255, 0}, 0x80}, {{0, 255, 255}, 0x80},
        {{0, 255, 0}, 3}, {{128, 0, 255}, 0x80},
    };
    // The held choices are one that is a profile's own default (0), one that is nobody's (5) and
    // the custom one. The colour 1, 2, 3 matches no default, so every profile's colour must really
    // be rewritten.
    for (const uint8_t held_choice : {uint8_t{0}, uint8_t{5}, uint8_t{0x80}}) {
        auto store = allocate_profile_store();
        for (int p = 0; p < kProfileCount; ++p) {
            ProfileRecord& r = store->profiles[p];
            r.led_colour_choice = held_choice;
            r.led_rgb[0] = 1, r.led_rgb[1] = 2, r.led_rgb[2] = 3;
            reset_profile(*store, p, kSensorType2);
            EXPECT_EQ(std::memcmp(r.led_rgb, defaults[p].rgb, 3), 0) << p;
            EXPECT_EQ(+r.led_colour_choice, +defaults[p].choice) << p << " held " << +held_choice;
        }
        // Follows the single resets on the same store, so both kinds of reset must agree on the
        // choice for each profile.
        reset_all_profiles(*store, 120);
        for (int p = 0; p < kProfileCount; ++p)
            EXPECT_EQ(+store->profiles[p].led_colour_choice, +defaults[p].choice) << p;
    }
}

// A single reset isn't a wipe: the macro data, custom surfaces and the maker surface's name belong
// to the user and stay, where reset_all_profiles would clear a repeat count.
TEST(ResetProfile, KeepsMacrosSurfacesAndTheMakerSurfaceName) {
    auto store = allocate_profile_store();
    ProfileRecord& r = store->profiles[3];
    r.macro_repeat[2] = 241;
    // Index 8 lies past the seven buttons of the mouse, and this entry must be kept too.
    r.button_param[8] = 77;
    r.custom_pads[1].cal[2] = 9;
    r.custom_pads[1].name[0] = u'P';
    r.maker_pad.name[0] = u'M';
    r.macro_count = 2;
    // The one field marked here that the reset does change, back to 0.
    r.mouse_acceleration = 7;
    reset_profile(*store, 3, kSensorType2);
    EXPECT_EQ(+r.macro_repeat[2], 241);
    EXPECT_EQ(+r.button_param[8], 77);
    EXPECT_EQ(+r.custom_pads[1].cal[2], 9);
    EXPECT_EQ(+r.custom_pads[1].name[0], u'P');
    EXPECT_EQ(+r.maker_pad.name[0], u'M');
    EXPECT_EQ(+r.macro_count, 2);
    EXPECT_EQ(+r.mouse_acceleration, 0);
    // The maker surface is reset in part: its calibration is written anew while its name, checked
    // above, stays.
    EXPECT_EQ(+r.maker_pad.cal[1], 74);
}

}  // namespace
}  // namespace kv::profiles
