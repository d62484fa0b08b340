#include "profiles/profile_defaults.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "profiles/default_colours.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"

namespace kv::profiles {

const char* const kAppVersion = KV_APP_VERSION;

namespace {

using Dpi = std::array<int32_t, 4>;  // levels 1..4, X = Y

static_assert(kDefaultLedColours.size() == kProfileCount);
static_assert(kDefaultColourChoices.size() == kProfileCount);

struct SensorDefaults {
    Dpi dpi;
    int32_t report_rate;
};

// clang-format off
// Sensor type 1 holds resolutions in steps of 100: profile 5's first level is what a new mouse
// of that type holds (sent in the same bytes as 450, read back as 400).
constexpr std::array<SensorDefaults, kProfileCount> kSensor1Defaults = {{
    {{500, 1000, 1500, 2000}, 500},
    {{400, 800, 1600, 3200}, 125},
    {{300, 600, 1200, 2400}, 500},
    {{1000, 2000, 3000, 4000}, 1000},
    {{400, 900, 1800, 3600}, 500},
}};
constexpr std::array<SensorDefaults, kProfileCount> kSensor2Defaults = {{
    {{600, 1200, 2400, 4800}, 500},
    {{400, 800, 1600, 3200}, 500},
    {{800, 1600, 3200, 6400}, 1000},
    {{1000, 2000, 3000, 4000}, 1000},
    {{450, 900, 1800, 3600}, 500},
}};
// clang-format on

// With no mouse the levels are not all X = Y pairs of a table row; they are given whole.
constexpr std::array<int32_t, 8> kNoSensorDpi = {810, 810, 1620, 1620, 3600, 3600, 6030, 6030};
constexpr int32_t kNoSensorRate = 500;

constexpr std::array<int32_t, 8> kResetAllDpi = {800, 800, 1600, 1600, 3200, 3200, 6400, 6400};

void set_dpi_pairs(ProfileRecord& r, const Dpi& levels) {
    for (int level = 0; level < 4; ++level) {
        r.dpi[2 * level] = levels[level];
        r.dpi[2 * level + 1] = levels[level];
    }
}

void set_dpi(ProfileRecord& r, const std::array<int32_t, 8>& values) {
    for (int k = 0; k < 8; ++k) r.dpi[k] = values[k];
}

void set_default_buttons(ProfileRecord& r) {
    for (size_t slot = 0; slot < kMouseButtons; ++slot) {
        r.button_function[slot] = DefaultFunctions[slot];
        r.button_param[slot] = 0;
    }
}

// The record's fields that no control shows; only their defaults are fixed.
void set_sensor_mode_defaults(ProfileRecord& r) {
    r.optical_mode = 1;
    const std::array<int32_t, 4> optical = {400, 800, 1600, 3200};
    const std::array<int32_t, 4> prism = {400, 800, 1600, 4800};
    for (int k = 0; k < 4; ++k) {
        r.optical_dpi[k] = optical[k];
        r.prism_dpi[k] = prism[k];
    }
    r.prism_mode = 0;
    r.laser_mode = 0;
}

// The profile's own default colour with the choice that gives it, so that the colour window
// opens on the swatch showing it, or in custom mode where no swatch does.
void set_colour(ProfileRecord& r, int index) {
    std::memcpy(r.led_rgb, kDefaultLedColours[size_t(index)].data(), 3);
    r.led_colour_choice = kDefaultColourChoices[size_t(index)];
}

void set_enabled_unnamed(ProfileRecord& r) {
    r.in_use = 1;
    r.name[0] = 0;
}

}  // namespace

void set_version_texts(ProfileStore& store, uint16_t fw_version) {
    char text[32];
    std::snprintf(text, sizeof text, "V%d.%2.2d", fw_version / 100, fw_version % 100);
    set_fixed_text(store.fw_version, text);
    set_fixed_text(store.app_version, kAppVersion);
}

void reset_all_profiles(ProfileStore& store, uint16_t fw_version) {
    std::memset(store.profiles, 0, sizeof store.profiles);
    store.current_profile = 1;
    store.led_on = 1;
    set_version_texts(store, fw_version);
    for (int p = 0; p < kProfileCount; ++p) {
        ProfileRecord& r = store.profiles[p];
        set_enabled_unnamed(r);
        set_default_buttons(r);
        r.report_rate = 125;
        r.wheel_speed_level = 3;
        r.double_click_level = 5;
        r.pointer_speed_level = 5;
        r.power_save = 0;
        r.lod_level = 5;
        r.angle_snap_level = 5;
        set_sensor_mode_defaults(r);
        set_dpi(r, kResetAllDpi);
        r.ambient_light = 0;
        set_colour(r, p);
    }
}

void reset_profile(ProfileStore& store, int index, int sensor_type) {
    if (!is_profile_index(index)) return;
    ProfileRecord& r = store.profiles[index];
    set_enabled_unnamed(r);

    if (sensor_type == kSensorType1 || sensor_type == kSensorType2) {
        const SensorDefaults& d =
            (sensor_type == kSensorType1 ? kSensor1Defaults : kSensor2Defaults)[index];
        set_dpi_pairs(r, d.dpi);
        r.report_rate = d.report_rate;
    } else {
        set_dpi(r, kNoSensorDpi);
        r.report_rate = kNoSensorRate;
    }

    set_sensor_mode_defaults(r);
    set_colour(r, index);
    r.angle_tuning = 0;
    r.ambient_light = 20;
    r.mouse_acceleration = 0;
    r.pad_selection = DEVICE_PAD_MAKER;  // maker surface 0
    const uint8_t maker_cal[3] = {30, 74, 0};
    std::memcpy(r.maker_pad.cal, maker_cal, 3);
    r.wheel_speed_level = 3;
    r.double_click_level = 5;
    r.pointer_speed_level = 5;
    r.power_save = 0;
    r.lod_level = 5;
    r.angle_snap_level = 0;
    if (sensor_type == kSensorType1) {
        const uint8_t sensor1_cal[3] = {16, 10, 0};
        std::memcpy(r.maker_pad.cal, sensor1_cal, 3);
        // The sensor knows lift-off on or off, and reads back "on" as level 10 (see
        // lod_level_for_device): a default the mouse holds as it is.
        r.lod_level = 10;
    }
    set_default_buttons(r);
}

}  // namespace kv::profiles
