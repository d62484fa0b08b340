#include "emulator/mouse_state.h"

#include <algorithm>

#include "device_api/device_facts.h"
#include "device_api/wire_format.h"

namespace kv::emu {

namespace {

namespace wire = kv::device::wire;
namespace byte = wire::settings_byte;

// The factory memory is what the program's profile reset writes for the mouse's sensor type,
// so that a profile saved unchanged leaves the mouse as it was. The round-trip tests of the
// profiles hold the two together.

constexpr uint8_t kLedColours[5][3] = {
    {255, 0, 0}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0}, {128, 0, 255}};
// The colour window's choice that gave each colour: red and green are swatches 0 and 3, the
// others no swatch's colour (bit 7: custom).
constexpr uint8_t kLedColourChoices[5] = {0x00, 0x80, 0x80, 0x03, 0x80};

// Buttons 0..6: left, right, middle, profile select, DPI level switch, forward, back.
constexpr uint8_t kButtonCodes[7] = {
    wire::kCodeLeft,      wire::kCodeRight,   wire::kCodeMiddle, wire::kCodeProfileSelect,
    wire::kCodeDpiSwitch, wire::kCodeForward, wire::kCodeBack};

struct FactoryProfile {
    uint16_t dpi[8];
    uint8_t rate;  // settings byte 3: 0 = 1000 Hz, 2 = 500 Hz, 8 = 125 Hz
};
// clang-format off
constexpr FactoryProfile kSensor3360[5] = {
    {{500, 500, 1000, 1000, 1500, 1500, 2000, 2000}, 2},
    {{400, 400, 800, 800, 1600, 1600, 3200, 3200}, 8},
    {{300, 300, 600, 600, 1200, 1200, 2400, 2400}, 2},
    {{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000}, 0},
    {{450, 450, 900, 900, 1800, 1800, 3600, 3600}, 2},
};
constexpr FactoryProfile kSensor9800[5] = {
    {{600, 600, 1200, 1200, 2400, 2400, 4800, 4800}, 2},
    {{400, 400, 800, 800, 1600, 1600, 3200, 3200}, 2},
    {{800, 800, 1600, 1600, 3200, 3200, 6400, 6400}, 0},
    {{1000, 1000, 2000, 2000, 3000, 3000, 4000, 4000}, 0},
    {{450, 450, 900, 900, 1800, 1800, 3600, 3600}, 2},
};
// clang-format on
// A mouse of no known sensor type (the earlier product) gets the reset's values for none.
constexpr FactoryProfile kNoSensor = {{810, 810, 1620, 1620, 3600, 3600, 6030, 6030}, 2};

struct FactorySensor {
    const FactoryProfile* profile;  // five of them, or one for all
    uint8_t lift_off;
    uint8_t calibration[3];  // the maker surface's
};

FactorySensor factory_sensor(int sensor_type) {
    if (sensor_type == DEVICE_SENSOR_3360) return {kSensor3360, 9, {16, 10, 0}};
    if (sensor_type == DEVICE_SENSOR_9800) return {kSensor9800, 21, {30, 74, 0}};
    return {nullptr, 0, {30, 74, 0}};
}

int sensor_type_of(uint16_t product_id) {
    for (const auto& product : kv::device::kCurrentProducts)
        if (product.product_id == product_id) return product.sensor_type;
    return DEVICE_SENSOR_NONE;
}

}  // namespace

MouseState factory_state(uint16_t product_id) {
    MouseState state;
    state.product_id = product_id;
    const int sensor = sensor_type_of(product_id);
    const FactorySensor factory = factory_sensor(sensor);
    for (uint8_t p = 0; p < 5; ++p) {
        const FactoryProfile& profile = factory.profile ? factory.profile[p] : kNoSensor;
        ProfileMemory& m = state.profiles[p];
        auto& s = m.settings;
        s[byte::kIndex] = p;
        s[byte::kEnabled] = 1;
        s[byte::kPowerSave] = 0;
        s[byte::kRate] = profile.rate;
        s[byte::kAmbient] = 20;
        s[byte::kByte5] = 1;
        std::copy_n(kLedColours[p], 3, &s[byte::kRgb]);
        for (size_t k = 0; k < 8; ++k) {
            const uint16_t raw = wire::raw_from_dpi(
                profile.dpi[k],
                sensor ? kv::device::DpiRule::BySensorType : kv::device::DpiRule::AlwaysTimes50,
                sensor);
            s[byte::kResolution + 2 * k] = static_cast<uint8_t>(raw);
            s[byte::kResolution + 2 * k + 1] = static_cast<uint8_t>(raw >> 8);
        }
        s[byte::kLiftOff] = factory.lift_off;
        for (size_t b = 0; b < kv::device::kButtonSlot.size(); ++b)
            s[wire::slot_record_at(kv::device::kButtonSlot[b]) + wire::slot_byte::kCode] =
                kButtonCodes[b];
        s[byte::kCalibrationOn] = DEVICE_CALIBRATION_ON;
        std::copy_n(factory.calibration, 3, &s[byte::kCalibration]);
        // Firmware bytes the host never interprets; they must survive every write.
        const uint8_t tail[8] = {0x5A, 0x01, 0x02, 0x03, 0x10, 0x20, 0x30, 0xA5};
        std::copy_n(tail, 8, &s[byte::kTail]);

        m.surface.fill(0xFF);  // erased flash past what a settings image carries
        std::fill_n(m.surface.begin(), wire::kSurfaceBlockUsed, 0);
        m.surface[0] = kLedColourChoices[p];
        m.surface[1] = DEVICE_PAD_MAKER;  // maker surface 0; no custom surfaces
    }
    return state;
}

}  // namespace kv::emu
