// The positions of the controls that sit beside words of different length in each language, as
// the layouts write a pos ("left,top,right,bottom"). Each language's are in its PO file's header
// (X-Kestro-Positions), made into texts/languages.h; a language that gives none, or not all,
// takes English's.
#pragma once

#include <string_view>

namespace kv::texts {

// In the order of the text compiler's names for them (tools/text_compiler/language_table.h).
struct LanguagePositions {
    // The main window's delay edits, beside the words of their buttons, and the lift-off button.
    std::string_view default_delay_edit;
    std::string_view insert_delay_edit;
    std::string_view edit_delay_edit;
    std::string_view lift_off_button;
    // The pad select window's maker pad combo, custom pad button and enable option.
    std::string_view pad_combo;
    std::string_view pad_custom_button;
    std::string_view pad_enable_option;
};

// One of the positions, for tables of the controls that take it.
using PositionOf = std::string_view LanguagePositions::*;

}  // namespace kv::texts
