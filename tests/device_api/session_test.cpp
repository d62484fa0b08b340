// The library's behaviour end to end against the virtual mouse, with the
// pauses counted instead of waited.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "device_api/device_session.h"
#include "device_api/wire_format.h"
#include "emulator/virtual_bus.h"

using kv::device::CountingPause;
using kv::device::DeviceSession;
using kv::device::Generation;
using kv::device::kCurrentGeneration;
using kv::device::kV1Generation;
using kv::emu::VirtualBus;
using kv::emu::VirtualMouse;
namespace wire = kv::device::wire;

namespace {

using Report = std::array<uint8_t, 8>;

// One virtual bus, one pause counter and one session wired together for a single test. The mice
// are plugged in by the constructor body, after the session already exists, so the session has to
// look for them when it is first used and not when it is built. That also lets a test change a
// mouse's state or faults before the first command.
struct Rig {
    explicit Rig(std::vector<uint16_t> products = {0x1016},
                 const Generation& gen = kCurrentGeneration)
        : session(bus, pause, gen) {
        for (uint16_t p : products) bus.add_mouse(p);
    }
    VirtualMouse& mouse(size_t i = 0) { return bus.mouse(i); }
    // Declaration order matters here: members are built from top to bottom and destroyed from
    // bottom to top, so the bus and the pause counter exist before the session that is given them
    // and outlive it.
    VirtualBus bus;
    CountingPause pause;
    DeviceSession session;
};

// Builds a macro event in write form: action 0 is a press, 1 a release, and delay is a plain
// number of milliseconds. A record read from the mouse uses other conventions, so events built
// here cannot be compared directly with events read back.
DeviceMacroEvent event(uint8_t kind, uint16_t code, uint8_t action, uint32_t delay) {
    DeviceMacroEvent ev{};
    ev.kind = kind;
    ev.code = code;
    ev.action = action;
    ev.delay = delay;
    return ev;
}

// Replaces all three fields of one button entry, so an extra left out is reset to 0 and nothing
// from an earlier entry at that index remains.
void set_button(DeviceProfile& p, int i, uint8_t type, uint8_t value, uint8_t extra = 0) {
    p.buttons[i].type = type;
    p.buttons[i].value = value;
    p.buttons[i].extra = extra;
}

// A record in write form using every kind of button entry.
DeviceProfile sample_profile(uint8_t index) {
    DeviceProfile p{};
    p.index = index;
    p.enabled = 1;
    p.fixed_0800 = 0x0800;
    p.rate_code = 3;
    p.power_save = 120;
    p.ambient_light = 60;
    p.rgb[0] = 0x12;
    p.rgb[1] = 0x34;
    p.rgb[2] = 0x56;
    p.angle_tuning = -12;
    // Each value is a multiple of 100, so it survives both the steps of 100 and the steps of 50. A
    // value such as 850 would come back changed under the first rule.
    const uint16_t dpi[8] = {400, 500, 800, 900, 1600, 1700, 3200, 12000};
    std::memcpy(p.dpi, dpi, sizeof dpi);
    p.lod = 9;
    p.angle_snap = 5;
    p.calibration_on = 0x81;
    p.calibration[0] = 0x20;
    p.calibration[1] = 0x31;
    p.acceleration = 4;
    p.pad_selection = 3;
    p.colour_choice = 6;
    p.pads[1].cal[0] = 0x44;
    p.pads[1].name[0] = u'P';
    p.pads[1].name[1] = u'ä';
    set_button(p, 0, DEVICE_ENTRY_MOUSE, DEVICE_MOUSE_LEFT);
    set_button(p, 1, DEVICE_ENTRY_KEY, 0x04, DEVICE_MODIFIER_CTRL | DEVICE_MODIFIER_SHIFT);  // A
    set_button(p, 2, DEVICE_ENTRY_MACRO, DEVICE_PLAY_WHILE_PRESSED, 2);  // macro 2
    set_button(p, 3, DEVICE_ENTRY_DOUBLE_CLICK, 1);
    set_button(p, 4, DEVICE_ENTRY_MACRO, 5, 7);  // macro 7, five times
    set_button(p, 5, DEVICE_ENTRY_DPI_UP, 1);
    set_button(p, 6, DEVICE_ENTRY_MOUSE, DEVICE_MOUSE_FORWARD);
    // Block 2 is the one button 2 plays. Button 4 names macro 7, whose block stays empty, so it
    // adds no images to a write.
    DeviceMacroBlock& m = p.macro_blocks[2];
    const DeviceMacroEvent events[] = {
        event(0x01, 0x04, 0, 40),   event(0x01, 0x04, 1, 60), event(0x10, 1, 0, 20),
        event(0x10, 1, 1, 20),      event(0x10, 2, 0, 20),    event(0x10, 4, 0, 20),
        event(0x10, 8, 0, 20),      event(0x10, 16, 0, 20),   event(0x11, 1, 0, 20),
        event(0x11, 0xFF, 0, 1000),
    };
    std::memcpy(m.events, events, sizeof events);
    m.event_count = std::size(events);
    // No button refers to block 4, yet it is written and read back: having events is what gets a
    // block sent, not being assigned to a button.
    p.macro_blocks[4].events[0] = event(0x01, 0x2C, 0, 100);
    p.macro_blocks[4].event_count = 1;
    return p;
}

}  // namespace

// Runs each short command once and compares the whole eight-byte feature report. Byte 0 is the
// report id 7, byte 1 the command and byte 2 its argument; bytes not listed in a case must be 0.
// The cases share one mouse and run in order, so a later case sees what earlier ones changed.
TEST(ShortCommands, ExactReportsAndOutputs) {
    Rig rig;
    rig.mouse().state.fw_major = 1;
    rig.mouse().state.fw_minor = 5;
    uint16_t fw16 = 0;
    int32_t fw32 = 0;
    // Starts at 9 so that an output the call failed to fill cannot pass for index 0.
    uint8_t active = 9, cal[7] = {};
    struct Case {
        const char* name;
        std::function<bool()> call;
        Report sent;
    };
    DeviceSession& s = rig.session;
    // Profile indexes are zero-based for the caller and one-based on the wire, so index 2 is sent
    // as 3. Index 7 is out of range and is sent as profile 1 instead of being refused.
    const Case cases[] = {
        {"led off", [&] { return s.set_led_black_out(); }, {7, 0x04, 0x00}},
        {"led on", [&] { return s.set_led_black_out_off(); }, {7, 0x04, 0xFF}},
        {"fw info", [&] { return s.get_fw_info(&fw16); }, {7, 0x5E}},
        {"fw version", [&] { return s.get_fw_version(&fw32); }, {7, 0x5E}},
        {"active", [&] { return s.get_current_profile_id(&active); }, {7, 0x5C}},
        {"activate 3", [&] { return s.set_current_profile_id(2); }, {7, 0x7C, 3}},
        {"activate 7", [&] { return s.set_current_profile_id(7); }, {7, 0x7C, 1}},
        {"calibrate", [&] { return s.set_pad_calibration_control(3); }, {7, 0x60, 3}},
        {"calibration", [&] { return s.get_pad_calibration_data(cal); }, {7, 0x61}},
        {"lift-off", [&] { return s.set_lod_percent(0x1A); }, {7, 0x62, 0x1A}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the log for each case makes the size check mean exactly one report per call,
        // with no retry and no extra query.
        rig.mouse().feature_log.clear();
        ASSERT_TRUE(c.call());
        ASSERT_EQ(rig.mouse().feature_log.size(), 1u);
        EXPECT_EQ(rig.mouse().feature_log[0], c.sent);
    }
    // Major and minor are joined as major * 100 + minor: 1 * 100 + 5 = 105. Both calls send the
    // same request and differ only in the width of the result.
    EXPECT_EQ(fw16, 105);
    EXPECT_EQ(fw32, 105);
    EXPECT_EQ(active, 0);  // read before "activate 3": the factory's profile 1
    EXPECT_EQ(cal[0], 0x00);
    EXPECT_EQ(cal[1], 0x20);
    EXPECT_EQ(cal[2], 0x31);
    EXPECT_EQ(rig.mouse().state.lod, 0x1A);
}

// The reply is normally one-based, so 1 becomes index 0. A reply of 0 must stop at 0 too; a bare
// subtraction in eight bits would give 255.
TEST(ShortCommands, ActiveProfileReplyOfZeroIsIndexZero) {
    Rig rig;
    rig.mouse().state.active_profile = 0;
    uint8_t index = 0xAA;
    ASSERT_TRUE(rig.session.get_current_profile_id(&index));
    EXPECT_EQ(index, 0);
}

// A plain command costs one 5 ms pause, and opening the mouse on the way adds none. A query costs
// two, 10 ms in total, because fetching the reply is followed by a pause as well.
TEST(ShortCommands, PausesAfterEveryReport) {
    Rig rig;
    ASSERT_TRUE(rig.session.set_led_black_out());
    const long long after_open = rig.pause.total_ms;
    EXPECT_EQ(after_open, 5);
    uint16_t v;
    ASSERT_TRUE(rig.session.get_fw_info(&v));
    EXPECT_EQ(rig.pause.total_ms - after_open, 10);
}

TEST(ShortCommands, FeatureReportRetriedThreeTimes) {
    Rig rig;
    // Two failures leave the third and last attempt to succeed. Failed attempts are followed by
    // the same pause as good ones, hence 3 * 5 = 15 ms.
    rig.mouse().state.faults.fail_feature = 2;
    EXPECT_TRUE(rig.session.set_led_black_out());
    EXPECT_EQ(rig.pause.total_ms, 15);

    // With three failures the attempts run out. The time is again 15 ms, which shows that no
    // fourth attempt is made.
    rig.mouse().state.faults.fail_feature = 3;
    rig.pause.total_ms = 0;
    EXPECT_FALSE(rig.session.set_led_black_out());
    EXPECT_EQ(rig.pause.total_ms, 15);
    EXPECT_TRUE(rig.session.is_open());  // a failed report closes nothing
}

// With nothing attached, each call must fail before it touches the caller's memory. The outputs
// start with recognisable values so that a stray zero or a partial copy shows up.
TEST(Discovery, NoMouseEveryCommandFailsAndWritesNothing) {
    Rig rig(std::vector<uint16_t>{});
    EXPECT_EQ(rig.session.open(), 0);
    EXPECT_EQ(rig.session.sensor_type(), 0);
    EXPECT_FALSE(rig.session.is_open());
    uint16_t fw16 = 0xBEEF;
    int32_t fw32 = -7;
    uint8_t active = 0xAA, cal[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_FALSE(rig.session.get_fw_info(&fw16));
    EXPECT_FALSE(rig.session.get_fw_version(&fw32));
    EXPECT_FALSE(rig.session.get_current_profile_id(&active));
    EXPECT_FALSE(rig.session.get_pad_calibration_data(cal));
    EXPECT_FALSE(rig.session.set_current_profile_id(1));
    EXPECT_FALSE(rig.session.set_led_black_out());
    EXPECT_FALSE(rig.session.set_led_black_out_off());
    EXPECT_FALSE(rig.session.set_pad_calibration_control(3));
    EXPECT_FALSE(rig.session.set_lod_percent(1));
    DeviceProfile p{};
    p.rate_code = 77;
    EXPECT_FALSE(rig.session.read_profile(0, &p));
    EXPECT_FALSE(rig.session.write_profile(0, &p));
    EXPECT_EQ(p.rate_code, 77);
    EXPECT_EQ(fw16, 0xBEEF);
    EXPECT_EQ(fw32, -7);
    EXPECT_EQ(active, 0xAA);
    EXPECT_EQ(cal[6], 7);
    EXPECT_EQ(rig.pause.total_ms, 0);  // nothing was sent
    // Closing reports success even though nothing was open, so callers may close without checking
    // first.
    EXPECT_EQ(rig.session.close(), 1);
}

// Checks which mice count as found. The product decides the sensor type, 0x1016 giving 1 and
// 0x1017 giving 2, and the result does not depend on the order of attachment. A mouse that offers
// only its configuration collection counts as absent.
TEST(Discovery, VariantsAndCollections) {
    struct Case {
        const char* name;
        std::vector<uint16_t> mice;
        bool config_only;
        int sensor_type;
    };
    const Case cases[] = {
        {"3360", {0x1016}, false, 1},
        {"9800 on the second search", {0x1017}, false, 2},
        {"both attached: 0x1016 wins", {0x1017, 0x1016}, false, 1},
        {"only the configuration collection", {0x1016}, true, 0},
        {"the earlier product", {0x1012}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig(c.mice);
        // This has to come before the first session call, since that call does the search.
        for (size_t i = 0; i < c.mice.size(); ++i) rig.mouse(i).state.config_only = c.config_only;
        EXPECT_EQ(rig.session.sensor_type(), c.sensor_type);
        EXPECT_FALSE(rig.session.is_open());  // the probe leaves the library closed
        EXPECT_EQ(rig.session.open(), c.sensor_type ? 1 : 0);
        EXPECT_EQ(rig.session.is_open(), c.sensor_type != 0);
    }
}

// The probe closes what it opened, so the next command has to open the mouse by itself. A session
// holds two handles, which is why the count rises by 2 once and then stays put for the second
// command.
TEST(Discovery, CommandsReopenAfterTheProbe) {
    Rig rig;
    ASSERT_EQ(rig.session.sensor_type(), 1);
    const int opens = rig.bus.opens;
    EXPECT_TRUE(rig.session.set_led_black_out());
    EXPECT_EQ(rig.bus.opens, opens + 2);  // both collections opened again
    EXPECT_TRUE(rig.session.set_led_black_out_off());
    EXPECT_EQ(rig.bus.opens, opens + 2);  // and kept open
    EXPECT_TRUE(rig.mouse().state.led_on);
}

// Writes the full sample and reads it into a fresh record, for both sensor types. The two forms of
// a record differ on purpose, so buttons and macro events are compared with tables of expected
// read values and only the plain settings with what was written.
TEST(Transfer, WriteThenReadEveryButtonKindAndMacroEvent) {
    for (uint16_t product : {0x1016, 0x1017}) {
        SCOPED_TRACE(product);
        Rig rig({product});
        const DeviceProfile written = sample_profile(2);
        ASSERT_TRUE(rig.session.write_profile(2, &written));
        // Images are counted on the mouse's side, so a wrong checksum or a missing report would
        // show here even if the write reported success: 1 + 2 * 2 = 5.
        EXPECT_EQ(rig.mouse().images_accepted, 5);  // settings + two macros of two chunks
        EXPECT_EQ(rig.mouse().images_rejected, 0);

        DeviceProfile p{};
        ASSERT_TRUE(rig.session.read_profile(2, &p));
        EXPECT_EQ(p.index, 2);
        EXPECT_EQ(p.enabled, 1);
        EXPECT_EQ(p.rate_code, 3);
        EXPECT_EQ(p.power_save, 120);
        EXPECT_EQ(p.ambient_light, 60);
        EXPECT_EQ(p.rgb[2], 0x56);
        EXPECT_EQ(p.angle_tuning, -12);
        EXPECT_EQ(0, std::memcmp(p.dpi, written.dpi, sizeof p.dpi));  // both rules hold these
        EXPECT_EQ(p.lod, 9);
        EXPECT_EQ(p.angle_snap, 5);
        EXPECT_EQ(p.calibration_on, 0x81);
        EXPECT_EQ(p.calibration[1], 0x31);
        EXPECT_EQ(p.acceleration, 4);
        EXPECT_EQ(p.pad_selection, 3);
        EXPECT_EQ(p.colour_choice, 6);
        EXPECT_EQ(p.pads[1].cal[0], 0x44);
        EXPECT_EQ(p.pads[1].name[1], u'ä');
        EXPECT_EQ(p.pads[4].name[19], 0);  // erased flash (0xFF) reads as 0

        struct Want {
            uint8_t type, value, extra;
        };
        // Double click and DPI up were written with value 1 but read back with 0, because their
        // device code says nothing about a value. A key keeps its usage in value and its modifiers
        // in extra; a macro keeps its play mode or count in value and its number in extra.
        const Want want[7] = {{0, 1, 0}, {2, 0x04, 0x03}, {3, 0xF1, 2}, {14, 0, 0},
                              {3, 5, 7}, {10, 0, 0},      {0, 16, 0}};
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(p.buttons[i].type, want[i].type) << i;
            EXPECT_EQ(p.buttons[i].value, want[i].value) << i;
            EXPECT_EQ(p.buttons[i].extra, want[i].extra) << i;
        }

        const DeviceMacroBlock& m = p.macro_blocks[2];
        // Must stop the test on a mismatch, because the loop below relies on ten valid events.
        ASSERT_EQ(m.event_count, 10);
        struct Ev {
            uint8_t kind;
            uint16_t code;
            uint8_t action;
            uint32_t delay;
        };
        // In read form a press is 1 and a release 2 instead of 0 and 1, and a key usage sits in
        // the high byte of code, so 0x04 becomes 0x0400. Codes 8 and 16 of kind 0x10 trade places,
        // which is why the seventh and eighth rows look swapped against the sample.
        const Ev evs[10] = {{0x01, 0x0400, 1, 40}, {0x01, 0x0400, 2, 60}, {0x10, 1, 1, 20},
                            {0x10, 1, 2, 20},      {0x10, 2, 1, 20},      {0x10, 4, 1, 20},
                            {0x10, 16, 1, 20},     {0x10, 8, 1, 20},      {0x11, 1, 1, 20},
                            {0x11, 0xFF, 1, 1000}};
        for (int e = 0; e < 10; ++e) {
            // The delay is read byte by byte because the read form stores it high byte first: 1000
            // ms is 0x0003E8, so bytes 8, 9 and 10 are 0x00, 0x03 and 0xE8. Reading the delay
            // member as a number would give another value on a little-endian machine.
            const auto* b = reinterpret_cast<const uint8_t*>(&m.events[e]);
            EXPECT_EQ(m.events[e].kind, evs[e].kind) << e;
            EXPECT_EQ(m.events[e].code, evs[e].code) << e;
            EXPECT_EQ(m.events[e].action, evs[e].action) << e;
            EXPECT_EQ((uint32_t{b[8]} << 16) | (b[9] << 8) | b[10], evs[e].delay) << e;
        }
        EXPECT_EQ(p.macro_blocks[4].event_count, 1);
        EXPECT_EQ(p.macro_blocks[4].events[0].code, 0x2C00);
    }
}

// A write first reads the mouse's settings and lays the record over them, so whatever the record
// cannot express has to come through unchanged. The test plants such bytes before the write and
// looks for them afterwards.
TEST(Transfer, BytesTheRecordDoesNotSetSurviveAWrite) {
    Rig rig;
    // A reference into the mouse's own memory, so the checks after the write see the new bytes.
    // Anything needed from before the write must be copied out first, as tail and slot3_code are.
    auto& settings = rig.mouse().state.profiles[0].settings;
    settings[5] = 7;                                             // clamped to 3
    settings[wire::slot_record_at(2) + 3] = 0x77;                // an uninterpreted byte of slot 2
    settings[wire::slot_record_at(1)] = wire::kCodeDoubleClick;  // button 2 (slot 1)
    const std::vector<uint8_t> tail(settings.begin() + 83, settings.begin() + 91);

    DeviceProfile p = sample_profile(0);
    set_button(p, 2, 5, 1);  // a type without a device code: slot keeps its code
    set_button(p, 4, 0, 3);  // a mouse button value without a code: likewise
    const uint8_t slot3_code = settings[wire::slot_record_at(3)];
    ASSERT_TRUE(rig.session.write_profile(0, &p));
    EXPECT_EQ(settings[5], 3);
    EXPECT_EQ(settings[wire::slot_record_at(2) + 3], 0x77);
    EXPECT_EQ(settings[wire::slot_record_at(1)], wire::kCodeDoubleClick);
    EXPECT_EQ(settings[wire::slot_record_at(3)], slot3_code);
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), settings.begin() + 83));
}

// The value field separates two meanings of disabled. DEVICE_DISABLED_VALUE is a request to
// disable and puts code 15 in the slot; value 0 is what a read returns, and it leaves the slot's
// code alone.
TEST(Transfer, OnlyTheWriteFormsDisabledBecomesCode15) {
    Rig rig;
    auto& settings = rig.mouse().state.profiles[1].settings;
    settings[wire::slot_record_at(5)] = 0x30;  // button 5: a code this library has no row for
    DeviceProfile p = sample_profile(1);
    set_button(p, 3, DEVICE_ENTRY_DISABLED, DEVICE_DISABLED_VALUE);
    set_button(p, 5, DEVICE_ENTRY_DISABLED, 0);  // as read back: "a code without a row"
    ASSERT_TRUE(rig.session.write_profile(1, &p));
    // Buttons and slots are numbered differently: button index 3 lives in slot 6, while index 5
    // happens to be slot 5.
    EXPECT_EQ(settings[wire::slot_record_at(6)], wire::kCodeDisabled);
    EXPECT_EQ(settings[wire::slot_record_at(5)], 0x30);

    // Both read back alike, and a record read and written back keeps the unknown code.
    DeviceProfile back{};
    ASSERT_TRUE(rig.session.read_profile(1, &back));
    for (int button : {3, 5}) {
        EXPECT_EQ(back.buttons[button].type, DEVICE_ENTRY_DISABLED) << button;
        EXPECT_EQ(back.buttons[button].value, 0) << button;
    }
    // Both buttons now hold value 0, so this write touches neither code. Slot 6 keeps its 15
    // because it was already there.
    ASSERT_TRUE(rig.session.write_profile(1, &back));
    EXPECT_EQ(settings[wire::slot_record_at(5)], 0x30);
    EXPECT_EQ(settings[wire::slot_record_at(6)], wire::kCodeDisabled);
}

// Valid indexes are 0 to 4. The check comes before any traffic, so neither the log nor the pause
// counter moves, and the caller's record is left as it was.
TEST(Transfer, IndexAboveFourFailsAndSendsNothing) {
    Rig rig;
    DeviceProfile p = sample_profile(0);
    const DeviceProfile before = p;
    for (uint8_t index : {5, 6, 255}) {
        EXPECT_FALSE(rig.session.read_profile(index, &p)) << int(index);
        EXPECT_FALSE(rig.session.write_profile(index, &p)) << int(index);
    }
    EXPECT_TRUE(rig.mouse().feature_log.empty());
    EXPECT_EQ(rig.mouse().images_accepted + rig.mouse().images_rejected, 0);
    EXPECT_EQ(0, std::memcmp(&p, &before, sizeof p));
    EXPECT_EQ(rig.pause.total_ms, 0);
}

// A stray report leading the settings burst pushes the last data report out of it: only the
// never-interpreted bytes 84..90 are lost, so the record reads as without it.
TEST(Transfer, StrayReportIsSkipped) {
    Rig rig;
    auto clean = std::make_unique<DeviceProfile>();
    ASSERT_TRUE(rig.session.read_profile(0, clean.get()));
    // Set after the clean read, so only the second read meets the stray report.
    rig.mouse().state.faults.wrong_report_id = 1;
    auto p = std::make_unique<DeviceProfile>();
    ASSERT_TRUE(rig.session.read_profile(0, p.get()));
    EXPECT_EQ(0, std::memcmp(p.get(), clean.get(), sizeof *p));
}

// A burst that is lost or cut short is asked for once more; lost twice, the read fails
// instead of handing back zeros (DPI 100, every button disabled).
TEST(Transfer, LostOrShortBurstIsAskedOnceMore) {
    struct Case {
        const char* name;
        int drop, cut;
        bool read;
    };
    const Case cases[] = {
        {"lost once", 1, 0, true},
        {"cut short once", 0, 1, true},
        {"lost twice", 2, 0, false},
        {"cut short twice", 0, 2, false},
        {"lost, then cut short", 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        const auto& settings = rig.mouse().state.profiles[0].settings;
        rig.mouse().state.faults.drop_bursts = c.drop;
        rig.mouse().state.faults.short_bursts = c.cut;
        auto p = std::make_unique<DeviceProfile>();
        EXPECT_EQ(rig.session.read_profile(0, p.get()), c.read);
        // After a failed read the record has no promised content, so it is looked at only on
        // success. Comparing with the mouse's own bytes tells real data from a zeroed record.
        if (c.read) {
            EXPECT_EQ(p->rgb[0], settings[wire::settings_byte::kRgb]);
            EXPECT_EQ(p->buttons[0].type, DEVICE_ENTRY_MOUSE);
        }
    }
}

// Losing two bursts defeats both asks for the current settings. Without them the write has nothing
// to lay the record over, so it must give up before the first image and leave the stored profile
// intact.
TEST(Transfer, LostReadBackSendsNothing) {
    Rig rig;
    rig.mouse().state.faults.drop_bursts = 2;
    const DeviceProfile p = sample_profile(0);
    EXPECT_FALSE(rig.session.write_profile(0, &p));
    EXPECT_EQ(rig.mouse().images_accepted, 0);
}

// Reports 25 ms apart: 13 of them take longer than a limit on the whole burst of the old
// size, but each report comes well within its own limit.
TEST(Transfer, SlowReportsEachWithinTheirLimit) {
    Rig rig;
    auto& settings = rig.mouse().state.profiles[0].settings;
    const std::vector<uint8_t> tail(settings.begin() + wire::settings_byte::kTail, settings.end());
    // 13 reports at 25 ms take 325 ms in total. The tail comparison below proves that the late
    // reports were waited for, since a burst taken as complete too early would write zeros there.
    rig.mouse().state.faults.report_gap_ms = 25;
    const DeviceProfile p = sample_profile(0);
    ASSERT_TRUE(rig.session.write_profile(0, &p));
    EXPECT_TRUE(
        std::equal(tail.begin(), tail.end(), settings.begin() + wire::settings_byte::kTail));
}

// A mouse that trickles reports just inside the per-report limit still ends: the whole
// burst has its own limit.
TEST(Transfer, TricklingMouseEndsAtTheOverallLimit) {
    Rig rig;
    // At this pace 13 reports would need 1170 ms. The read-back inside the write runs out of time,
    // so no image is sent.
    rig.mouse().state.faults.report_gap_ms = 90;
    const DeviceProfile p = sample_profile(0);
    EXPECT_FALSE(rig.session.write_profile(0, &p));
    EXPECT_EQ(rig.mouse().images_accepted, 0);
}

// An output report gets three attempts, so two failures are absorbed and a third ends the write.
// In the last case each image takes nine reports: 18 complete the settings and the first macro
// image, and the mouse goes away at 20, inside the third image. Images already accepted stay
// counted although the call returns false.
TEST(Transfer, WriteStopsWhenOutputFailsOrTheMouseIsPulled) {
    struct Case {
        const char* name;
        int fail_output, unplug_after;
        bool written;
        int images;
    };
    const Case cases[] = {
        {"two failures: retried", 2, 0, true, 5},
        {"three failures", 3, 0, false, 0},
        {"pulled during the second macro image", 0, 20, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rig rig;
        rig.mouse().state.faults.fail_output = c.fail_output;
        rig.mouse().state.faults.unplug_after_reports = c.unplug_after;
        const DeviceProfile p = sample_profile(0);  // settings and two macros: five images
        EXPECT_EQ(rig.session.write_profile(0, &p), c.written);
        EXPECT_EQ(rig.mouse().images_accepted, c.images);
        EXPECT_EQ(rig.mouse().state.plugged, c.unplug_after == 0);
    }
}

TEST(Transfer, WritePausesAsTheMouseNeeds) {
    Rig rig;
    DeviceProfile p = sample_profile(0);
    rig.pause.total_ms = 0;
    // The expected total is 60 + 245 + 1380 = 1685 ms. An image costs nine pauses of 5 ms plus a
    // settling time, which is 200 ms after settings and 300 ms after each macro chunk.
    ASSERT_TRUE(rig.session.write_profile(0, &p));
    // probe: none; read-back: 5 + 5 + 50; settings image: 9 x 5 + 200; two macros: 2 x 2 x (45 +
    // 300)
    EXPECT_EQ(rig.pause.total_ms, 60 + 245 + 4 * 345);
}

// The same session code driven by the other generation's rules. It looks for 0x1012 alone and
// passes over the 0x1016 mouse, although that one was attached first.
TEST(EarlierBuild, ProductOnlyNoReadBackAndItsOwnRules) {
    Rig rig({0x1016, 0x1012}, kV1Generation);
    EXPECT_EQ(rig.session.open(), 1);
    auto& mouse = rig.mouse(1);
    EXPECT_EQ(mouse.state.product_id, 0x1012);
    auto& settings = mouse.state.profiles[3].settings;
    // This generation leaves 1 here whatever was stored before, where the current one keeps the
    // old value up to a limit of 3.
    settings[5] = 2;

    DeviceProfile p = sample_profile(3);
    p.angle_snap = 0;
    ASSERT_TRUE(rig.session.write_profile(3, &p));
    EXPECT_EQ(settings[5], 1);
    EXPECT_EQ(settings[27], 6);  // angle snapping off
    // With no read-back the image starts from zeros, so the bytes the record does not cover are
    // cleared instead of preserved.
    for (size_t i = 83; i < 91; ++i) EXPECT_EQ(settings[i], 0) << i;
    EXPECT_EQ(settings[10], 8);  // 400 / 50

    // Drops the reports of the write, so the count below covers the read alone. Each comparison
    // adds 0 or 1, and one profile read must ask for surface data seven times.
    mouse.feature_log.clear();
    DeviceProfile back{};
    ASSERT_TRUE(rig.session.read_profile(3, &back));
    int surface_reads = 0;
    for (const auto& r : mouse.feature_log) surface_reads += r[1] == 0x43;
    EXPECT_EQ(surface_reads, 7);
    EXPECT_EQ(back.angle_snap, 0);
    EXPECT_EQ(back.dpi[7], 12000);
    EXPECT_EQ(back.buttons[1].extra, 0x03);
    EXPECT_EQ(back.macro_blocks[2].event_count, 10);
    EXPECT_EQ(rig.mouse(0).feature_log.size(), 0u);  // the 0x1016 mouse was never spoken to
}
