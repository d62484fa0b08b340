#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "profiles/device_conversion.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

namespace rk = row_kind;

class FillDeviceProfile : public ::testing::Test {
  protected:
    void SetUp() override { reset_all_profiles(*store_, 120); }

    ProfileRecord& record(int index = 0) { return store_->profiles[index]; }
    // Adds an event to macro `slot` of profile `index`'s own list, which then keeps that macro.
    void add(int slot, const std::string& text, int row_kind, int index = 0) {
        add_macro_event(record(index).macros[slot], text, row_kind, false, 0);
        const int32_t count = record(index).macro_count;
        record(index).macro_count = std::max(count, slot + 1);
    }
    void assign_macro(int button, int32_t number, int32_t repeat = 1) {
        record().button_function[button] = 15;
        record().button_param[button] = number;
        record().macro_repeat[button] = repeat;
    }
    const DeviceProfile& fill(int index = 0, int sensor = kSensorType2) {
        fill_device_profile(*store_, index, sensor, *device_);
        return *device_;
    }

    std::unique_ptr<ProfileStore> store_ = allocate_profile_store();
    std::unique_ptr<DeviceProfile> device_ = std::make_unique<DeviceProfile>();
};

TEST_F(FillDeviceProfile, CommonFieldsAndClamps) {
    ProfileRecord& r = record(2);
    r.report_rate = 333;
    r.angle_tuning = -100;
    r.power_save = 0x178;  // low byte only
    r.dpi[0] = 0x12345;
    r.angle_snap_level = 15;  // not clamped on the way out
    r.in_use = 2;
    const DeviceProfile& d = fill(2);
    EXPECT_EQ(+d.index, 2);
    EXPECT_EQ(+d.fixed_0800, 0x0800);
    EXPECT_EQ(+d.enabled, 0);  // only 1 counts as in use
    EXPECT_EQ(+d.rate_code, 1);
    EXPECT_EQ(+d.angle_tuning, -30);
    EXPECT_EQ(+d.power_save, 0x78);
    EXPECT_EQ(+d.dpi[0], 0x2345);
    EXPECT_EQ(+d.angle_snap, 15);
    EXPECT_EQ(+d.rgb[1], 255);
    EXPECT_EQ(+d.lod, 21);  // level 5, sensor type 2
}

TEST_F(FillDeviceProfile, ButtonsSlot3AndWheelEntries) {
    record().button_function[3] = 12;  // Double Click: the mouse still gets Profile Select
    record().button_function[1] = 17;
    record().button_function[2] = 0;
    record().button_function[4] = 16;
    record().button_param[4] = 0x41 | (0x12 << 8);  // A with left and right... flags as stored
    record().button_function[5] = 16;
    record().button_param[5] = 0xFF;  // no such key
    const DeviceProfile& d = fill();
    EXPECT_EQ(+d.buttons[0].type, 0);
    EXPECT_EQ(+d.buttons[0].value, 1);
    EXPECT_EQ(+d.buttons[1].type, 0xFF);
    EXPECT_EQ(+d.buttons[1].value, 1);
    EXPECT_EQ(+d.buttons[2].type, 0);
    EXPECT_EQ(+d.buttons[2].value, 0);
    EXPECT_EQ(+d.buttons[3].type, 8);
    EXPECT_EQ(+d.buttons[3].value, 1);
    EXPECT_EQ(+d.buttons[4].type, 2);
    EXPECT_EQ(+d.buttons[4].value, 0x04);
    EXPECT_EQ(+d.buttons[4].extra, 0x12);
    EXPECT_EQ(+d.buttons[5].value, 0);
    EXPECT_EQ(+d.buttons[7].type, 1);
    EXPECT_EQ(+d.buttons[7].value, 1);
    EXPECT_EQ(+d.buttons[8].type, 1);
    EXPECT_EQ(+d.buttons[8].value, 0xFF);
}

TEST_F(FillDeviceProfile, MacroBlocksFromTextEvents) {
    add(0, " A ", rk::kKeyDown);
    add(0, "0.125", rk::kDelay);
    add(0, " A ", rk::kKeyUp);
    add(0, "Scroll Wheel Click", rk::kMouseDown);
    add(0, "1.2345", rk::kDelay);
    add(0, "Scroll Wheel Click", rk::kMouseUp);
    add(0, "Browser Forward   ", rk::kMouseDown);
    add(0, "Browser Backward  ", rk::kMouseDown);
    add(0, "Scroll Wheel Down ", rk::kWheelDownPress);
    add(0, "No Such Button", rk::kMouseDown);  // no device event
    add(0, " NoKey ", rk::kKeyDown);           // usage 0
    assign_macro(1, 1, 241);
    const DeviceProfile& d = fill();
    EXPECT_EQ(+d.buttons[1].type, 3);
    EXPECT_EQ(+d.buttons[1].value, 241);
    EXPECT_EQ(+d.buttons[1].extra, 1);

    struct Expected {
        uint8_t kind;
        uint16_t code;
        uint8_t action;
        uint32_t delay;
    };
    const Expected expected[] = {{1, 0x04, 0, 125},  {1, 0x04, 1, 0}, {0x10, 4, 0, 1234},
                                 {0x10, 4, 1, 0},    {0x10, 8, 0, 0}, {0x10, 16, 0, 0},
                                 {0x11, 0xFF, 0, 0}, {1, 0, 0, 0}};
    const DeviceMacroBlock& block = d.macro_blocks[1];
    ASSERT_EQ(+block.event_count, std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(+block.events[i].kind, +expected[i].kind);
        EXPECT_EQ(+block.events[i].code, +expected[i].code);
        EXPECT_EQ(+block.events[i].action, +expected[i].action);
        EXPECT_EQ(+block.events[i].delay, +expected[i].delay);
    }
}

// Building what is sent changes nothing in the store: not the records' macro lists, not the
// working set, not the current profile. Each profile is sent with its own macros, whichever
// list the working set shows.
TEST_F(FillDeviceProfile, LeavesTheStoreAsItWasAndSendsEachProfilesOwnMacros) {
    add(0, " A ", rk::kKeyDown);
    add(0, " A ", rk::kKeyUp);
    assign_macro(1, 1, 3);
    add(0, " B ", rk::kKeyDown, 3);  // profile 4's own macro 1: one event
    record(3).button_function[1] = 15;
    record(3).button_param[1] = 1;
    std::memcpy(store_->macro_set.macros, record(0).macros, sizeof record(0).macros);
    store_->macro_set.macro_count = 1;  // the working set shows profile 1's list
    store_->current_profile = 7;
    const auto before = allocate_profile_store();
    std::memcpy(before.get(), store_.get(), sizeof(ProfileStore));
    for (int index = 0; index < kProfileCount; ++index) {
        fill(index);
        EXPECT_EQ(std::memcmp(before.get(), store_.get(), sizeof(ProfileStore)), 0) << index;
    }
    fill(0);
    EXPECT_EQ(+device_->macro_blocks[1].event_count, 2);
    fill(3);
    EXPECT_EQ(+device_->macro_blocks[1].event_count, 1);
    EXPECT_EQ(+device_->macro_blocks[1].events[0].code, 0x05);  // B, not profile 1's A
}

TEST_F(FillDeviceProfile, MacroNumbersRepeatsAndTheEventCap) {
    for (int i = 0; i < 100; ++i) {
        add(2, " B ", rk::kKeyDown);
        add(2, " B ", rk::kKeyUp);
    }
    add(4, " C ", rk::kKeyDown);
    assign_macro(0, 0, 0);     // number 0 plays macro 1; a repeat of 0 is sent as 1
    assign_macro(1, 3, 150);   // 200 key events: the mouse gets 128
    assign_macro(2, 1000, 5);  // names no slot: an empty block
    assign_macro(4, 20, 99);   // a slot the program never fills
    const DeviceProfile& d = fill();
    EXPECT_EQ(+d.buttons[0].extra, 1);
    EXPECT_EQ(+d.buttons[0].value, 1);
    EXPECT_EQ(+d.buttons[1].value, 1);
    EXPECT_EQ(+d.macro_blocks[1].event_count, 128);
    EXPECT_EQ(+d.buttons[2].extra, 1000 & 0xFF);
    EXPECT_EQ(+d.macro_blocks[2].event_count, 0);
    EXPECT_EQ(+d.buttons[4].value, 99);
    EXPECT_EQ(+d.macro_blocks[4].event_count, 0);
}

TEST_F(FillDeviceProfile, CalibrationFollowsTheSurfaceSelection) {
    struct Case {
        uint8_t selection;
        int32_t pad_count;
        uint8_t on;
        uint8_t cal0;
    };
    const Case cases[] = {
        {0x80, 0, 0x81, 200},                    // maker surface
        {0x83, 3, 0x81, 200}, {1, 3, 0x81, 11},  // custom surface 1
        {3, 3, 0, 0},                            // beyond the custom count
        {1, 0, 0, 0},         {6, 6, 0, 0},      // calibration off
    };
    ProfileRecord& r = record();
    r.maker_pad.cal[0] = 200;
    for (int k = 0; k < 5; ++k) r.custom_pads[k].cal[0] = static_cast<uint8_t>(10 + k);
    r.custom_pads[1].name[0] = u'N';
    r.custom_pads[1].name[25] = u'X';
    for (const Case& c : cases) {
        r.pad_selection = c.selection;
        r.custom_pad_count = c.pad_count;
        const DeviceProfile& d = fill();
        EXPECT_EQ(+d.calibration_on, c.on) << int{c.selection};
        EXPECT_EQ(+d.calibration[0], c.cal0) << int{c.selection};
        EXPECT_EQ(+d.pad_selection, c.selection);
        EXPECT_EQ(+d.pads[1].cal[0], 11);
        EXPECT_EQ(+d.pads[1].name[0], u'N');
    }
}

}  // namespace
}  // namespace kv::profiles
