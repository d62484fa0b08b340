// The keyboard keys the program knows: Windows virtual-key code, keyboard HID usage and the
// display name. Button texts, macro key events and the device conversion all go through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::profiles {

#pragma pack(push, 1)
// One 260-byte record. The name is stored with one blank before and one after the key text.
struct KeyRecord {
    uint8_t vk;
    uint8_t zero;
    uint16_t usage;  // keyboard usage page; the high byte is 0 for every key
    char name[256];
};
#pragma pack(pop)

static_assert(sizeof(KeyRecord) == 260);
static_assert(offsetof(KeyRecord, usage) == 2);
static_assert(offsetof(KeyRecord, name) == 4);

inline constexpr size_t kKeyCount = 104;

// 104 keys in their fixed order (the index is part of the key popup's result), then one
// all-zero record that ends the table.
extern const std::array<KeyRecord, kKeyCount + 1> KeyNameTable;

// Lookups search the 104 keys only, never the end record. They return nullptr when absent.
const KeyRecord* find_key_by_vk(uint8_t vk);
const KeyRecord* find_key_by_usage(uint16_t usage);
const KeyRecord* find_key_by_name(std::string_view name);

// The key a key press was made on, from its virtual-key code and extended-key bit. The keypad's
// keys without NumLock report the codes of the navigation keys, but without the extended bit
// (keypad 7 as Home, keypad . as Delete): they are the keypad's own keys here.
const KeyRecord* find_pressed_key(uint8_t vk, bool extended);

inline size_t key_index(const KeyRecord* key) {
    return static_cast<size_t>(key - KeyNameTable.data());
}
inline std::string_view key_name(const KeyRecord& key) {
    return key.name;
}

// Modifier flags: the modifier byte of a HID boot keyboard report. At most one side of each.
namespace modifier {
inline constexpr uint8_t kLeftCtrl = 0x01;
inline constexpr uint8_t kLeftShift = 0x02;
inline constexpr uint8_t kLeftAlt = 0x04;
inline constexpr uint8_t kRightCtrl = 0x10;
inline constexpr uint8_t kRightShift = 0x20;
inline constexpr uint8_t kRightAlt = 0x40;
inline constexpr uint8_t kCtrl = kLeftCtrl | kRightCtrl;
inline constexpr uint8_t kShift = kLeftShift | kRightShift;
inline constexpr uint8_t kAlt = kLeftAlt | kRightAlt;
}  // namespace modifier

}  // namespace kv::profiles
