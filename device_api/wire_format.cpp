/*
 * Translates between the profile record and the bytes the mouse stores. On the way in, parse_burst
 * strips the report IDs from a burst, and the decoders turn the resulting blocks into record
 * fields. On the way out, the encoders fill blocks, settings_image or macro_image packs them into
 * a checksummed image, and image_report cuts that image into output reports. The functions share
 * constant tables but no mutable state; generation rules and the sensor type are passed in where
 * the encoding depends on them.
 */
#include "device_api/wire_format.h"

#include <algorithm>
#include <cstring>

namespace kv::device::wire {

namespace {

using namespace settings_byte;

// Device button code <-> record entry. value_fixed false: the code keeps the entry's value.
struct ButtonCode {
    uint8_t code;
    uint8_t type;
    bool value_fixed;
    uint8_t value;
};
// clang-format off
constexpr std::array<ButtonCode, 16> kButtonCodes = {{
    {kCodeLeft,          DEVICE_ENTRY_MOUSE,          true,  DEVICE_MOUSE_LEFT},
    {kCodeMiddle,        DEVICE_ENTRY_MOUSE,          true,  DEVICE_MOUSE_MIDDLE},
    {kCodeRight,         DEVICE_ENTRY_MOUSE,          true,  DEVICE_MOUSE_RIGHT},
    {kCodeDpiSwitch,     DEVICE_ENTRY_DPI_SWITCH,     false, 0},
    {kCodeBack,          DEVICE_ENTRY_MOUSE,          true,  DEVICE_MOUSE_BACK},
    {kCodeForward,       DEVICE_ENTRY_MOUSE,          true,  DEVICE_MOUSE_FORWARD},
    {kCodeProfileSelect, DEVICE_ENTRY_PROFILE_SELECT, false, 0},
    {kCodeWheelUp,       DEVICE_ENTRY_WHEEL,          true,  DEVICE_WHEEL_UP},
    {kCodeWheelDown,     DEVICE_ENTRY_WHEEL,          true,  DEVICE_WHEEL_DOWN},
    {kCodeDpiUp,         DEVICE_ENTRY_DPI_UP,         false, 0},
    {kCodeDpiDown,       DEVICE_ENTRY_DPI_DOWN,       false, 0},
    {kCodeDoubleClick,   DEVICE_ENTRY_DOUBLE_CLICK,   false, 0},
    {kCodeTripleClick,   DEVICE_ENTRY_TRIPLE_CLICK,   false, 0},
    {kCodeSniper,        DEVICE_ENTRY_SNIPER,         false, 0},
    {kCodeMacro,         DEVICE_ENTRY_MACRO,          false, 0},
    {kCodeKey,           DEVICE_ENTRY_KEY,            false, 0},
}};
// clang-format on

// What byte 2 of a stored macro event means.
struct MacroAction {
    // Decoding searches by this byte; encoding searches by kind and write_code and returns it.
    uint8_t device;
    uint8_t kind;
    uint8_t read_code;   // read form
    uint8_t write_code;  // write form (browser buttons swapped)
};
// clang-format off
constexpr std::array<MacroAction, 7> kMacroActions = {{
    {0xB7, DEVICE_EVENT_MOUSE, DEVICE_MOUSE_LEFT,    DEVICE_MOUSE_LEFT},
    {0xB8, DEVICE_EVENT_MOUSE, DEVICE_MOUSE_RIGHT,   DEVICE_MOUSE_RIGHT},
    {0xB9, DEVICE_EVENT_MOUSE, DEVICE_MOUSE_MIDDLE,  DEVICE_MOUSE_MIDDLE},
    {0xBA, DEVICE_EVENT_MOUSE, DEVICE_MOUSE_FORWARD, DEVICE_WRITE_FORWARD},
    {0xBB, DEVICE_EVENT_MOUSE, DEVICE_MOUSE_BACK,    DEVICE_WRITE_BACK},
    {0xC0, DEVICE_EVENT_WHEEL, DEVICE_WHEEL_UP,      DEVICE_WHEEL_UP},
    {0xC1, DEVICE_EVENT_WHEEL, DEVICE_WHEEL_DOWN,    DEVICE_WHEEL_DOWN},
}};
// clang-format on

constexpr uint8_t kModifierUsages[3] = {0xE0, 0xE1, 0xE2};  // Ctrl, Shift, Alt

uint16_t get_u16le(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
void put_u16le(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Events are handled as raw bytes because the read and write forms place the key code and delay
// differently. The caller keeps e within the events array.
uint8_t* event_bytes(DeviceMacroBlock& block, size_t e) {
    return reinterpret_cast<uint8_t*>(&block.events[e]);
}
const uint8_t* event_bytes(const DeviceMacroBlock& block, size_t e) {
    return reinterpret_cast<const uint8_t*>(&block.events[e]);
}

// Key codes pass through unchanged. Other kinds are looked up by their write-form code, and 0
// means that no row matched.
uint8_t device_action_for(uint8_t kind, uint8_t code_low) {
    if (kind == DEVICE_EVENT_KEY) return code_low;
    for (const auto& a : kMacroActions)
        if (a.kind == kind && a.write_code == code_low) return a.device;
    return 0;
}

}  // namespace

// Unused parameter bytes stay 0 and parameters beyond six are dropped: command 0x7C with {3} gives
// the report ID, 7C, 03 and then zeros.
FeatureReport feature_report(uint8_t command, std::initializer_list<uint8_t> params) {
    FeatureReport r{};
    r[0] = kFeatureReportId;
    r[1] = command;
    std::copy_n(params.begin(), std::min<size_t>(params.size(), 6), r.begin() + 2);
    return r;
}

// The sum starts at byte 3, leaving out the tag and the checksum's own two bytes, so sealing an
// image twice gives the same result. Only the low 16 bits are kept: a sum of 70000 is stored as
// 4464.
uint16_t image_checksum(std::span<const uint8_t, kImageSize> image) {
    uint32_t sum = 0;
    for (size_t i = 3; i < kImageSize; ++i) sum += image[i];
    return static_cast<uint16_t>(sum);
}

// Has to be the last step in building an image, since a later change from byte 3 onward would no
// longer match the sum.
void seal_image(std::span<uint8_t, kImageSize> image) {
    put_u16le(&image[1], image_checksum(image));
}

// Report k carries the image bytes from k * (kOutputReportSize - 1), placed after the report ID.
// When the image ends inside a report, the remainder stays zero. k must not be negative.
OutputReport image_report(std::span<const uint8_t, kImageSize> image, int k) {
    OutputReport r{};
    r[0] = kDataReportId;
    const size_t from = static_cast<size_t>(k) * (kOutputReportSize - 1);
    for (size_t i = 0; i + 1 < kOutputReportSize && from + i < kImageSize; ++i)
        r[i + 1] = image[from + i];
    return r;
}

// Clearing out first means a short burst leaves zeros and not old data. Stray reports leave no
// gap, an incomplete report at the end is ignored, and bytes that do not fit in out are dropped.
void parse_burst(std::span<const uint8_t> reports, std::span<uint8_t> out) {
    std::fill(out.begin(), out.end(), 0);
    size_t at = 0;
    for (size_t r = 0; r + kInputReportSize <= reports.size() && at < out.size();
         r += kInputReportSize) {
        if (reports[r] != kDataReportId) continue;  // a stray report: its bytes are not data
        for (size_t i = 1; i < kInputReportSize && at < out.size(); ++i) out[at++] = reports[r + i];
    }
}

// False when the scale depends on a sensor type other than 1 or 2; the settings functions then
// leave their DPI fields untouched.
bool dpi_known(DpiRule rule, int sensor_type) {
    return rule == DpiRule::AlwaysTimes50 || sensor_type == 1 || sensor_type == 2;
}

// The same 800 DPI is raw 7 for sensor type 1 under BySensorType, (7 + 1) * 100, and raw 16
// otherwise, 16 * 50.
uint16_t dpi_from_raw(uint16_t raw, DpiRule rule, int sensor_type) {
    if (rule == DpiRule::BySensorType && sensor_type == 1)
        return static_cast<uint16_t>((raw + 1) * 100);
    return static_cast<uint16_t>(raw * 50);
}

// Rounds down to a step the mouse can store: for sensor type 1 under BySensorType, 850 gives raw 7
// and reads back as 800. Below 100 the result is held at 0, since subtracting 1 would wrap to
// 65535.
uint16_t raw_from_dpi(uint16_t dpi, DpiRule rule, int sensor_type) {
    if (rule == DpiRule::BySensorType && sensor_type == 1) {
        const uint16_t q = dpi / 100;
        return q == 0 ? 0 : static_cast<uint16_t>(q - 1);
    }
    return dpi / 50;
}

// Under SixMeansOff, 6 reads as 0 and other bytes lose their top bit. Under the other rule the top
// bit marks the setting as on: 0x83 gives 3, but 0x03 gives 0.
uint8_t angle_snap_from_device(uint8_t byte, AngleSnapRule rule) {
    if (rule == AngleSnapRule::SixMeansOff) return byte == 6 ? 0 : (byte & 0x7F);
    return (byte & 0x80) ? (byte & 0x7F) : 0;
}

// A level other than 0 gets the top bit under both rules, so 3 is stored as 0x83.
uint8_t angle_snap_to_device(uint8_t level, AngleSnapRule rule) {
    if (level == 0) return rule == AngleSnapRule::SixMeansOff ? 6 : 0;
    return static_cast<uint8_t>(level | 0x80);
}

void decode_settings(std::span<const uint8_t, kSettingsBlockSize> b, const Generation& gen,
                     int sensor_type, DeviceProfile& p) {
    p.index = b[kIndex];
    p.enabled = b[kEnabled];
    p.power_save = b[kPowerSave];
    // The stored rates 0, 2, 4 become codes 1, 2, 3; encode_settings reverses this.
    p.rate_code = static_cast<uint8_t>(b[kRate] / 2 + 1);
    p.ambient_light = b[kAmbient];
    std::copy_n(&b[kRgb], 3, p.rgb);
    p.angle_tuning = static_cast<int8_t>(b[kAngleTuning]);
    if (dpi_known(gen.dpi_rule, sensor_type)) {
        for (size_t i = 0; i < 8; ++i)
            p.dpi[i] = dpi_from_raw(get_u16le(&b[kResolution + 2 * i]), gen.dpi_rule, sensor_type);
    }
    p.lod = b[kLiftOff];
    p.angle_snap = angle_snap_from_device(b[kAngleSnap], gen.angle_snap_rule);
    p.reserved_24 = b[kReserved24];
    p.calibration_on = b[kCalibrationOn];
    std::copy_n(&b[kCalibration], 3, p.calibration);
    // Stored in steps of three: 6 reads as 2, and 7 also reads as 2 and would be written back as
    // 6.
    p.acceleration = static_cast<uint8_t>(b[kAcceleration] / 3);
}

// Changes only the bytes it names, so whatever else the caller loaded into b is kept. That
// includes the DPI bytes when the sensor type is not known.
void encode_settings(const DeviceProfile& p, const Generation& gen, int sensor_type,
                     std::span<uint8_t, kSettingsBlockSize> b) {
    b[kIndex] = p.index;
    b[kEnabled] = p.enabled;
    b[kPowerSave] = p.power_save;
    b[kRate] = static_cast<uint8_t>((p.rate_code - 1) * 2);
    b[kAmbient] = p.ambient_light;
    // When write_reads_back is set, the byte already in b is kept but capped at 3, so 2 stays 2
    // and 5 becomes 3; otherwise it is 1. b must therefore be filled before the call in that case.
    b[kByte5] = gen.write_reads_back ? std::min<uint8_t>(b[kByte5], 3) : 1;
    std::copy_n(p.rgb, 3, &b[kRgb]);
    b[kAngleTuning] = static_cast<uint8_t>(p.angle_tuning);
    if (dpi_known(gen.dpi_rule, sensor_type)) {
        for (size_t i = 0; i < 8; ++i)
            put_u16le(&b[kResolution + 2 * i], raw_from_dpi(p.dpi[i], gen.dpi_rule, sensor_type));
    }
    b[kLiftOff] = p.lod;
    b[kAngleSnap] = angle_snap_to_device(p.angle_snap, gen.angle_snap_rule);
    b[kReserved24] = p.reserved_24;
    b[kCalibrationOn] = p.calibration_on;
    std::copy_n(p.calibration, 3, &b[kCalibration]);
    b[kAcceleration] = static_cast<uint8_t>(p.acceleration * 3);
}

// On false, code is left as it was, so the caller can keep the value it had.
bool device_code_for(uint8_t type, uint8_t value, uint8_t& code) {
    // Only the write form's "disabled" becomes code 15. The read form gives every code it has
    // no row for as 0xFF with value 0; such an entry written back keeps the mouse's code.
    if (type == DEVICE_ENTRY_DISABLED) {
        if (value != DEVICE_DISABLED_VALUE) return false;
        code = kCodeDisabled;
        return true;
    }
    for (const auto& row : kButtonCodes) {
        // A row with a fixed value must match type and value; the others match on type alone,
        // whatever value the entry holds.
        if (row.type == type && (!row.value_fixed || row.value == value)) {
            code = row.code;
            return true;
        }
    }
    return false;
}

void entry_for_device_code(uint8_t code, DeviceButton& entry) {
    for (const auto& row : kButtonCodes) {
        if (row.code == code) {
            entry.type = row.type;
            // For rows without a fixed value, the entry keeps the value it came in with.
            if (row.value_fixed) entry.value = row.value;
            return;
        }
    }
    entry.type = DEVICE_ENTRY_DISABLED;
    entry.value = 0;
}

// A modifier counts if its flag is set in either nibble. Modifier usages come first and the key
// follows: Ctrl and Alt with usage 0x04 give E0 E2 04 and then zeros.
void encode_key_entry(uint8_t flags, uint8_t usage, std::span<uint8_t, 8> entry) {
    std::fill(entry.begin(), entry.end(), 0);
    size_t at = 0;
    for (int m = 0; m < 3; ++m) {
        const uint8_t modifier = static_cast<uint8_t>(DEVICE_MODIFIER_CTRL << m);
        const uint8_t either_nibble = static_cast<uint8_t>(modifier | modifier << 4);
        if (flags & either_nibble) entry[at++] = kModifierUsages[m];
    }
    entry[at] = usage;
}

void decode_key_entry(std::span<const uint8_t, 8> entry, DeviceButton& button) {
    button.type = DEVICE_ENTRY_KEY;
    // Takes leading modifier usages until the first other byte, which is the key. E0 E2 04 adds
    // the Ctrl and Alt flags and sets value to 0x04.
    for (size_t i = 0; i < kKeyEntrySize - 1; ++i) {
        const auto* m = std::find(std::begin(kModifierUsages), std::end(kModifierUsages), entry[i]);
        if (m != std::end(kModifierUsages)) {
            // Flags are added to what extra already holds, so the caller clears it first if old
            // flags must not remain.
            button.extra = static_cast<uint8_t>(button.extra |
                                                (DEVICE_MODIFIER_CTRL << (m - kModifierUsages)));
            continue;
        }
        // A zero ends the entry without touching value, as for a combination made of modifiers
        // alone.
        if (entry[i] != 0) button.value = entry[i];
        return;
    }
}

// Each 0xFF byte in the block is read as 0; encode_surface writes the fields back as they stand,
// without the reverse step.
void decode_surface(std::span<const uint8_t, kSurfaceBlockKept> block, DeviceProfile& p) {
    auto clean = [](uint8_t b) -> uint8_t { return b == 0xFF ? 0 : b; };
    p.colour_choice = clean(block[0]);
    p.pad_selection = clean(block[1]);
    auto* pads = reinterpret_cast<uint8_t*>(p.pads);
    for (size_t i = 0; i < sizeof(p.pads); ++i) pads[i] = clean(block[2 + i]);
}

void encode_surface(const DeviceProfile& p, std::span<uint8_t, kSurfaceBlockUsed> block) {
    block[0] = p.colour_choice;
    block[1] = p.pad_selection;
    std::memcpy(&block[2], p.pads, sizeof(p.pads));
}

MacroStore encode_macro_store(const DeviceMacroBlock& block, uint8_t play_mode) {
    MacroStore s{};
    const uint16_t count = std::min<uint16_t>(block.event_count, DEVICE_MACRO_MAX_EVENTS);
    s[0] = static_cast<uint8_t>(count >> 8);
    s[1] = static_cast<uint8_t>(count);
    // The mode takes two header bytes: FF FF for while-pressed, 00 00 for toggle, and 00 followed
    // by the mode itself for the rest.
    if (play_mode == DEVICE_PLAY_WHILE_PRESSED) {
        s[2] = s[3] = 0xFF;
    } else if (play_mode != DEVICE_PLAY_TOGGLE) {
        s[3] = play_mode;
    }
    for (size_t e = 0; e < count; ++e) {
        const uint8_t* ev = event_bytes(block, e);
        uint32_t delay_ms;
        std::memcpy(&delay_ms, ev + 8, 4);  // write form: little-endian milliseconds
        // Longer pauses than the mouse can hold become the longest it can, never a wrapped short
        // one.
        const uint32_t units = std::min(delay_ms / kDelayUnitMs, kMaxDelayUnits);
        uint8_t* out = &s[kMacroHeaderSize + kMacroEventSize * e];
        // The top bit marks a press and the other 15 bits hold the delay units, high byte first: a
        // press with 300 units is stored as 81 2C.
        out[0] = static_cast<uint8_t>((units >> 8) & 0x7F);
        if (ev[4] == DEVICE_WRITE_PRESS) out[0] |= 0x80;
        out[1] = static_cast<uint8_t>(units & 0xFF);
        out[2] = device_action_for(ev[0], ev[2]);
    }
    return s;
}

// Works on one chunk of the store, so the loop stops at kMacroReadLimit even if the header
// announces more events.
uint8_t decode_macro_store(std::span<const uint8_t, kMacroChunkSize> s, DeviceMacroBlock& block) {
    const size_t count = static_cast<size_t>(s[0]) * 256 + s[1];
    uint8_t mode = s[3];
    if (s[2] == 0xFF && s[3] == 0xFF) mode = DEVICE_PLAY_WHILE_PRESSED;
    if (s[2] == 0x00 && s[3] == 0x00) mode = DEVICE_PLAY_TOGGLE;

    size_t e = 0;
    for (; e < count && e < kMacroReadLimit; ++e) {
        const uint8_t* stored = &s[kMacroHeaderSize + kMacroEventSize * e];
        const uint8_t hi = stored[0], lo = stored[1], what = stored[2];
        // Either value ends the list early, and event_count then reports the events actually
        // decoded, not the header's count.
        if (what == 0x00 || what == 0xFF) break;
        uint8_t* ev = event_bytes(block, e);
        std::memset(ev, 0, sizeof(DeviceMacroEvent));
        ev[0] = DEVICE_EVENT_KEY;
        ev[3] = what;  // read form: key usage in the high byte
        // The event starts out as a key; a matching row turns it into a mouse or wheel event and
        // moves the code from byte 3 to byte 2.
        for (const auto& a : kMacroActions) {
            if (a.device == what) {
                ev[0] = a.kind;
                ev[2] = a.read_code;
                ev[3] = 0;
            }
        }
        ev[4] = (hi & 0x80) ? DEVICE_READ_PRESS : DEVICE_READ_RELEASE;
        const uint32_t delay = ((hi & 0x7Fu) * 256 + lo) * kDelayUnitMs;
        // The read form holds the delay high byte first in three bytes, so 1000 ms becomes 00 03
        // E8. encode_macro_store expects little-endian, so a decoded event must be converted
        // before it is encoded.
        ev[8] = static_cast<uint8_t>(delay >> 16);
        ev[9] = static_cast<uint8_t>(delay >> 8);
        ev[10] = static_cast<uint8_t>(delay);
    }
    block.event_count = static_cast<uint16_t>(e);
    return mode;
}

Image settings_image(uint8_t index, std::span<const uint8_t, kSettingsBlockSize> settings,
                     std::span<const uint8_t, kSurfaceBlockUsed> surface,
                     std::span<const uint8_t, kKeyBlockSize> keys) {
    // Starts from zeros, so bytes that no block covers are still defined when the checksum is
    // taken.
    Image img{};
    img[0] = kSettingsImageTag;
    img[3] = index;
    std::copy(settings.begin(), settings.end(), img.begin() + kImageSettingsAt);
    std::copy(surface.begin(), surface.end(), img.begin() + kImageSurfaceAt);
    std::copy(keys.begin(), keys.end(), img.begin() + kImageKeysAt);
    seal_image(img);
    return img;
}

Image macro_image(uint8_t index, uint8_t slot, uint8_t chunk, const MacroStore& store) {
    Image img{};
    img[0] = kMacroImageTag;
    img[3] = index;
    img[4] = slot;
    img[5] = chunk;
    // Chunk 0 takes the first kMacroChunk0Bytes of the store and any other number takes the rest.
    // Image bytes past the copied part stay zero.
    const size_t from = chunk == 0 ? 0 : kMacroChunk0Bytes;
    const size_t n = chunk == 0 ? kMacroChunk0Bytes : kMacroStoreSize - kMacroChunk0Bytes;
    std::copy_n(store.begin() + from, n, img.begin() + 6);
    seal_image(img);
    return img;
}

}  // namespace kv::device::wire
