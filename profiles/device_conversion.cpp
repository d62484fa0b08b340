#include "profiles/device_conversion.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "profiles/device_codes.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/key_name_table.h"
#include "profiles/macro_blocks.h"
#include "profiles/profile_rules.h"
#include "profiles/pointer_levels.h"
#include "profiles/profile_defaults.h"
#include "profiles/working_macros.h"

namespace kv::profiles {

namespace {

namespace fn = function;

constexpr int kDeviceNameBytes = sizeof(DevicePad::name);
constexpr int kDeviceNameChars = kDeviceNameBytes / 2;

bool is_play_mode(int32_t repeat) {
    return (repeat >= 1 && repeat <= kMaxPlayTimes) || repeat == kPlayHeld ||
           repeat == kPlayToggle;
}

// Macro number n of the profile's own list, or null when the list has no such macro. The
// working set may show another profile's list: a profile is always sent with its own macros.
const MacroRecord* macro_slot(const ProfileRecord& r, int32_t n) {
    // Macro numbers start at 1, so macro 1 is macros[0]; 0 and numbers past the kept count give
    // null.
    return n >= 1 && n <= kept_macro_count(r) ? &r.macros[n - 1] : nullptr;
}

void fill_button(const ProfileRecord& r, int slot, DeviceProfile& d) {
    DeviceButton& entry = d.buttons[slot];
    const int32_t code = slot == kProfileSwitchSlot ? fn::kProfileSelect : r.button_function[slot];
    const int32_t param = r.button_param[slot];
    if (code == fn::kMacro) {
        const int32_t n = param == 0 ? 1 : param;
        const int32_t repeat = r.macro_repeat[slot];
        entry.type = DEVICE_ENTRY_MACRO;
        entry.value = is_play_mode(repeat) ? static_cast<uint8_t>(repeat) : 1;
        entry.extra = static_cast<uint8_t>(n);
        if (const MacroRecord* macro = macro_slot(r, n))
            block_from_macro(*macro, d.macro_blocks[slot]);
    } else if (code == fn::kSingleKey) {
        const KeyRecord* key = find_key_by_vk(param & 0xFF);
        entry.type = DEVICE_ENTRY_KEY;
        entry.value = key ? static_cast<uint8_t>(key->usage) : 0;
        entry.extra = static_cast<uint8_t>(param >> 8);
    } else {
        const EntryForm form = entry_for_function(code);
        entry.type = form.type;
        entry.value = form.value;
    }
}

void fill_calibration(const ProfileRecord& r, DeviceProfile& d) {
    const uint8_t selection = r.pad_selection;
    const int32_t pad_count = r.custom_pad_count;
    const uint8_t* cal = nullptr;
    // The maker flag is tested first, because without it the selection is a plain index into the
    // custom pads. If neither case fits, calibration stays off with zero bytes, as the cleared
    // record left it.
    if (selection & DEVICE_PAD_MAKER) {
        cal = r.maker_pad.cal;
    } else if (selection < kCustomPads && pad_count > 0 && selection < pad_count) {
        cal = r.custom_pads[selection].cal;
    }
    if (cal) {
        d.calibration_on = DEVICE_CALIBRATION_ON;
        std::memcpy(d.calibration, cal, 3);
    }
}

void fill_pads(const ProfileRecord& r, DeviceProfile& d) {
    for (int k = 0; k < kCustomPads; ++k) {
        std::memcpy(d.pads[k].cal, r.custom_pads[k].cal, 3);
        std::memcpy(d.pads[k].name, r.custom_pads[k].name, kDeviceNameBytes);
    }
}

void take_pads(const DeviceProfile& d, ProfileRecord& r) {
    // The count is worked out from the names: a pad with an empty name is copied but not counted.
    int32_t named = 0;
    for (int k = 0; k < kCustomPads; ++k) {
        PadEntry& pad = r.custom_pads[k];
        std::memcpy(pad.cal, d.pads[k].cal, 3);
        std::memcpy(pad.name, d.pads[k].name, kDeviceNameBytes);
        pad.name[kDeviceNameChars - 1] = 0;  // 19 characters and the terminator
        if (pad.name[0] != 0) ++named;
    }
    r.custom_pad_count = named;
}

// The record keeps a maker surface's calibration bytes in `maker_pad`, and the fill sends them
// from there: without taking them back, a profile read and saved again would calibrate the
// mouse to zeros.
void take_maker_calibration(const DeviceProfile& d, ProfileRecord& r) {
    if ((d.pad_selection & DEVICE_PAD_MAKER) && d.calibration_on == DEVICE_CALIBRATION_ON)
        std::memcpy(r.maker_pad.cal, d.calibration, 3);
}

void take_macro_button(const DeviceProfile& d, int slot, ProfileRecord& r, MacroSet& set) {
    const DeviceButton entry = d.buttons[slot];
    const int32_t n = entry.extra == 0 ? 1 : entry.extra;
    r.button_param[slot] = n;
    r.macro_repeat[slot] = entry.value;
    // Buttons name macros 1..15 only; a number beyond has no slot to land in.
    if (n > kUsableMacros) return;
    MacroRecord& macro = set.macros[n - 1];
    macro.macro_id = n;
    if (fixed_text(macro.macro_name).empty()) {
        char name[32];
        std::snprintf(name, sizeof name, "MACRO_%d", n);
        set_fixed_text(macro.macro_name, name);
    }
    macro.event_count = 0;
    macro_from_block(d.macro_blocks[slot], macro);
}

void take_button(const DeviceProfile& d, int slot, ProfileRecord& r, MacroSet& set) {
    const DeviceButton entry = d.buttons[slot];
    r.button_function[slot] = function_for_entry(entry.type, entry.value);
    if (entry.type == DEVICE_ENTRY_KEY) {
        const KeyRecord* key = find_key_by_usage(entry.value);
        r.button_param[slot] = (key ? key->vk : 0) + 256 * entry.extra;
    } else if (entry.type == DEVICE_ENTRY_MACRO) {
        take_macro_button(d, slot, r, set);
    }
}

// Numbers the used slots among 0..14 as 1, 2, 3, ... in slot order, moving each macro down
// to its new slot and pointing the record's macro buttons at the new numbers.
void compact_macros(ProfileRecord& r, MacroSet& set) {
    std::array<int32_t, kUsableMacros + 1> renumbered{};  // old number -> new
    int32_t used = 0;
    for (int32_t slot = 0; slot < kUsableMacros; ++slot) {
        if (set.macros[slot].macro_id == 0) continue;
        const int32_t number = ++used;
        renumbered[slot + 1] = number;
        if (number - 1 != slot) {
            std::memcpy(&set.macros[number - 1], &set.macros[slot], sizeof(MacroRecord));
            std::memset(&set.macros[slot], 0, sizeof(MacroRecord));
        }
        set.macros[number - 1].macro_id = number;
    }
    for (int slot = 0; slot < static_cast<int>(kButtonSlots); ++slot) {
        const int32_t old = r.button_param[slot];
        if (r.button_function[slot] == fn::kMacro && old >= 1 && old <= kUsableMacros &&
            renumbered[old] != 0)
            r.button_param[slot] = renumbered[old];
    }
    set.macro_count = used;
}

}  // namespace

void fill_device_profile(const ProfileStore& store, int index, int sensor_type, DeviceProfile& d) {
    std::memset(&d, 0, sizeof d);
    if (!is_profile_index(index)) return;
    const ProfileRecord& r = store.profiles[index];

    d.index = static_cast<uint8_t>(index);
    d.fixed_0800 = 0x0800;
    d.enabled = r.in_use == 1 ? 1 : 0;
    d.power_save = static_cast<uint8_t>(r.power_save);
    d.rate_code = rate_code_for_hz(r.report_rate);
    std::memcpy(d.rgb, r.led_rgb, 3);
    d.angle_tuning = std::clamp<int8_t>(r.angle_tuning, -30, 30);
    for (int k = 0; k < 8; ++k) d.dpi[k] = static_cast<uint16_t>(r.dpi[k]);
    for (int slot = 0; slot < static_cast<int>(kMouseButtons); ++slot) fill_button(r, slot, d);
    d.buttons[7].type = DEVICE_ENTRY_WHEEL;
    d.buttons[7].value = DEVICE_WHEEL_UP;
    d.buttons[8].type = DEVICE_ENTRY_WHEEL;
    d.buttons[8].value = DEVICE_WHEEL_DOWN;

    d.angle_snap = static_cast<uint8_t>(r.angle_snap_level);
    d.ambient_light = static_cast<uint8_t>(r.ambient_light);
    d.acceleration = r.mouse_acceleration;
    d.colour_choice = r.led_colour_choice;
    d.pad_selection = r.pad_selection;
    fill_pads(r, d);
    fill_calibration(r, d);
    d.lod = lod_for_level(r.lod_level, sensor_type);
}

void take_device_profile(ProfileStore& store, int index, const DeviceProfile& d,
                         const TakeContext& context) {
    if (!is_profile_index(index)) return;
    store.current_profile = index + 1;
    ProfileRecord& r = store.profiles[index];
    // Levels the system cannot report keep what the record had.
    const int32_t wheel = r.wheel_speed_level;
    const int32_t double_click = r.double_click_level;
    const int32_t pointer_speed = r.pointer_speed_level;
    std::memset(&r, 0, sizeof r);
    std::memset(&store.macro_set, 0, sizeof store.macro_set);
    r.wheel_speed_level = wheel;
    r.double_click_level = double_click;
    r.pointer_speed_level = pointer_speed;

    r.in_use = d.enabled != 0 ? 1 : 0;
    r.power_save = d.power_save;
    r.report_rate = hz_for_rate_code(d.rate_code);
    r.angle_snap_level = std::min<int32_t>(d.angle_snap, 10);
    r.angle_tuning = std::clamp<int8_t>(d.angle_tuning, -30, 30);
    std::memcpy(r.led_rgb, d.rgb, 3);
    r.ambient_light = d.ambient_light;
    r.lod_level = lod_level_for_device(d.lod, context.sensor_type);
    r.mouse_acceleration = d.acceleration;
    r.led_colour_choice = d.colour_choice;
    r.pad_selection = d.pad_selection;
    take_pads(d, r);
    take_maker_calibration(d, r);
    for (int k = 0; k < 8; ++k) r.dpi[k] = d.dpi[k];
    for (int slot = 0; slot < static_cast<int>(kMouseButtons); ++slot)
        take_button(d, slot, r, store.macro_set);

    if (context.system) take_pointer_settings(r, *context.system);
    set_version_texts(store, context.fw_version);

    compact_macros(r, store.macro_set);
    store_macros_into_profile(store, index);
}

void rewrite_form(DeviceProfile& d) {
    // A block counts only when the button of the same slot is a macro entry; the other blocks are
    // left as they are.
    for (int slot = 0; slot < DEVICE_MACRO_BLOCKS; ++slot)
        if (d.buttons[slot].type == DEVICE_ENTRY_MACRO) rewrite_block(d.macro_blocks[slot]);
}

}  // namespace kv::profiles
