#include "emulator/mouse_state.h"

#include <algorithm>

#include "device_api/wire_format.h"

namespace kv::emu {

namespace {

constexpr uint8_t kLedColours[5][3] = {{0xFF, 0x30, 0x10},
                                       {0x10, 0xE0, 0x40},
                                       {0x20, 0x60, 0xFF},
                                       {0xFF, 0xC0, 0x00},
                                       {0xC0, 0x30, 0xFF}};
// Device button codes in slot order, so that buttons 0..6 read as left, right,
// middle, back, forward, DPI switch and profile select.
namespace wire = kv::device::wire;
constexpr uint8_t kSlotCodes[7] = {
    wire::kCodeLeft,          wire::kCodeMiddle,    wire::kCodeRight, wire::kCodeForward,
    wire::kCodeProfileSelect, wire::kCodeDpiSwitch, wire::kCodeBack};
constexpr uint16_t kDpiLevels[4] = {400, 800, 1600, 3200};

uint16_t raw_for(uint16_t product, uint16_t dpi) {
    return product == 0x1016 ? static_cast<uint16_t>(dpi / 100 - 1)
                             : static_cast<uint16_t>(dpi / 50);
}

}  // namespace

MouseState factory_state(uint16_t product_id) {
    MouseState state;
    state.product_id = product_id;
    for (uint8_t p = 0; p < 5; ++p) {
        ProfileMemory& m = state.profiles[p];
        auto& s = m.settings;
        s[0] = p;
        s[1] = 1;   // in use
        s[2] = 60;  // power save seconds
        s[3] = 0;   // 1000 Hz
        s[4] = 20;  // ambient light seconds
        s[5] = 1;
        std::copy_n(kLedColours[p], 3, &s[6]);
        for (int level = 0; level < 4; ++level) {
            const uint16_t raw = raw_for(product_id, kDpiLevels[level]);
            for (int axis = 0; axis < 2; ++axis) {
                s[10 + 4 * level + 2 * axis] = static_cast<uint8_t>(raw);
                s[11 + 4 * level + 2 * axis] = static_cast<uint8_t>(raw >> 8);
            }
        }
        for (int slot = 0; slot < 7; ++slot) s[29 + 7 * slot] = kSlotCodes[slot];
        // Firmware bytes the host never interprets; they must survive every write.
        const uint8_t tail[8] = {0x5A, 0x01, 0x02, 0x03, 0x10, 0x20, 0x30, 0xA5};
        std::copy_n(tail, 8, &s[83]);
        m.surface.fill(0xFF);  // erased flash until a surface is chosen
    }
    return state;
}

}  // namespace kv::emu
