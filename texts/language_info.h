// What the program knows of a language beside its texts. The table of them, Languages, and their
// count are made at build time from the headers of the files in texts/po (texts/languages.h).
#pragma once

#include <string_view>

#include "texts/language_positions.h"
#include "texts/language_widths.h"

namespace kv::texts {

struct LanguageInfo {
    std::string_view combo_text;   // item text of the language combo
    std::string_view skin_folder;  // beside the program
    int layout_font;               // font index of the main layout; -1: keep the default font
    std::string_view code;         // short name: screenshot folders, command lines
    std::string_view face;         // the installed font family its words are drawn in
    LanguageWidths widths;         // of the buttons whose words run longer in some languages
    LanguagePositions positions;   // of the controls beside words of different length
};

}  // namespace kv::texts
