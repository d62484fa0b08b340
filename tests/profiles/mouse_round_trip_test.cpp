// Profiles through the virtual mouse: record -> fill_device_profile -> write -> read ->
// take_device_profile gives back the record, except where the mouse holds less (listed below).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "device_api/device_session.h"
#include "device_api/wire_format.h"
#include "emulator/virtual_bus.h"
#include "profiles/device_conversion.h"
#include "profiles/working_macros.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

namespace rk = row_kind;

std::vector<std::string> events_of(const MacroRecord& m) {
    std::vector<std::string> out;
    for (int i = 0; i < valid_event_count(m); ++i)
        out.push_back(std::string(fixed_text(m.events[i].kind)) + "|" +
                      std::string(fixed_text(m.events[i].text)) + "|" +
                      std::string(fixed_text(m.events[i].action)));
    return out;
}

class MouseRoundTrip : public ::testing::TestWithParam<uint16_t> {
  protected:
    void SetUp() override {
        bus_.add_mouse(GetParam());
        ASSERT_EQ(session_.open(), 1);
        sensor_ = session_.sensor_type();
        ASSERT_NE(sensor_, 0);
        reset_all_profiles(*store_, 0);
    }

    void add(int slot, const std::string& text, int row_kind) {
        add_macro_event(store_->macro_set.macros[slot], text, row_kind, false, 0);
    }

    // Writes profile `index`, with the macros of the working set as its own, and reads it back
    // into the store.
    void round_trip(int index) {
        store_macros_into_profile(*store_, index);
        fill_device_profile(*store_, index, sensor_, *device_);
        ASSERT_TRUE(session_.write_profile(static_cast<uint8_t>(index), device_.get()));
        auto read = std::make_unique<DeviceProfile>();
        ASSERT_TRUE(session_.read_profile(static_cast<uint8_t>(index), read.get()));
        take_device_profile(*store_, index, *read, {sensor_, 120, nullptr});
    }

    emu::VirtualBus bus_;
    device::CountingPause pause_;
    device::DeviceSession session_{bus_, pause_, device::kCurrentGeneration};
    int sensor_ = 0;
    std::unique_ptr<ProfileStore> store_ = allocate_profile_store();
    std::unique_ptr<DeviceProfile> device_ = std::make_unique<DeviceProfile>();
};

TEST_P(MouseRoundTrip, EveryFunctionCodeComesBack) {
    // Slot 3 always carries Profile Select; the other six slots cycle through the codes.
    const int32_t codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 17};
    for (size_t first = 0; first < std::size(codes); first += 6) {
        ProfileRecord& r = store_->profiles[1];
        std::vector<int32_t> expected(7, 11);
        for (int slot = 0, k = 0; slot < 7; ++slot) {
            if (slot == 3) continue;
            expected[slot] = codes[(first + k++) % std::size(codes)];
            r.button_function[slot] = expected[slot];
        }
        round_trip(1);
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_EQ(+store_->profiles[1].button_function[slot], expected[slot]) << slot;
    }
}

TEST_P(MouseRoundTrip, SettingsKeysPadsAndColours) {
    ProfileRecord& r = store_->profiles[2];
    const int32_t dpi[8] = {400, 800, 1200, 1600, 2000, 2400, 3200, 3600};
    for (int k = 0; k < 8; ++k) r.dpi[k] = dpi[k];
    r.report_rate = 500;
    r.power_save = 60;
    r.ambient_light = 20;
    r.angle_tuning = -12;
    r.angle_snap_level = 3;
    r.lod_level = 0;
    r.mouse_acceleration = 4;
    r.led_colour_choice = 0x80;
    r.led_rgb[0] = 12, r.led_rgb[1] = 34, r.led_rgb[2] = 56;
    r.button_function[0] = 16;
    r.button_param[0] = 0x41 | (0x02 << 8);  // Shift + A
    r.button_function[5] = 16;
    r.button_param[5] = 0x70 | (0x11 << 8);  // left and right Ctrl + F1
    r.custom_pad_count = 2;
    r.pad_selection = 1;
    for (int k = 0; k < 2; ++k) {
        r.custom_pads[k].cal[0] = static_cast<uint8_t>(20 + k);
        r.custom_pads[k].cal[1] = static_cast<uint8_t>(40 + k);
        r.custom_pads[k].cal[2] = static_cast<uint8_t>(k);
        const std::u16string name = k == 0 ? u"Desk" : u"Cloth pad";
        std::memcpy(r.custom_pads[k].name, name.data(), name.size() * 2);  // packed: no std::copy
    }
    round_trip(2);

    const ProfileRecord& back = store_->profiles[2];
    for (int k = 0; k < 8; ++k) EXPECT_EQ(+back.dpi[k], dpi[k]) << k;
    EXPECT_EQ(+back.report_rate, 500);
    EXPECT_EQ(+back.power_save, 60);
    EXPECT_EQ(+back.ambient_light, 20);
    EXPECT_EQ(+back.angle_tuning, -12);
    EXPECT_EQ(+back.angle_snap_level, 3);
    EXPECT_EQ(+back.lod_level, 0);
    EXPECT_EQ(+back.mouse_acceleration, 4);
    EXPECT_EQ(+back.led_colour_choice, 0x80);
    EXPECT_EQ(+back.led_rgb[0], 12);
    EXPECT_EQ(+back.led_rgb[2], 56);
    EXPECT_EQ(+back.button_param[0], 0x41 | (0x02 << 8));
    // The mouse holds one Ctrl bit: both sides come back as left Ctrl.
    EXPECT_EQ(+back.button_param[5], 0x70 | (0x01 << 8));
    EXPECT_EQ(+back.custom_pad_count, 2);
    EXPECT_EQ(+back.pad_selection, 1);
    EXPECT_EQ(+back.custom_pads[1].cal[1], 41);
    char16_t name[20] = {};
    std::memcpy(name, back.custom_pads[1].name, sizeof name);
    EXPECT_EQ(std::u16string(name), u"Cloth pad");
}

TEST_P(MouseRoundTrip, LiftOffComesBackInTheMousesGrain) {
    // Sensor type 1 keeps only "on" (level 10) or "off"; sensor type 2 keeps levels 0..9 and
    // sends 10 as 29, which reads back as 9.
    const std::pair<int32_t, int32_t> sensor1[] = {{0, 0}, {5, 10}, {10, 10}};
    const std::pair<int32_t, int32_t> sensor2[] = {{0, 0}, {5, 5}, {9, 9}, {10, 9}};
    const auto& cases = sensor_ == kSensorType1
                            ? std::span<const std::pair<int32_t, int32_t>>(sensor1)
                            : std::span<const std::pair<int32_t, int32_t>>(sensor2);
    for (const auto& [level, back] : cases) {
        store_->profiles[0].lod_level = level;
        round_trip(0);
        EXPECT_EQ(+store_->profiles[0].lod_level, back) << level;
    }
}

TEST_P(MouseRoundTrip, MacrosOfEveryEventKind) {
    add(0, " A ", rk::kKeyDown);
    add(0, "0.125", rk::kDelay);
    add(0, " A ", rk::kKeyUp);
    add(0, "Left Click        ", rk::kMouseDown);
    add(0, "Left Click        ", rk::kMouseUp);
    add(0, "Right Click       ", rk::kMouseDown);
    add(0, "Scroll Wheel Click", rk::kMouseDown);
    add(0, "1.000", rk::kDelay);
    add(0, "Browser Forward   ", rk::kMouseDown);
    add(0, "Browser Backward  ", rk::kMouseUp);
    add(0, "Scroll Wheel Up   ", rk::kWheelUpPress);
    add(0, "Scroll Wheel Down ", rk::kWheelDownPress);
    set_fixed_text(store_->macro_set.macros[0].macro_name, "Combo");
    for (int i = 0; i < 100; ++i) add(1, " B ", i % 2 ? rk::kKeyUp : rk::kKeyDown);
    store_->macro_set.macro_count = 2;
    ProfileRecord& r = store_->profiles[4];
    r.button_function[1] = 15, r.button_param[1] = 2, r.macro_repeat[1] = 5;
    r.button_function[2] = 15, r.button_param[2] = 1, r.macro_repeat[2] = 241;
    round_trip(4);

    const ProfileRecord& back = store_->profiles[4];
    // Numbered by slot: macro 1 ("Combo") stays 1, macro 2 stays 2.
    EXPECT_EQ(+back.button_param[2], 1);
    EXPECT_EQ(+back.macro_repeat[2], 241);
    EXPECT_EQ(+back.button_param[1], 2);
    EXPECT_EQ(+back.macro_repeat[1], 5);
    EXPECT_EQ(+store_->macro_set.macro_count, 2);
    // The mouse keeps no names: a macro read from it is named after its number.
    EXPECT_EQ(fixed_text(store_->macro_set.macros[0].macro_name), "MACRO_1");
    EXPECT_EQ(fixed_text(store_->macro_set.macros[1].macro_name), "MACRO_2");

    // What the mouse cannot hold: pauses in 20 ms units (125 ms -> 120 ms), the mouse-side
    // names of buttons and wheel, and wheel steps as presses.
    const std::vector<std::string> combo = {
        "k| A |down",
        "t|0.120|",
        "k| A |up",
        "m|Left Click     |down",
        "m|Left Click     |up",
        "m|Right Click    |down",
        "m|Middle Click   |down",
        "t|1.000|",
        "m|Browser Forward|down",
        "m|Browser Backward|up",
        "m|Scroll Wheel Up|down",
        "m|Scroll Wheel Down|down",
    };
    EXPECT_EQ(events_of(store_->macro_set.macros[0]), combo);
    // The mouse reads back at most 80 events of a macro.
    EXPECT_EQ(+store_->macro_set.macros[1].event_count, 80);
}

// A record read from the mouse, brought into write form and written back, leaves the
// mouse as it was; written back without the rewrite, its macros would change.
TEST_P(MouseRoundTrip, ReadFormRewrittenWritesTheMouseUnchanged) {
    for (int i = 0; i < 40; ++i) add(0, i % 2 ? " C " : " D ", i % 2 ? rk::kKeyUp : rk::kKeyDown);
    add(1, "Browser Forward   ", rk::kMouseDown);
    add(1, "0.300", rk::kDelay);
    add(1, "Browser Forward   ", rk::kMouseUp);
    store_->macro_set.macro_count = 2;
    ProfileRecord& r = store_->profiles[2];
    r.button_function[0] = 15, r.button_param[0] = 1, r.macro_repeat[0] = 3;
    r.button_function[4] = 15, r.button_param[4] = 2, r.macro_repeat[4] = 241;
    store_macros_into_profile(*store_, 2);
    fill_device_profile(*store_, 2, sensor_, *device_);
    ASSERT_TRUE(session_.write_profile(2, device_.get()));
    const emu::ProfileMemory before = bus_.mouse(0).state.profiles[2];

    auto read = std::make_unique<DeviceProfile>();
    ASSERT_TRUE(session_.read_profile(2, read.get()));
    auto unchanged = std::make_unique<DeviceProfile>(*read);
    rewrite_form(*read);
    ASSERT_TRUE(session_.write_profile(2, read.get()));
    EXPECT_TRUE(bus_.mouse(0).state.profiles[2] == before);

    ASSERT_TRUE(session_.write_profile(2, unchanged.get()));
    EXPECT_FALSE(bus_.mouse(0).state.profiles[2] == before);
}

// A new mouse holds what the program's profile reset writes, so resetting changes nothing
// but the lift-off byte of sensor type 1, which the program sends as 10 for "on"...
TEST_P(MouseRoundTrip, ResetWritesTheFactoryMemory) {
    const emu::MouseState factory = emu::factory_state(GetParam());
    for (int index = 0; index < kProfileCount; ++index) {
        SCOPED_TRACE(index);
        reset_profile(*store_, index, sensor_);
        fill_device_profile(*store_, index, sensor_, *device_);
        ASSERT_TRUE(session_.write_profile(static_cast<uint8_t>(index), device_.get()));
        emu::ProfileMemory expected = factory.profiles[index];
        if (sensor_ == kSensorType1) expected.settings[device::wire::settings_byte::kLiftOff] = 10;
        EXPECT_TRUE(bus_.mouse(0).state.profiles[index] == expected);
    }
}

// ... and the defaults are values the mouse holds: a reset profile comes back as it went.
TEST_P(MouseRoundTrip, ResetComesBackUnchanged) {
    for (int index = 0; index < kProfileCount; ++index) {
        SCOPED_TRACE(index);
        store_->profiles[index].angle_tuning = 12;
        reset_profile(*store_, index, sensor_);
        const auto sent = std::make_unique<ProfileRecord>(store_->profiles[index]);
        round_trip(index);
        const ProfileRecord& back = store_->profiles[index];
        EXPECT_EQ(+back.lod_level, +sent->lod_level);
        EXPECT_EQ(+back.angle_tuning, 0);
        EXPECT_EQ(+back.angle_snap_level, +sent->angle_snap_level);
        EXPECT_EQ(+back.report_rate, +sent->report_rate);
        EXPECT_EQ(+back.led_colour_choice, +sent->led_colour_choice);
        EXPECT_EQ(+back.ambient_light, +sent->ambient_light);
        EXPECT_EQ(+back.mouse_acceleration, +sent->mouse_acceleration);
        EXPECT_EQ(+back.pad_selection, +sent->pad_selection);
        EXPECT_EQ(std::memcmp(back.maker_pad.cal, sent->maker_pad.cal, 3), 0);
        for (int k = 0; k < 8; ++k) EXPECT_EQ(+back.dpi[k], +sent->dpi[k]) << k;
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_EQ(+back.button_function[slot], +sent->button_function[slot]) << slot;
    }
}

// ... and a profile read and saved unchanged leaves the mouse as it was: the buttons where
// they were, the maker surface's calibration kept. Only the lift-off byte of sensor type 1
// comes back in the program's grain (on or off, sent as 10).
TEST_P(MouseRoundTrip, UnchangedSaveChangesNothing) {
    const emu::MouseState factory = emu::factory_state(GetParam());
    for (int index = 0; index < kProfileCount; ++index) {
        SCOPED_TRACE(index);
        auto read = std::make_unique<DeviceProfile>();
        ASSERT_TRUE(session_.read_profile(static_cast<uint8_t>(index), read.get()));
        take_device_profile(*store_, index, *read, {sensor_, 120, nullptr});
        fill_device_profile(*store_, index, sensor_, *device_);
        ASSERT_TRUE(session_.write_profile(static_cast<uint8_t>(index), device_.get()));

        emu::ProfileMemory expected = factory.profiles[index];
        if (sensor_ == kSensorType1) expected.settings[device::wire::settings_byte::kLiftOff] = 10;
        const emu::ProfileMemory& now = bus_.mouse(0).state.profiles[index];
        EXPECT_TRUE(now == expected);
        for (size_t i = 0; i < now.settings.size(); ++i)
            EXPECT_EQ(now.settings[i], expected.settings[i]) << "settings byte " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSensors, MouseRoundTrip, ::testing::Values(0x1016, 0x1017));

}  // namespace
}  // namespace kv::profiles
