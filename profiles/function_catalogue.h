// The functions a mouse button can carry: the code stored per button, the menu command that
// chooses it and its menu group. Names in five languages are row-for-row in the text tables
// (texts/, kFunctionNames).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kv::profiles {

namespace function {
inline constexpr int32_t kNone = 0;
inline constexpr int32_t kLeftClick = 1;
inline constexpr int32_t kRightClick = 2;
inline constexpr int32_t kScrollWheelClick = 3;
inline constexpr int32_t kBrowserForward = 4;
inline constexpr int32_t kBrowserBackward = 5;
inline constexpr int32_t kScrollUp = 6;
inline constexpr int32_t kScrollDown = 7;
inline constexpr int32_t kDpiUp = 8;
inline constexpr int32_t kDpiDown = 9;
inline constexpr int32_t kDpiLevelSwitch = 10;
inline constexpr int32_t kProfileSelect = 11;
inline constexpr int32_t kDoubleClick = 12;
inline constexpr int32_t kTripleClick = 13;
inline constexpr int32_t kSniperSwitch = 14;
inline constexpr int32_t kMacro = 15;      // parameter: macro number 1..15
inline constexpr int32_t kSingleKey = 16;  // parameter: VK in bits 0..7, modifiers in 8..15
inline constexpr int32_t kDisable = 17;
inline constexpr int32_t kDefault = 18;  // a menu choice only: never stored
}  // namespace function

enum class MenuGroup { mouse_function, game_function, top_level, macro };

struct FunctionRow {
    int32_t code;
    int command_id;
    MenuGroup group;
};

inline constexpr size_t kFunctionRows = 32;
inline constexpr size_t kFirstMacroRow = 17;
inline constexpr int kFirstMacroCommand = 2041;

// clang-format off
inline constexpr std::array<FunctionRow, kFunctionRows> FunctionCatalogue = {{
    {function::kLeftClick,        2010, MenuGroup::mouse_function},
    {function::kRightClick,       2011, MenuGroup::mouse_function},
    {function::kScrollWheelClick, 2012, MenuGroup::mouse_function},
    {function::kBrowserForward,   2013, MenuGroup::mouse_function},
    {function::kBrowserBackward,  2014, MenuGroup::mouse_function},
    {function::kScrollUp,         2015, MenuGroup::mouse_function},
    {function::kScrollDown,       2016, MenuGroup::mouse_function},
    {function::kDpiUp,            2020, MenuGroup::game_function},
    {function::kDpiDown,          2021, MenuGroup::game_function},
    {function::kDpiLevelSwitch,   2022, MenuGroup::game_function},
    {function::kProfileSelect,    2023, MenuGroup::game_function},
    {function::kDoubleClick,      2024, MenuGroup::game_function},
    {function::kTripleClick,      2025, MenuGroup::game_function},
    {function::kSniperSwitch,     2026, MenuGroup::game_function},
    {function::kSingleKey,        2030, MenuGroup::top_level},
    {function::kDisable,          2031, MenuGroup::top_level},
    {function::kDefault,          2032, MenuGroup::top_level},
    {function::kMacro, 2041, MenuGroup::macro}, {function::kMacro, 2042, MenuGroup::macro},
    {function::kMacro, 2043, MenuGroup::macro}, {function::kMacro, 2044, MenuGroup::macro},
    {function::kMacro, 2045, MenuGroup::macro}, {function::kMacro, 2046, MenuGroup::macro},
    {function::kMacro, 2047, MenuGroup::macro}, {function::kMacro, 2048, MenuGroup::macro},
    {function::kMacro, 2049, MenuGroup::macro}, {function::kMacro, 2050, MenuGroup::macro},
    {function::kMacro, 2051, MenuGroup::macro}, {function::kMacro, 2052, MenuGroup::macro},
    {function::kMacro, 2053, MenuGroup::macro}, {function::kMacro, 2054, MenuGroup::macro},
    {function::kMacro, 2055, MenuGroup::macro},
}};
// clang-format on

inline constexpr size_t kButtonSlots = 11;  // slots per profile record
inline constexpr size_t kMouseButtons = 7;  // slots 0..6 are the mouse's buttons

// Default function per button slot; the name of each is that of its catalogue row.
inline constexpr std::array<int32_t, kButtonSlots> DefaultFunctions = {
    function::kLeftClick,       function::kRightClick,     function::kScrollWheelClick,
    function::kProfileSelect,   function::kDpiLevelSwitch, function::kBrowserForward,
    function::kBrowserBackward, function::kScrollUp,       function::kScrollDown,
    function::kDpiUp,           function::kDpiDown,
};

// Row index of the first catalogue row with this code or command id; -1 when there is none.
// A macro code finds row 17 ("Macro_1").
constexpr int catalogue_row_for_code(int32_t code) {
    for (size_t i = 0; i < FunctionCatalogue.size(); ++i)
        if (FunctionCatalogue[i].code == code) return static_cast<int>(i);
    return -1;
}

constexpr int catalogue_row_for_command(int command_id) {
    for (size_t i = 0; i < FunctionCatalogue.size(); ++i)
        if (FunctionCatalogue[i].command_id == command_id) return static_cast<int>(i);
    return -1;
}

}  // namespace kv::profiles
