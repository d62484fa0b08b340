#include "profiles/key_name_table.h"

#include <algorithm>

namespace kv::profiles {

// A row's position is its key index, so a row put in the middle shifts the index of those after
// it. The rows are not sorted by virtual-key code throughout (0xDD stands before 0xDC), which
// rules out a binary search. Names are compared whole with the key text of macro events, so a
// changed name or blank stops existing texts from matching. A new key also needs kKeyCount raised.
const std::array<KeyRecord, kKeyCount + 1> KeyNameTable = {{
    {0x08, 0, 0x2A, " BackSpace "},     // 0
    {0x09, 0, 0x2B, " Tab "},           // 1
    {0x0D, 0, 0x28, " Enter "},         // 2
    {0x10, 0, 0xE1, " Shift "},         // 3
    {0x11, 0, 0xE0, " Ctrl "},          // 4
    {0x12, 0, 0xE2, " Alt "},           // 5
    {0x13, 0, 0x48, " Pause "},         // 6
    {0x14, 0, 0x39, " CapsLock "},      // 7
    {0x1B, 0, 0x29, " Esc "},           // 8
    {0x20, 0, 0x2C, " Space "},         // 9
    {0x21, 0, 0x4B, " Page UP "},       // 10
    {0x22, 0, 0x4E, " Page Down "},     // 11
    {0x23, 0, 0x4D, " End "},           // 12
    {0x24, 0, 0x4A, " Home "},          // 13
    {0x25, 0, 0x50, " Left "},          // 14
    {0x26, 0, 0x52, " Up "},            // 15
    {0x27, 0, 0x4F, " Right "},         // 16
    {0x28, 0, 0x51, " Down "},          // 17
    {0x29, 0, 0x77, " Select "},        // 18
    {0x2B, 0, 0x74, " Execute "},       // 19
    {0x2C, 0, 0x46, " Print Screen "},  // 20
    {0x2D, 0, 0x49, " Insert "},        // 21
    {0x2E, 0, 0x4C, " Delete "},        // 22
    {0x2F, 0, 0x75, " Help "},          // 23
    {0x30, 0, 0x27, " 0 "},             // 24
    {0x31, 0, 0x1E, " 1 "},             // 25
    {0x32, 0, 0x1F, " 2 "},             // 26
    {0x33, 0, 0x20, " 3 "},             // 27
    {0x34, 0, 0x21, " 4 "},             // 28
    {0x35, 0, 0x22, " 5 "},             // 29
    {0x36, 0, 0x23, " 6 "},             // 30
    {0x37, 0, 0x24, " 7 "},             // 31
    {0x38, 0, 0x25, " 8 "},             // 32
    {0x39, 0, 0x26, " 9 "},             // 33
    {0x41, 0, 0x04, " A "},             // 34
    {0x42, 0, 0x05, " B "},             // 35
    {0x43, 0, 0x06, " C "},             // 36
    {0x44, 0, 0x07, " D "},             // 37
    {0x45, 0, 0x08, " E "},             // 38
    {0x46, 0, 0x09, " F "},             // 39
    {0x47, 0, 0x0A, " G "},             // 40
    {0x48, 0, 0x0B, " H "},             // 41
    {0x49, 0, 0x0C, " I "},             // 42
    {0x4A, 0, 0x0D, " J "},             // 43
    {0x4B, 0, 0x0E, " K "},             // 44
    {0x4C, 0, 0x0F, " L "},             // 45
    {0x4D, 0, 0x10, " M "},             // 46
    {0x4E, 0, 0x11, " N "},             // 47
    {0x4F, 0, 0x12, " O "},             // 48
    {0x50, 0, 0x13, " P "},             // 49
    {0x51, 0, 0x14, " Q "},             // 50
    {0x52, 0, 0x15, " R "},             // 51
    {0x53, 0, 0x16, " S "},             // 52
    {0x54, 0, 0x17, " T "},             // 53
    {0x55, 0, 0x18, " U "},             // 54
    {0x56, 0, 0x19, " V "},             // 55
    {0x57, 0, 0x1A, " W "},             // 56
    {0x58, 0, 0x1B, " X "},             // 57
    {0x59, 0, 0x1C, " Y "},             // 58
    {0x5A, 0, 0x1D, " Z "},             // 59
    {0x5B, 0, 0xE3, " L_WIN "},         // 60
    {0x5C, 0, 0xE7, " R_WIN "},         // 61
    {0x5D, 0, 0x65, " APP "},           // 62
    {0x60, 0, 0x62, " Num_0 "},         // 63
    {0x61, 0, 0x59, " Num_1 "},         // 64
    {0x62, 0, 0x5A, " Num_2 "},         // 65
    {0x63, 0, 0x5B, " Num_3 "},         // 66
    {0x64, 0, 0x5C, " Num_4 "},         // 67
    {0x65, 0, 0x5D, " Num_5 "},         // 68
    {0x66, 0, 0x5E, " Num_6 "},         // 69
    {0x67, 0, 0x5F, " Num_7 "},         // 70
    {0x68, 0, 0x60, " Num_8 "},         // 71
    {0x69, 0, 0x61, " Num_9 "},         // 72
    {0x6A, 0, 0x55, " Num_* "},         // 73
    {0x6B, 0, 0x57, " Num_+ "},         // 74
    {0x6C, 0, 0x58, " Num_  "},         // 75
    {0x6D, 0, 0x56, " Num_- "},         // 76
    {0x6E, 0, 0x63, " Num_. "},         // 77
    {0x6F, 0, 0x54, " Num_/ "},         // 78
    {0x70, 0, 0x3A, " F1 "},            // 79
    {0x71, 0, 0x3B, " F2 "},            // 80
    {0x72, 0, 0x3C, " F3 "},            // 81
    {0x73, 0, 0x3D, " F4 "},            // 82
    {0x74, 0, 0x3E, " F5 "},            // 83
    {0x75, 0, 0x3F, " F6 "},            // 84
    {0x76, 0, 0x40, " F7 "},            // 85
    {0x77, 0, 0x41, " F8 "},            // 86
    {0x78, 0, 0x42, " F9 "},            // 87
    {0x79, 0, 0x43, " F10 "},           // 88
    {0x7A, 0, 0x44, " F11 "},           // 89
    {0x7B, 0, 0x45, " F12 "},           // 90
    {0x90, 0, 0x53, " Number Lock "},   // 91
    {0x91, 0, 0x47, " Scroll Lock "},   // 92
    {0xC0, 0, 0x35, " ` "},             // 93
    {0xDB, 0, 0x2F, " [ "},             // 94
    {0xDD, 0, 0x30, " ] "},             // 95
    {0xDC, 0, 0x31, " \\ "},            // 96
    {0xBD, 0, 0x2D, " - "},             // 97
    {0xBB, 0, 0x2E, " = "},             // 98
    {0xDE, 0, 0x34, " ' "},             // 99
    {0xBA, 0, 0x33, " ; "},             // 100
    {0xBF, 0, 0x38, " / "},             // 101
    {0xBE, 0, 0x37, " . "},             // 102
    {0xBC, 0, 0x36, " , "},             // 103
    {0, 0, 0, ""},                      // end of the table
}};

namespace {

// Navigation codes the keypad reports without NumLock, and the keypad key of each.
constexpr struct {
    // Virtual-key code that arrives without the extended bit. 0x0C, keypad 5, has no record of its
    // own in KeyNameTable and is found only through this mapping.
    uint8_t navigation;
    // Virtual-key code to look up instead; it must have a row in KeyNameTable, or the press finds
    // no key.
    uint8_t keypad;
} kKeypadNavigation[] = {
    {0x2D, 0x60}, {0x23, 0x61}, {0x28, 0x62}, {0x22, 0x63}, {0x25, 0x64}, {0x0C, 0x65},
    {0x27, 0x66}, {0x24, 0x67}, {0x26, 0x68}, {0x21, 0x69}, {0x2E, 0x6E},
};

// Returns the first record that satisfies `match`, in table order.
template <typename Match>
const KeyRecord* find_key(Match match) {
    // Leaves out the all-zero end record, which would otherwise match code 0, usage 0 or an empty
    // name and pass for a key.
    const auto end = KeyNameTable.begin() + kKeyCount;
    const auto it = std::find_if(KeyNameTable.begin(), end, match);
    return it == end ? nullptr : &*it;
}

}  // namespace

// Shift, Ctrl and Alt are listed under their general codes 0x10 to 0x12, so the codes for one
// side, such as 0xA0 for left Shift, give nullptr.
const KeyRecord* find_key_by_vk(uint8_t vk) {
    return find_key([vk](const KeyRecord& k) { return k.vk == vk; });
}

// Compares all 16 bits, so the usage must be in the low byte: 0x0004 finds " A ", 0x0400 finds
// nothing. Read-form key codes have to be shifted down first.
const KeyRecord* find_key_by_usage(uint16_t usage) {
    return find_key([usage](const KeyRecord& k) { return k.usage == usage; });
}

// The match is exact, including case and the surrounding blanks: " A " is found, "A" and " a " are
// not.
const KeyRecord* find_key_by_name(std::string_view name) {
    return find_key([name](const KeyRecord& k) { return key_name(k) == name; });
}

// Code 0x2D without the extended bit becomes 0x60 and gives " Num_0 "; with the bit it stays 0x2D
// and gives " Insert ".
const KeyRecord* find_pressed_key(uint8_t vk, bool extended) {
    if (!extended)
        for (const auto& key : kKeypadNavigation)
            if (key.navigation == vk) return find_key_by_vk(key.keypad);
    // Reached by extended keys and by codes outside the mapping. The extended bit makes no
    // difference to these: both Enter keys report 0x0D and share the " Enter " record.
    return find_key_by_vk(vk);
}

}  // namespace kv::profiles
