// Languages and the lookup of a text in the current one. Texts are UTF-8 here; the window
// layer converts them where it needs another form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kv::texts {

inline constexpr size_t kLanguageCount = 5;

// A row of five texts in language order: English, traditional Chinese, simplified Chinese,
// German, Russian.
using LocalizedText = std::array<std::string_view, kLanguageCount>;

struct LanguageInfo {
    std::string_view combo_text;   // item text of the language combo
    std::string_view skin_folder;  // beside the program
    int layout_font;               // font index of the main layout; -1: keep the default font
    std::string_view code;         // short name: screenshot folders, command lines
    std::string_view face;         // the installed font family its words are drawn in
};

// clang-format off
inline constexpr std::array<LanguageInfo, kLanguageCount> Languages = {{
    {" English ",  "KestroVSkin",  1,  "en",    "DejaVu Sans"},
    {" 繁體中文 ", "KestroVSkin1", 2,  "zh_tw", "Noto Sans CJK TC"},
    {" 简体中文 ", "KestroVSkin2", 3,  "zh_cn", "Noto Sans CJK SC"},
    {" Deutsch ",  "KestroVSkin3", 1,  "de",    "DejaVu Sans"},
    {" Russia ",   "KestroVSkin6", -1, "ru",    "DejaVu Sans"},
}};
// clang-format on

// The process-wide language, 0..4. Start-up sets it from the settings file; only the language
// switch changes it afterwards.
extern uint8_t language_index;

// The language a stored "lang" value stands for: its low 8 bits, and English above 4.
uint8_t language_from_stored(int stored);

// The entry of `row` for `language`; an index outside 0..4 gives English.
std::string_view localized(const LocalizedText& row, uint8_t language);
inline std::string_view localized(const LocalizedText& row) {
    return localized(row, language_index);
}

}  // namespace kv::texts
