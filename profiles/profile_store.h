// The program's store of everything it knows about the mouse's configuration: the current
// profile, five profile records, the working macro set and a few global values. Byte-exact and
// packed: a profile file is one ProfileRecord byte for byte, the macro file is the working set.
// All numbers little-endian; strings NUL-terminated in their fixed fields (UTF-8 here).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>

#include "profiles/function_catalogue.h"
#include "profiles/macro_record.h"

namespace kv::profiles {

inline constexpr int kProfileCount = 5;
inline constexpr int kProfileMacroSlots = 10;  // a record keeps working slots 0..9
inline constexpr int kCustomPadEntries = 6;    // entries 0..4 are used
inline constexpr int kCustomPads = 5;

#pragma pack(push, 1)
// A mouse surface: its three calibration bytes and a UTF-16 name of up to 255 characters.
struct PadEntry {
    uint8_t cal[3];
    uint16_t name[256];
};

struct ProfileRecord {
    uint8_t in_use;  // 1 = enabled
    char name[256];  // file name the profile was last saved under; empty if never saved
    int32_t button_function[kButtonSlots];  // function codes; slots 0..6 are the buttons
    int32_t button_param[kButtonSlots];     // macro number, or VK | modifiers << 8
    int32_t report_rate;                    // Hz: 125, 250, 500, 1000
    int32_t wheel_speed_level;              // 1..10, mirrors the system setting
    int32_t double_click_level;             // 0..10, mirrors the system setting
    int32_t pointer_speed_level;            // 0..10, mirrors the system setting
    int32_t power_save;                     // seconds: 0, 60, 120
    int32_t lod_level;                      // lift-off distance 0..10
    int32_t angle_snap_level;               // 0..15, 0 = off
    // Kept in the record and its file only: never sent to the mouse, shown by no control.
    uint8_t optical_mode;
    int32_t optical_dpi[4];
    uint8_t prism_mode;
    int32_t prism_dpi[4];
    uint8_t laser_mode;
    int32_t dpi[8];                      // level 1 X, level 1 Y, ... level 4 Y
    int8_t angle_tuning;                 // degrees -30..+30
    int32_t macro_repeat[kButtonSlots];  // 1..99 play count, 241 and 242 special modes
    uint8_t reserved_485;
    int32_t ambient_light;  // seconds: 0, 20, 60
    uint8_t led_rgb[3];
    int32_t macro_count;  // the working set's count when the copy was taken
    MacroRecord macros[kProfileMacroSlots];
    uint8_t pad_selection;  // bit 7: maker surface (index in bits 0..6); else custom 0..4; 6 = off
    int32_t custom_pad_count;
    PadEntry custom_pads[kCustomPadEntries];
    PadEntry maker_pad;
    uint8_t mouse_acceleration;  // 0..10
    uint8_t led_colour_choice;   // bits 0..6 preset colour; bit 7 custom colour in led_rgb
};

struct ProfileStore {
    int32_t current_profile;  // 1..5: the profile last taken from the mouse
    ProfileRecord profiles[kProfileCount];
    MacroSet macro_set;          // the working macro set (the macro file's image)
    uint8_t led_on;              // 1 = LEDs lit, 0 = black-out
    char app_version[256];
    char fw_version[256];

    // Zero-filled by the allocator (calloc), so the store's 7 MB, most of them pad lists and
    // macro slots a run never uses, are not written at start-up: the system zeroes a page when
    // it is first touched.
    static void* operator new(std::size_t size);
    static void operator delete(void* store) noexcept;
};
#pragma pack(pop)

static_assert(sizeof(PadEntry) == 515);
static_assert(offsetof(PadEntry, name) == 3);

static_assert(sizeof(ProfileRecord) == 1'030'749);
static_assert(offsetof(ProfileRecord, name) == 1);
static_assert(offsetof(ProfileRecord, button_function) == 257);
static_assert(offsetof(ProfileRecord, button_param) == 301);
static_assert(offsetof(ProfileRecord, report_rate) == 345);
static_assert(offsetof(ProfileRecord, wheel_speed_level) == 349);
static_assert(offsetof(ProfileRecord, double_click_level) == 353);
static_assert(offsetof(ProfileRecord, pointer_speed_level) == 357);
static_assert(offsetof(ProfileRecord, power_save) == 361);
static_assert(offsetof(ProfileRecord, lod_level) == 365);
static_assert(offsetof(ProfileRecord, angle_snap_level) == 369);
static_assert(offsetof(ProfileRecord, optical_mode) == 373);
static_assert(offsetof(ProfileRecord, optical_dpi) == 374);
static_assert(offsetof(ProfileRecord, prism_mode) == 390);
static_assert(offsetof(ProfileRecord, prism_dpi) == 391);
static_assert(offsetof(ProfileRecord, laser_mode) == 407);
static_assert(offsetof(ProfileRecord, dpi) == 408);
static_assert(offsetof(ProfileRecord, angle_tuning) == 440);
static_assert(offsetof(ProfileRecord, macro_repeat) == 441);
static_assert(offsetof(ProfileRecord, reserved_485) == 485);
static_assert(offsetof(ProfileRecord, ambient_light) == 486);
static_assert(offsetof(ProfileRecord, led_rgb) == 490);
static_assert(offsetof(ProfileRecord, macro_count) == 493);
static_assert(offsetof(ProfileRecord, macros) == 497);
static_assert(offsetof(ProfileRecord, pad_selection) == 1'027'137);
static_assert(offsetof(ProfileRecord, custom_pad_count) == 1'027'138);
static_assert(offsetof(ProfileRecord, custom_pads) == 1'027'142);
static_assert(offsetof(ProfileRecord, maker_pad) == 1'030'232);
static_assert(offsetof(ProfileRecord, mouse_acceleration) == 1'030'747);
static_assert(offsetof(ProfileRecord, led_colour_choice) == 1'030'748);

static_assert(sizeof(ProfileStore) == 7'207'546);
static_assert(offsetof(ProfileStore, profiles) == 4);
static_assert(offsetof(ProfileStore, macro_set) == 5'153'749);
static_assert(offsetof(ProfileStore, macro_set) + offsetof(MacroSet, macros) == 5'153'753);
static_assert(offsetof(ProfileStore, led_on) == 7'207'033);
static_assert(offsetof(ProfileStore, app_version) == 7'207'034);
static_assert(offsetof(ProfileStore, fw_version) == 7'207'290);

inline void* ProfileStore::operator new(std::size_t size) {
    if (void* store = std::calloc(1, size)) return store;
    throw std::bad_alloc();
}

inline void ProfileStore::operator delete(void* store) noexcept {
    std::free(store);
}

// The store, zero-filled. The program allocates it once at start-up. The allocation itself
// creates it with calloc's zero bytes; a value-initialising `new` would write all of it.
inline std::unique_ptr<ProfileStore> allocate_profile_store() {
    return std::unique_ptr<ProfileStore>(
        static_cast<ProfileStore*>(ProfileStore::operator new(sizeof(ProfileStore))));
}

inline bool is_profile_index(int index) {
    return index >= 0 && index < kProfileCount;
}

}  // namespace kv::profiles
