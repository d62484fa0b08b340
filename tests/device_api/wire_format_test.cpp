// Byte formats against worked examples: values in, exact bytes out.
#include "device_api/wire_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace wire = kv::device::wire;
using kv::device::AngleSnapRule;
using kv::device::DpiRule;

namespace {

// Copies a span into a vector, because spans have no equality operator while vectors compare by
// content and print their bytes when a check fails.
std::vector<uint8_t> bytes(std::span<const uint8_t> s) {
    return {s.begin(), s.end()};
}

// An event as a caller fills it in for a write, with the delay as a native number of milliseconds.
// The encoder takes this form; the decoder returns a different one.
DeviceMacroEvent write_event(uint8_t kind, uint16_t code, uint8_t action, uint32_t delay_ms) {
    DeviceMacroEvent ev{};
    ev.kind = kind;
    ev.code = code;
    ev.action = action;
    ev.delay = delay_ms;
    return ev;
}

// Takes the delay out of a decoded event, where it is stored high byte first in bytes 8 to 10 and
// byte 11 must be 0. The check is an EXPECT because an ASSERT cannot be used in a function that
// returns a value.
uint32_t read_delay(const DeviceMacroEvent& ev) {
    const auto* b = reinterpret_cast<const uint8_t*>(&ev);
    EXPECT_EQ(b[11], 0);
    return (uint32_t{b[8]} << 16) | (uint32_t{b[9]} << 8) | b[10];
}

}  // namespace

// Covers a sum that fits in 16 bits and one that does not. The bytes in front of index 3 must not
// count: the 0x50 in byte 0 leaves the first result at exactly 0x1234.
TEST(Checksum, SumOfBytes3To511LowByteFirst) {
    wire::Image img{};
    img[0] = 0x50;
    uint32_t want = 0x1234;
    // Spreads the wanted sum over as many bytes as it takes: 0x1234 is 4660, so 18 bytes of 255
    // and one of 70.
    for (size_t i = 3; want > 0; ++i) {
        img[i] = static_cast<uint8_t>(std::min<uint32_t>(want, 0xFF));
        want -= img[i];
    }
    wire::seal_image(img);
    EXPECT_EQ(img[1], 0x34);
    EXPECT_EQ(img[2], 0x12);

    // The fill also overwrites the checksum bytes themselves, so a right answer shows that their
    // old content plays no part.
    img.fill(0xFF);  // 509 * 255 = 0x1FB03: only the low 16 bits are kept
    wire::seal_image(img);
    EXPECT_EQ(img[1], 0x03);
    EXPECT_EQ(img[2], 0xFB);
}

// Nine reports carry 9 * 63 = 567 bytes, more than the 512 of an image, so the last one holds 8
// image bytes and 55 of padding. Image byte n of a report sits at index n + 1, behind the report
// id.
TEST(ImageReports, NineReportsOf63BytesWithReportId9) {
    wire::Image img{};
    for (size_t i = 0; i < img.size(); ++i) img[i] = static_cast<uint8_t>(i);
    const auto first = wire::image_report(img, 0);
    EXPECT_EQ(first[0], 9);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(first[63], 62);
    const auto last = wire::image_report(img, 8);  // image bytes 504..511, then zeros
    EXPECT_EQ(last[1], static_cast<uint8_t>(504));
    EXPECT_EQ(last[8], static_cast<uint8_t>(511));
    EXPECT_EQ(last[9], 0);
}

// Sensor type 1 stores dpi / 100 - 1, so 800 becomes 7; 50 would fall below zero and is held at 0,
// which reads as 100. Sensor type 2 stores dpi / 50 rounded down, so 870 becomes 17 and reads as
// 850. The third rule divides by 50 whatever the sensor, which gives 16 for 800 even on type 1.
TEST(Resolution, BySensorTypeAndGeneration) {
    struct Case {
        DpiRule rule;
        int sensor;
        uint16_t dpi, raw, back;
    };
    const Case cases[] = {
        {DpiRule::BySensorType, 1, 800, 7, 800},   {DpiRule::BySensorType, 1, 50, 0, 100},
        {DpiRule::BySensorType, 1, 100, 0, 100},   {DpiRule::BySensorType, 1, 16000, 159, 16000},
        {DpiRule::BySensorType, 2, 850, 17, 850},  {DpiRule::BySensorType, 2, 870, 17, 850},
        {DpiRule::AlwaysTimes50, 0, 850, 17, 850}, {DpiRule::AlwaysTimes50, 1, 800, 16, 800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sensor " << c.sensor << " dpi " << c.dpi);
        EXPECT_EQ(wire::raw_from_dpi(c.dpi, c.rule, c.sensor), c.raw);
        EXPECT_EQ(wire::dpi_from_raw(c.raw, c.rule, c.sensor), c.back);
    }
    // With no sensor found, the rule that depends on the sensor has no scale to apply, and callers
    // are told so.
    EXPECT_FALSE(wire::dpi_known(DpiRule::BySensorType, 0));
}

// Both rules set bit 7 when snapping is on, so level 5 is sent as 0x85. They differ in how off is
// sent, 0x00 or 6, and in reading a level without bit 7: the first rule takes 0x05 as off, the
// second as level 5.
TEST(AngleSnap, BothRules) {
    struct Case {
        AngleSnapRule rule;
        uint8_t level, device, read_of_device;
    };
    const Case cases[] = {
        {AngleSnapRule::Bit7MeansOn, 5, 0x85, 5},
        {AngleSnapRule::Bit7MeansOn, 0, 0x00, 0},
        {AngleSnapRule::SixMeansOff, 0, 6, 0},
        {AngleSnapRule::SixMeansOff, 3, 0x83, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(wire::angle_snap_to_device(c.level, c.rule), c.device);
        EXPECT_EQ(wire::angle_snap_from_device(c.device, c.rule), c.read_of_device);
    }
    EXPECT_EQ(wire::angle_snap_from_device(0x05, AngleSnapRule::Bit7MeansOn),
              0);  // bit 7 clear: off
    EXPECT_EQ(wire::angle_snap_from_device(0x05, AngleSnapRule::SixMeansOff), 5);
}

// Modifiers become the keyboard usages 0xE0, 0xE1 and 0xE2 in that order, with the key straight
// after them and zeros behind. The two nibbles of flags are merged first: 0x44 | 0x02 is 0x46,
// whose nibbles 4 and 6 combine to 0x06. Reading returns only the low-nibble form, so 0x10 comes
// back as 0x01.
TEST(KeyEntry, ModifiersInOrderThenKey) {
    struct Case {
        uint8_t flags, usage;
        std::vector<uint8_t> entry;
        uint8_t read_flags;
    };
    const Case cases[] = {
        {0x03, 0x04, {0xE0, 0xE1, 0x04, 0, 0, 0, 0, 0}, 0x03},  // Ctrl+Shift+A
        {0x10, 0x04, {0xE0, 0x04, 0, 0, 0, 0, 0, 0}, 0x01},     // high-nibble Ctrl acts as Ctrl
        {0x44 | 0x02, 0x2A, {0xE1, 0xE2, 0x2A, 0, 0, 0, 0, 0}, 0x06},
        {0x77, 0x3A, {0xE0, 0xE1, 0xE2, 0x3A, 0, 0, 0, 0}, 0x07},
        {0x00, 0x28, {0x28, 0, 0, 0, 0, 0, 0, 0}, 0x00},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 8> entry{};
        wire::encode_key_entry(c.flags, c.usage, entry);
        EXPECT_EQ(bytes(entry), c.entry);
        DeviceButton b{};
        wire::decode_key_entry(entry, b);
        EXPECT_EQ(b.type, 2);
        EXPECT_EQ(b.extra, c.read_flags);
        EXPECT_EQ(b.value, c.usage);
    }
}

// Covers the device codes from 1 to 17, with 15 treated separately because disabled does not come
// back with the value it was sent with.
TEST(ButtonCodes, EveryFunctionBothWays) {
    struct Case {
        uint8_t type, value, code;
    };
    const Case cases[] = {{0, 1, 1},    {0, 4, 2},   {0, 2, 3},   {9, 0, 4},
                          {0, 8, 5},    {0, 16, 6},  {8, 1, 7},   {1, 1, 8},
                          {1, 0xFF, 9}, {10, 1, 10}, {11, 1, 11}, {14, 1, 12},
                          {13, 1, 13},  {12, 1, 14}, {3, 5, 16},  {2, 4, 17}};
    for (const auto& c : cases) {
        uint8_t code = 0;
        ASSERT_TRUE(wire::device_code_for(c.type, c.value, code)) << int(c.type);
        EXPECT_EQ(code, c.code);
        DeviceButton b{};
        // Filled in beforehand because some codes carry no value: code 16 says macro but not the
        // 5, so the decoder has to leave the field as it finds it.
        b.value = c.value;
        wire::entry_for_device_code(code, b);
        EXPECT_EQ(b.type, c.type);
        EXPECT_EQ(b.value, c.value);
    }
    // A disabled button goes to the mouse as the one code that reads back as disabled.
    uint8_t code = 0;
    ASSERT_TRUE(wire::device_code_for(0xFF, 1, code));
    EXPECT_EQ(code, 15);
    DeviceButton b{};
    wire::entry_for_device_code(15, b);
    EXPECT_EQ(b.type, 0xFF);
    EXPECT_EQ(b.value, 0);
    // No code for types without a row, nor for mouse buttons with an unknown value.
    for (auto [type, value] : {std::pair{4, 1}, {7, 1}, {15, 1}, {0, 3}, {1, 2}})
        EXPECT_FALSE(
            wire::device_code_for(static_cast<uint8_t>(type), static_cast<uint8_t>(value), code));
    // Codes 0 and 18 lie just outside the known range. They decode as disabled, like code 15.
    for (uint8_t unknown : {0, 18, 0xFF}) {
        wire::entry_for_device_code(unknown, b);
        EXPECT_EQ(b.type, 0xFF);
    }
}

// A burst is 13 reports of 8 bytes, an id followed by 7 data bytes. Those with id 9 are packed
// together from the front, giving at most 13 * 7 = 91 bytes.
TEST(Burst, DataReportsJoinedStrayReportsSkipped) {
    // Byte i of report k is k * 10 + i, so an output value tells which report it came from: 50 is
    // the first data byte of report 5.
    auto burst = [](std::vector<uint8_t> ids) {
        std::vector<uint8_t> r;
        for (size_t k = 0; k < ids.size(); ++k) {
            r.push_back(ids[k]);
            for (int i = 0; i < 7; ++i) r.push_back(static_cast<uint8_t>(k * 10 + i));
        }
        return r;
    };
    std::vector<uint8_t> ids(13, 9);
    ids[0] = 8;
    std::array<uint8_t, 91> out{};
    wire::parse_burst(burst(ids), out);
    EXPECT_EQ(out[0], 10);                                  // slot 0 takes report 1
    EXPECT_EQ(out[77], 120);                                // slot 11 takes report 12
    for (size_t i = 84; i < 91; ++i) EXPECT_EQ(out[i], 0);  // slot 12: nothing left

    // Two strays in a row: the data reports after them still line up.
    ids.assign(13, 9);
    ids[3] = ids[4] = 8;
    wire::parse_burst(burst(ids), out);
    EXPECT_EQ(out[14], 20);  // slot 2 = report 2
    EXPECT_EQ(out[21], 50);  // slot 3 = report 5

    // A short read leaves the tail zero.
    wire::parse_burst(std::vector<uint8_t>(8 * 2, 9), out);
    EXPECT_EQ(out[13], 9);
    EXPECT_EQ(out[14], 0);
}

// The store opens with a four-byte header, the event count and then the play mode, both high byte
// first. Three bytes follow per event: bit 7 of the first is the press flag, the other 15 bits are
// the delay in units of 20 ms, and the last byte is the code. Event n therefore starts at 4 + 3 *
// n.
TEST(MacroStore, EventsToDeviceAndBack) {
    DeviceMacroBlock block{};
    const DeviceMacroEvent events[] = {
        write_event(0x01, 0x04, 0, 30),              // key A press, 30 ms -> 1 unit
        write_event(0x01, 0x04, 1, 100),             // release
        write_event(0x10, 8, 0, 20),                 // browser forward (write form 8)
        write_event(0x10, 16, 2, 20),                // browser backward (write form 16)
        write_event(0x11, 0xFF, 0, 20 * 0x7FFF),     // wheel down, the longest pause
        write_event(0x11, 1, 0, 20 * 0x7FFF + 500),  // longer than the mouse holds
        write_event(0x10, 4, 0, 0),
        write_event(0x10, 2, 0, 0),
        write_event(0x10, 1, 0, 0),
    };
    std::memcpy(block.events, events, sizeof events);
    block.event_count = std::size(events);

    const wire::MacroStore store = wire::encode_macro_store(block, 7);
    // The release of 100 ms shows the packing: 100 / 20 = 5 with the press flag clear gives 0x00,
    // 0x05, then usage 0x04. Action 2 counts as a release too, as the last event shown here starts
    // with 0x00.
    EXPECT_EQ(bytes(std::span(store).first(16)),
              (std::vector<uint8_t>{0x00, 0x09, 0x00, 0x07, 0x80, 0x01, 0x04, 0x00, 0x05, 0x04,
                                    0x80, 0x01, 0xBA, 0x00, 0x01, 0xBB}));
    EXPECT_EQ(store[4 + 3 * 4], 0xFF);  // press + 0x7F high bits
    EXPECT_EQ(store[5 + 3 * 4], 0xFF);
    EXPECT_EQ(store[6 + 3 * 4], 0xC1);
    // The pause comes to 0x7FFF + 25 units. Without the clamp it would spill into the press flag
    // and come back as a short delay.
    EXPECT_EQ(store[4 + 3 * 5], 0xFF);  // clamped, not wrapped
    EXPECT_EQ(store[5 + 3 * 5], 0xFF);

    DeviceMacroBlock back{};
    const uint8_t mode =
        wire::decode_macro_store(std::span(store).first<wire::kMacroChunkSize>(), back);
    EXPECT_EQ(mode, 7);
    ASSERT_EQ(back.event_count, 9);
    const auto* key = reinterpret_cast<const uint8_t*>(&back.events[0]);
    EXPECT_EQ(key[0], 0x01);
    EXPECT_EQ(key[2], 0x00);
    EXPECT_EQ(key[3], 0x04);  // read form: usage in the high byte
    EXPECT_EQ(key[4], 1);     // press
    // The 30 ms went out as one unit, so 20 ms come back; the remainder is lost in the store.
    EXPECT_EQ(read_delay(back.events[0]), 20u);
    EXPECT_EQ(back.events[1].action, 2);
    EXPECT_EQ(read_delay(back.events[1]), 100u);
    EXPECT_EQ(back.events[2].code, 16);  // read form: 16 = forward
    EXPECT_EQ(back.events[3].code, 8);
    EXPECT_EQ(back.events[4].kind, 0x11);
    EXPECT_EQ(back.events[4].code, 0xFF);
    EXPECT_EQ(read_delay(back.events[4]), 20u * 0x7FFF);
    EXPECT_EQ(back.events[6].code, 4);
    EXPECT_EQ(back.events[8].code, 1);
}

// The event count is limited by the block when encoding and by the bytes at hand when decoding.
// Mode 0xF1 is stored as 0xFF 0xFF and 0xF2 ends in 0x00, while a plain repeat count such as 7 is
// stored as 0x00 0x07.
TEST(MacroStore, PlayModesCountsAndLimits) {
    DeviceMacroBlock block{};
    for (auto& ev : block.events) ev = write_event(0x01, 0x05, 0, 20);
    block.event_count = 300;  // more than a block holds
    auto store = wire::encode_macro_store(block, 0xF1);
    EXPECT_EQ(store[0], 0x00);
    EXPECT_EQ(store[1], 128);
    EXPECT_EQ(store[2], 0xFF);
    EXPECT_EQ(store[3], 0xFF);
    EXPECT_EQ(wire::encode_macro_store(block, 0xF2)[3], 0x00);

    DeviceMacroBlock back{};
    EXPECT_EQ(wire::decode_macro_store(std::span(store).first<wire::kMacroChunkSize>(), back),
              0xF1);
    // The header still says 128, but (244 - 4) / 3 = 80 events fit in the part that was read, and
    // the decoder must not go past it.
    EXPECT_EQ(back.event_count, 80);  // the read covers 244 bytes of the store

    // This is the code byte of the third event. Its press flag and delay are still set, so a zero
    // code alone ends the list, leaving two events.
    store[4 + 3 * 2 + 2] = 0x00;  // an empty event ends the list
    EXPECT_EQ(wire::decode_macro_store(std::span(store).first<wire::kMacroChunkSize>(), back),
              0xF1);
    EXPECT_EQ(back.event_count, 2);
}

// An image has 6 header bytes and room for 506 bytes of the store. The 772 bytes of the store
// therefore split into 506 and 266, and the second image is zero after that.
TEST(MacroImage, ChunksCarryTheStore) {
    wire::MacroStore store{};
    for (size_t i = 0; i < store.size(); ++i) store[i] = static_cast<uint8_t>(i * 7);
    const auto c0 = wire::macro_image(2, 6, 0, store);
    const auto c1 = wire::macro_image(2, 6, 1, store);
    // The two checksum bytes are compared with themselves here, so this line checks only the other
    // header bytes; the last line of the test checks the sum.
    EXPECT_EQ(bytes(std::span(c0).first(6)), (std::vector<uint8_t>{0x4D, c0[1], c0[2], 2, 6, 0}));
    EXPECT_EQ(c0[6], store[0]);
    EXPECT_EQ(c0[511], store[505]);
    EXPECT_EQ(c1[5], 1);
    EXPECT_EQ(c1[6], store[506]);
    EXPECT_EQ(c1[6 + 265], store[771]);
    EXPECT_EQ(c1[6 + 266], 0);
    EXPECT_EQ(c0[1] | (c0[2] << 8), wire::image_checksum(c0));
}
