/*
 * Checks how a profile read from the mouse becomes a stored ProfileRecord, and how the macro
 * events in a device profile turn from read form into write form. Apart from the delay-text and
 * rewrite cases, a test fills the fixture's zeroed device profile, calls take() and compares what
 * landed in the store. Macros end up in two places, the store's shared macro set and the record's
 * own list, so the macro tests look at both. Pointer values come from the in-memory system
 * settings rather than the device. Store contents carry over between take() calls within one test,
 * and some cases depend on that.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/pointer_settings_memory.h"
#include "profiles/device_conversion.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_blocks.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

// A device event in read form.
DeviceMacroEvent read_event(uint8_t kind, uint16_t code, uint8_t action, uint32_t delay_ms) {
    // The delay goes in as three bytes, high byte first, with a fourth zero byte, so it must fit
    // 24 bits. For example 1234 (0x0004D2) is stored as 00 04 D2 00. Copying the bytes in keeps
    // this layout whatever the byte order of the host.
    DeviceMacroEvent e{};
    e.kind = kind;
    e.code = code;
    e.action = action;
    const uint8_t be[4] = {static_cast<uint8_t>(delay_ms >> 16),
                           static_cast<uint8_t>(delay_ms >> 8), static_cast<uint8_t>(delay_ms), 0};
    std::memcpy(&e.delay, be, 4);
    return e;
}

// Flattens each entry to "kind|text|action", so that a whole macro compares as one vector and a
// failure prints readable lines. It stops at valid_event_count(), so slots beyond the valid
// entries are not compared.
std::vector<std::string> events_of(const MacroRecord& m) {
    std::vector<std::string> out;
    for (int i = 0; i < valid_event_count(m); ++i)
        out.push_back(std::string(fixed_text(m.events[i].kind)) + "|" +
                      std::string(fixed_text(m.events[i].text)) + "|" +
                      std::string(fixed_text(m.events[i].action)));
    return out;
}

class TakeDeviceProfile : public ::testing::Test {
  protected:
    void SetUp() override { reset_all_profiles(*store_, 0); }

    // The events go into the block at the button's own index; `number` is just the macro number
    // the button carries. Two buttons with the same number therefore each hold a block of their
    // own.
    void set_macro_button(int button, uint8_t number, uint8_t mode,
                          std::vector<DeviceMacroEvent> events) {
        device_->buttons[button] = DeviceButton{3, mode, {}, number, 0};
        DeviceMacroBlock& block = device_->macro_blocks[button];
        block.event_count = static_cast<uint16_t>(events.size());
        for (size_t i = 0; i < events.size(); ++i) block.events[i] = events[i];
    }
    // The 105 is the firmware version, which the store shows as "V1.05".
    void take(int index = 0, int sensor = kSensorType2) {
        take_device_profile(*store_, index, *device_, {sensor, 105, &system_});
    }
    ProfileRecord& record(int index = 0) { return store_->profiles[index]; }

    std::unique_ptr<ProfileStore> store_ = allocate_profile_store();
    std::unique_ptr<DeviceProfile> device_ = std::make_unique<DeviceProfile>();
    platform::MemoryPointerSettings system_;
};

TEST_F(TakeDeviceProfile, DelaysBecomeSecondsWithThreeDecimals) {
    // The last value, 16777215, is 2^24 - 1, the longest delay that three bytes can hold.
    const std::pair<uint32_t, const char*> cases[] = {
        {1234, "1.234"}, {50, "0.050"}, {125, "0.125"}, {1, "0.001"}, {16777215, "16777.215"}};
    for (const auto& [ms, text] : cases) {
        EXPECT_EQ(delay_text(ms), text);
        EXPECT_EQ(delay_ms(text), ms);
    }
    // Parsing is more lenient than formatting: missing decimals count as zeros ("0.1" is 100 ms),
    // digits past the third are cut and not rounded ("0.0599" is 59), leading blanks are skipped,
    // text without a number or below zero gives 0, and a value too large stops at UINT32_MAX.
    const std::pair<const char*, uint32_t> parsed[] = {
        {"0.1", 100}, {"2", 2000}, {" 0.0599", 59},
        {"abc", 0},   {"-1.0", 0}, {"99999999999", UINT32_MAX}};
    for (const auto& [text, ms] : parsed) EXPECT_EQ(delay_ms(text), ms) << text;
}

TEST_F(TakeDeviceProfile, MacroEventsFromReadForm) {
    // A delay becomes a "t" entry of its own right after its event, and a zero delay adds none.
    // Seven events are converted before kind 7 stops the reading, and the delays of 1234 and 50
    // add two entries, which makes the nine expected below. The B key after kind 7 must not
    // appear.
    set_macro_button(
        2, 1, 2,
        {read_event(1, 0x04 << 8, 1, 1234), read_event(1, 0x04 << 8, 2, 0),
         read_event(0x10, 8, 1, 50), read_event(0x10, 16, 2, 0), read_event(0x11, 0xFF, 1, 0),
         read_event(0x10, 32, 3, 0), read_event(1, 0x99 << 8, 1, 0), read_event(7, 0, 1, 0),
         read_event(1, 0x05 << 8, 1, 0)});
    take();
    EXPECT_EQ(+record().button_function[2], 15);
    EXPECT_EQ(+record().button_param[2], 1);
    EXPECT_EQ(+record().macro_repeat[2], 2);
    const MacroRecord& m = store_->macro_set.macros[0];
    EXPECT_EQ(+m.macro_id, 1);
    EXPECT_EQ(fixed_text(m.macro_name), "MACRO_1");
    const std::vector<std::string> expected = {"k| A |down",
                                               "t|1.234|",
                                               "k| A |up",
                                               "m|Browser Backward|down",
                                               "t|0.050|",
                                               "m|Browser Forward|up",
                                               "m|Scroll Wheel Down|down",
                                               "m|unknown|unknown",
                                               "k|unknown|down"};  // kind 7 ends it
    EXPECT_EQ(events_of(m), expected);
    EXPECT_EQ(+record().macro_count, 1);
    EXPECT_EQ(+record().macros[0].event_count, 9);
}

// New numbers follow the order of the device's numbers, not of the buttons: 3 becomes 1 and 5
// becomes 2, although button 1 with number 5 comes first. Buttons 4 and 6 share number 3, so they
// give one macro and both point to it.
TEST_F(TakeDeviceProfile, MacrosRenumberedFromOneAndButtonsFollow) {
    set_macro_button(1, 5, 1, {read_event(1, 0x05 << 8, 1, 0)});
    set_macro_button(4, 3, 1, {read_event(1, 0x04 << 8, 1, 0)});
    set_macro_button(6, 3, 7, {read_event(1, 0x04 << 8, 1, 0)});
    take();
    EXPECT_EQ(+store_->macro_set.macro_count, 2);
    EXPECT_EQ(+record().button_param[4], 1);
    EXPECT_EQ(+record().button_param[6], 1);
    EXPECT_EQ(+record().button_param[1], 2);
    EXPECT_EQ(+store_->macro_set.macros[0].macro_id, 1);
    EXPECT_EQ(events_of(store_->macro_set.macros[0]), std::vector<std::string>{"k| A |down"});
    EXPECT_EQ(+store_->macro_set.macros[1].macro_id, 2);
    EXPECT_EQ(events_of(store_->macro_set.macros[1]), std::vector<std::string>{"k| B |down"});
    // Slots 2 and 4 are where numbers 3 and 5 would sit without renumbering; they must be left
    // empty.
    EXPECT_EQ(+store_->macro_set.macros[2].macro_id, 0);
    EXPECT_EQ(+store_->macro_set.macros[4].macro_id, 0);
    EXPECT_EQ(+record().macro_count, 2);
    EXPECT_EQ(+record().macros[1].macro_id, 2);
}

TEST_F(TakeDeviceProfile, LongMacroKeepsAllItsEventsAndNumbersBeyondTheSetAreSkipped) {
    std::vector<DeviceMacroEvent> events;
    // Each of the 128 events has a delay, so the record needs 2 * 128 = 256 entries. The action
    // alternates between 1 (down) and 2 (up).
    for (int i = 0; i < 128; ++i) events.push_back(read_event(1, 0x04 << 8, 1 + i % 2, 20));
    set_macro_button(0, 0, 1, events);    // number 0 is macro 1
    set_macro_button(1, 200, 1, events);  // no such slot in the set
    take();
    EXPECT_EQ(+store_->macro_set.macros[0].event_count, 256);
    EXPECT_EQ(+record().button_param[0], 1);
    EXPECT_EQ(+record().button_param[1], 200);
    EXPECT_EQ(+store_->macro_set.macro_count, 1);
}

// Several inputs are chosen to come back changed: angle snap 14 as 10, angle tuning 50 as 30, and
// lod 21 as 5. Index 3 is stored as current profile 4, because that field counts from one.
TEST_F(TakeDeviceProfile, SettingsKeysAndPads) {
    DeviceProfile& d = *device_;
    d.enabled = 3;
    d.rate_code = 3;
    d.angle_snap = 14;
    d.angle_tuning = 50;
    d.lod = 21;
    d.dpi[6] = 12000;
    d.pad_selection = 2;
    // The key's usage 0x04 turns into key code 0x41 in the low byte of the parameter, and the 0x02
    // goes to the high byte: 0x41 + 512 = 577.
    d.buttons[0] = DeviceButton{2, 0x04, {}, 0x02, 0};
    d.buttons[1] = DeviceButton{2, 0x99, {}, 0x01, 0};
    d.buttons[2] = DeviceButton{0xFF, 0, {}, 0, 0};
    // Kind 0x42 is one the conversion does not know, which gives function 0.
    d.buttons[3] = DeviceButton{0x42, 1, {}, 0, 0};
    for (int c = 0; c < 20; ++c) d.pads[2].name[c] = u'a' + c;
    d.pads[2].cal[1] = 44;
    // Pads 2 and 4 are the ones given a name, hence the custom pad count of 2.
    d.pads[4].name[0] = u'x';
    take(3);
    const ProfileRecord& r = record(3);
    EXPECT_EQ(+store_->current_profile, 4);
    EXPECT_EQ(+r.in_use, 1);
    EXPECT_EQ(+r.report_rate, 250);
    EXPECT_EQ(+r.angle_snap_level, 10);
    EXPECT_EQ(+r.angle_tuning, 30);
    EXPECT_EQ(+r.lod_level, 5);
    EXPECT_EQ(+r.dpi[6], 12000);
    EXPECT_EQ(+r.button_function[0], 16);
    EXPECT_EQ(+r.button_param[0], 0x41 + 256 * 0x02);
    EXPECT_EQ(+r.button_param[1], 256);  // unknown usage: key code 0
    EXPECT_EQ(+r.button_function[2], 17);
    EXPECT_EQ(+r.button_function[3], 0);
    EXPECT_EQ(+r.custom_pads[2].name[18], u'a' + 18);
    EXPECT_EQ(+r.custom_pads[2].name[19], 0);  // the 20th character is the terminator
    EXPECT_EQ(+r.custom_pads[2].cal[1], 44);
    EXPECT_EQ(+r.custom_pad_count, 2);
    EXPECT_EQ(+r.pad_selection, 2);
    EXPECT_EQ(fixed_text(store_->fw_version), "V1.05");
}

// A maker surface's calibration bytes come back into the record, so that saving the profile
// again sends them instead of zeros; a custom or no surface leaves the maker entry alone.
TEST_F(TakeDeviceProfile, MakerSurfaceCalibrationComesBack) {
    // `selection` with its top bit (0x80) set means a maker surface; 0x01 is a custom one.
    struct Case {
        uint8_t selection, calibration_on;
        std::array<uint8_t, 3> expected;
    };
    // The order matters, as the cases share record 1 with no reset between them. The second case
    // starts with the first one's bytes still in the record, so its zeros show that they were
    // replaced.
    const Case cases[] = {
        {0x81, DEVICE_CALIBRATION_ON, {0x25, 0x26, 0x07}},
        {0x81, 0, {0, 0, 0}},
        {0x01, DEVICE_CALIBRATION_ON, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        device_->pad_selection = c.selection;
        device_->calibration_on = c.calibration_on;
        const uint8_t cal[3] = {0x25, 0x26, 0x07};
        std::memcpy(device_->calibration, cal, 3);
        take(1);
        const ProfileRecord& r = record(1);
        EXPECT_EQ(
            (std::array<uint8_t, 3>{r.maker_pad.cal[0], r.maker_pad.cal[1], r.maker_pad.cal[2]}),
            c.expected)
            << int(c.selection);

        // The way back: the new profile starts zeroed, so matching bytes must have come from the
        // record.
        auto sent = std::make_unique<DeviceProfile>();
        fill_device_profile(*store_, 1, kSensorType1, *sent);
        if ((c.selection & 0x80) && c.calibration_on) {
            EXPECT_EQ(std::memcmp(sent->calibration, cal, 3), 0);
        }
    }
}

TEST_F(TakeDeviceProfile, SystemPointerValuesAndWhatTheSystemCannotReport) {
    system_.double_click = 500;
    system_.wheel_lines = 11;
    system_.speed = 7;
    // The device reports 0 here, so the 1 expected in the record cannot be the device's value.
    system_.acceleration = platform::MouseAcceleration{0, 0, 1};
    device_->acceleration = 0;
    take();
    EXPECT_EQ(+record().double_click_level, 6);
    EXPECT_EQ(+record().wheel_speed_level, 10);
    EXPECT_EQ(+record().pointer_speed_level, 4);  // 7 * 100 / 20 = 35 -> 4
    EXPECT_EQ(+record().mouse_acceleration, 1);

    // With no value from the system, the levels already in the record have to survive, so they are
    // set beforehand to 2 and 8.
    system_.double_click.reset();
    system_.wheel_lines.reset();
    record(1).double_click_level = 2;
    record(1).wheel_speed_level = 8;
    take(1);
    EXPECT_EQ(+record(1).double_click_level, 2);
    EXPECT_EQ(+record(1).wheel_speed_level, 8);
}

// In write form the key code moves from the high byte to the low one, actions count from 0 instead
// of 1, the delay is a plain number, and mouse codes 8 and 16 trade places. Code 0xFF of kind 0x11
// stays as it is.
TEST(RewriteForm, ReadFormBackToWriteForm) {
    auto d = std::make_unique<DeviceProfile>();
    // Kind 3 marks button 5 as a macro, which is what gets block 5 rewritten.
    d->buttons[5] = DeviceButton{3, 1, {}, 1, 0};
    DeviceMacroBlock& block = d->macro_blocks[5];
    block.event_count = 4;
    block.events[0] = read_event(1, 0x2A << 8, 1, 100);
    // Three different delay bytes, so that a wrong byte order would show.
    block.events[1] = read_event(0x10, 8, 2, 0x012345);
    block.events[2] = read_event(0x10, 16, 1, 0);
    block.events[3] = read_event(0x11, 0xFF, 2, 0);
    d->macro_blocks[2].event_count = 1;  // entry 2 is no macro: left alone
    d->macro_blocks[2].events[0] = read_event(1, 0x2A << 8, 1, 100);
    rewrite_form(*d);
    EXPECT_EQ(+block.events[0].code, 0x2A);
    EXPECT_EQ(+block.events[0].action, 0);
    EXPECT_EQ(+block.events[0].delay, 100u);
    EXPECT_EQ(+block.events[1].code, 16);
    EXPECT_EQ(+block.events[1].action, 1);
    EXPECT_EQ(+block.events[1].delay, 0x012345u);
    EXPECT_EQ(+block.events[2].code, 8);
    EXPECT_EQ(+block.events[3].code, 0xFF);
    EXPECT_EQ(+d->macro_blocks[2].events[0].code, 0x2A << 8);
}

}  // namespace
}  // namespace kv::profiles
