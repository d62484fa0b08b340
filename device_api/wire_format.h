// The mouse's byte formats as pure functions over byte spans: feature reports,
// burst parsing, the settings, key-combination and surface blocks, macro
// stores and the 512-byte images. No I/O here; DeviceSession sequences them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "device_api/device_facts.h"
#include "device_api/device_profile.h"

namespace kv::device::wire {

inline constexpr size_t kSettingsBlockSize = 91;
inline constexpr size_t kKeyBlockSize = 56;
inline constexpr size_t kSurfaceBlockKept = 225;
inline constexpr size_t kSurfaceBlockUsed = 222;
inline constexpr size_t kMacroChunkSize = 244;
inline constexpr size_t kMacroChunks = 7;
inline constexpr size_t kMacroStoreSize = 772;
inline constexpr size_t kImageSize = 512;
inline constexpr int kOutputReportsPerImage = 9;
inline constexpr uint32_t kMaxDelayUnits = 0x7FFF;
inline constexpr uint32_t kDelayUnitMs = 20;

// Byte positions in the settings block.
namespace settings_byte {
inline constexpr size_t kIndex = 0;
inline constexpr size_t kEnabled = 1;
inline constexpr size_t kPowerSave = 2;
inline constexpr size_t kRate = 3;
inline constexpr size_t kAmbient = 4;
inline constexpr size_t kByte5 = 5;  // not interpreted; written back at most 3
inline constexpr size_t kRgb = 6;    // red, green, blue
inline constexpr size_t kAngleTuning = 9;
inline constexpr size_t kResolution = 10;  // eight u16 little-endian, in the record's dpi order
inline constexpr size_t kLiftOff = 26;
inline constexpr size_t kAngleSnap = 27;
inline constexpr size_t kReserved24 = 28;
inline constexpr size_t kSlotRecords = 29;  // seven button slot records
inline constexpr size_t kCalibrationOn = 78;
inline constexpr size_t kCalibration = 79;  // three bytes
inline constexpr size_t kAcceleration = 82;
inline constexpr size_t kTail = 83;  // 83..90: never interpreted, always written back
}  // namespace settings_byte

// A button slot record: 7 bytes per device slot from settings byte 29.
inline constexpr size_t kSlotRecordSize = 7;
namespace slot_byte {
inline constexpr size_t kCode = 0;         // the device code
inline constexpr size_t kMacroStore = 1;   // for a macro: the store it plays
inline constexpr size_t kMacroNumber = 6;  // for a macro: the program's macro number
}  // namespace slot_byte
inline constexpr size_t slot_record_at(size_t slot) {
    return settings_byte::kSlotRecords + kSlotRecordSize * slot;
}

// Device codes: byte 0 of a slot record.
enum DeviceCode : uint8_t {
    kCodeLeft = 1,
    kCodeMiddle = 2,
    kCodeRight = 3,
    kCodeDpiSwitch = 4,
    kCodeBack = 5,
    kCodeForward = 6,
    kCodeProfileSelect = 7,
    kCodeWheelUp = 8,
    kCodeWheelDown = 9,
    kCodeDpiUp = 10,
    kCodeDpiDown = 11,
    kCodeDoubleClick = 12,
    kCodeTripleClick = 13,
    kCodeSniper = 14,
    kCodeDisabled = 15,
    kCodeMacro = 16,
    kCodeKey = 17,
};

// The key-combination block holds one entry of 8 bytes per device slot.
inline constexpr size_t kKeyEntrySize = 8;

// A macro store: a 4-byte header (count, play mode), then 3 bytes per event.
inline constexpr size_t kMacroHeaderSize = 4;
inline constexpr size_t kMacroEventSize = 3;
// Macro image chunk 0 carries store bytes 0..505, chunk 1 the rest.
inline constexpr size_t kMacroChunk0Bytes = kImageSize - 6;

// A macro chunk read back holds at most 80 events.
inline constexpr size_t kMacroReadLimit = (kMacroChunkSize - kMacroHeaderSize) / kMacroEventSize;

// Where the blocks sit in the settings image.
inline constexpr size_t kImageSettingsAt = 4;
inline constexpr size_t kImageSurfaceAt = 160;
inline constexpr size_t kImageKeysAt = 384;
inline constexpr uint8_t kSettingsImageTag = 0x50;
inline constexpr uint8_t kMacroImageTag = 0x4D;

using FeatureReport = std::array<uint8_t, kFeatureReportSize>;
using Image = std::array<uint8_t, kImageSize>;
using MacroStore = std::array<uint8_t, kMacroStoreSize>;
using OutputReport = std::array<uint8_t, kOutputReportSize>;

// Report ID 7, the command code, up to six parameters, zeros.
FeatureReport feature_report(uint8_t command, std::initializer_list<uint8_t> params = {});

// Sum of image bytes 3..511, kept to 16 bits.
uint16_t image_checksum(std::span<const uint8_t, kImageSize> image);
// Writes the checksum into bytes 1 (low) and 2 (high).
void seal_image(std::span<uint8_t, kImageSize> image);
// Output report k of an image: report ID 9 and image bytes 63k..63k+62, zero past the end.
OutputReport image_report(std::span<const uint8_t, kImageSize> image, int k);

// Joins the 7 data bytes of every input report carrying the data report ID,
// in arrival order, into out; bytes past the received data are zero.
// reports holds whole 8-byte reports back to back.
void parse_burst(std::span<const uint8_t> reports, std::span<uint8_t> out);

// Resolution: raw sensor value <-> DPI. sensor_type 0 means unknown.
bool dpi_known(DpiRule rule, int sensor_type);
uint16_t dpi_from_raw(uint16_t raw, DpiRule rule, int sensor_type);
uint16_t raw_from_dpi(uint16_t dpi, DpiRule rule, int sensor_type);

uint8_t angle_snap_from_device(uint8_t byte, AngleSnapRule rule);
uint8_t angle_snap_to_device(uint8_t level, AngleSnapRule rule);

// Settings block (91 bytes) <-> the record's settings fields.
void decode_settings(std::span<const uint8_t, kSettingsBlockSize> block, const Generation& gen,
                     int sensor_type, DeviceProfile& profile);
// Overwrites what the record determines; every other byte of block stays.
void encode_settings(const DeviceProfile& profile, const Generation& gen, int sensor_type,
                     std::span<uint8_t, kSettingsBlockSize> block);

// A button entry's device code on write; false when the entry has none (a type without a
// code, a mouse or wheel value without one, 0xFF with any value but "disabled"), and the
// slot's code is then left as it is.
bool device_code_for(uint8_t type, uint8_t value, uint8_t& code);
// A device code's entry on read: sets type, and value where the code fixes one.
void entry_for_device_code(uint8_t code, DeviceButton& entry);

// Key-combination entry (8 bytes): modifier usages then the key usage.
void encode_key_entry(uint8_t modifier_flags, uint8_t usage, std::span<uint8_t, 8> entry);
void decode_key_entry(std::span<const uint8_t, 8> entry, DeviceButton& button);

// Surface block <-> colour_choice, pad_selection, pads (0xFF read as 0).
void decode_surface(std::span<const uint8_t, kSurfaceBlockKept> block, DeviceProfile& profile);
void encode_surface(const DeviceProfile& profile, std::span<uint8_t, kSurfaceBlockUsed> block);

// Macro block in write form -> the mouse's macro store (at most 128 events).
MacroStore encode_macro_store(const DeviceMacroBlock& block, uint8_t play_mode);
// The first 244 bytes of a macro store -> a macro block in read form; returns the play mode.
uint8_t decode_macro_store(std::span<const uint8_t, kMacroChunkSize> store,
                           DeviceMacroBlock& block);

// Settings image from the three blocks, sealed.
Image settings_image(uint8_t index, std::span<const uint8_t, kSettingsBlockSize> settings,
                     std::span<const uint8_t, kSurfaceBlockUsed> surface,
                     std::span<const uint8_t, kKeyBlockSize> keys);
// Macro image chunk 0 or 1 of a store, sealed.
Image macro_image(uint8_t index, uint8_t slot, uint8_t chunk, const MacroStore& store);

}  // namespace kv::device::wire
