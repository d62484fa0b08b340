// The 520-byte block through which popups hand their result to the main window. The key popup
// fills the six 16-bit words at its start; other popups use the block in their own way.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv::host {

inline constexpr uint16_t kNoKeyChosen = 255;

#pragma pack(push, 1)
struct ResultArea {
    uint16_t vk;          // virtual-key code of the chosen key
    uint16_t key_index;   // index in KeyNameTable; kNoKeyChosen = none
    uint16_t usage_low;   // low byte of the key's usage
    uint16_t usage_high;  // high byte of the key's usage
    uint16_t modifiers;   // modifier flags
    uint16_t zero;
    uint8_t rest[508];
};
#pragma pack(pop)

static_assert(sizeof(ResultArea) == 520);
static_assert(offsetof(ResultArea, key_index) == 2);
static_assert(offsetof(ResultArea, usage_low) == 4);
static_assert(offsetof(ResultArea, usage_high) == 6);
static_assert(offsetof(ResultArea, modifiers) == 8);
static_assert(offsetof(ResultArea, zero) == 10);

}  // namespace kv::host
