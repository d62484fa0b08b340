/*
 * Puts a known profile into an emulated mouse, and works out what its memory or a picture should
 * hold afterwards. One helper builds a profile in a fresh store, converts it to the device layout
 * and sends it through a real device session. Another decodes a memory image into that layout,
 * lets the caller edit it and encodes it again. The last reads one pixel from a picture file.
 */
#include "tests/colours/program_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "colours/profile_images.h"
#include "device_api/device_session.h"
#include "device_api/wire_format.h"
#include "device_exports/exports_backend.h"
#include "profiles/device_conversion.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"
#include "ui/control.h"

namespace fs = std::filesystem;

namespace kv::test {

// The zero-based index picks both the store record that is filled and the slot written on the
// mouse. A failed ASSERT returns from this function only, so the caller runs on.
void write_rich_profile(emu::VirtualBus& bus, int index) {
    namespace rk = profiles::row_kind;
    device::CountingPause pause;
    device::DeviceSession session(bus, pause, device::kCurrentGeneration);
    ASSERT_EQ(session.open(), 1);
    const int sensor = session.sensor_type();
    auto store = profiles::allocate_profile_store();
    profiles::reset_all_profiles(*store, 120);
    profiles::MacroSet& set = store->macro_set;
    profiles::add_macro_event(set.macros[0], " A ", rk::kKeyDown, false, 0);
    profiles::add_macro_event(set.macros[0], "0.120", rk::kDelay, false, 0);
    profiles::add_macro_event(set.macros[0], " A ", rk::kKeyUp, false, 0);
    profiles::add_macro_event(set.macros[0], "Browser Forward   ", rk::kMouseDown, false, 0);
    // Even steps press and odd ones release, so the 40 events make 20 pairs and end with the key
    // up.
    for (int i = 0; i < 40; ++i)
        profiles::add_macro_event(set.macros[1], " B ", i % 2 ? rk::kKeyUp : rk::kKeyDown, false,
                                  0);
    set.macro_count = 2;
    profiles::ProfileRecord& r = store->profiles[index];
    r.button_function[1] = 15, r.button_param[1] = 1, r.macro_repeat[1] = 3;
    r.button_function[2] = 15, r.button_param[2] = 2, r.macro_repeat[2] = 242;
    r.button_function[5] = 16, r.button_param[5] = 0x41 | (0x02 << 8);  // Shift + A
    r.button_function[6] = 17;                                          // disabled
    r.dpi[2] = 1200, r.dpi[3] = 1300;
    // Three different values make swapped channels show; the discard test expects exactly 1, 2, 3
    // back.
    r.led_rgb[0] = 1, r.led_rgb[1] = 2, r.led_rgb[2] = 3;
    r.custom_pad_count = 1;
    r.custom_pads[0].cal[0] = 0x21;
    r.custom_pads[0].name[0] = u'D';
    auto device = std::make_unique<DeviceProfile>();
    profiles::fill_device_profile(*store, index, sensor, *device);
    ASSERT_TRUE(session.write_profile(uint8_t(index), device.get()));
    session.close();
}

emu::ProfileMemory memory_with(const emu::ProfileMemory& before, int sensor_type,
                               const std::function<void(DeviceProfile&)>& change) {
    namespace wire = device::wire;
    auto profile = std::make_unique<DeviceProfile>();
    wire::decode_settings(std::span<const uint8_t, wire::kSettingsBlockSize>(before.settings),
                          device::kCurrentGeneration, sensor_type, *profile);
    wire::decode_surface(std::span<const uint8_t, wire::kSurfaceBlockKept>(before.surface),
                         *profile);
    change(*profile);
    // Starting from a copy keeps the keys, the macros and whatever the two encoders leave alone.
    emu::ProfileMemory after = before;
    wire::encode_settings(*profile, device::kCurrentGeneration, sensor_type,
                          std::span<uint8_t, wire::kSettingsBlockSize>(after.settings));
    // The span covers just the first kSurfaceBlockUsed bytes, so later surface bytes stay as in
    // the copy.
    wire::encode_surface(*profile, std::span<uint8_t, wire::kSurfaceBlockUsed>(
                                       after.surface.data(), wire::kSurfaceBlockUsed));
    return after;
}

// A picture that cannot be loaded gives an invalid QColor, as does a point outside it.
QColor pixel(const fs::path& picture, const QPoint& at) {
    return QImage(QString::fromStdString(picture.string())).pixelColor(at);
}

}  // namespace kv::test
