// The main window's own state that its pages and popups read and change.
#pragma once

#include <cstdint>

namespace kv::host {

// One bit per kind of popup of the main window; a set bit keeps a second one from opening.
namespace popup_bit {
// The single-key popup is open; any of kBlocksSingleKey keeps it from opening.
inline constexpr uint32_t kSingleKey = 0x8;
inline constexpr uint32_t kBlocksSingleKey = 0x1 | 0x2 | 0x4;
inline constexpr uint32_t kMacroLimit = 0x800;
inline constexpr uint32_t kSave = 0x1000;
inline constexpr uint32_t kReset = 0x2000;
inline constexpr uint32_t kExit = 0x4000;
inline constexpr uint32_t kNotDetected = 0x8000;
inline constexpr uint32_t kColour = 0x10000;
inline constexpr uint32_t kPad = 0x20000;
// The question about a profile's unsaved changes.
inline constexpr uint32_t kUnsaved = 0x40000;
inline constexpr uint32_t kAnyConfirmation = kSave | kReset | kExit | kUnsaved;
}  // namespace popup_bit

struct MainState {
    uint8_t current_page = 0;    // 0 main control, 1 performance, 2 macro manager, 3 support
    uint8_t not_detected = 0;    // 1 while no mouse answers
    uint32_t popup_flags = 0;    // popup_bit
    uint8_t shown_profile = 0;   // 0..4: the profile the pages show
    uint8_t current_button = 0;  // 0..6: the button being assigned
    int sensor_type = 0;         // as read with the profiles
};

}  // namespace kv::host
