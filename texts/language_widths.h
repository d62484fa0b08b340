// The widths of the buttons whose pictures carry words that run longer in some languages: the
// skin draws each picture this wide and the main window gives its button the same width. Each
// language's are in its PO file's header (X-Kestro-Widths), made into texts/languages.h; a
// language that gives none, or not all, takes English's.
#pragma once

namespace kv::texts {

// In the order of the text compiler's names for them (tools/text_compiler/language_table.h).
struct LanguageWidths {
    int macro_record;
    int insert_delay;
    int edit_delay;
    int lift_off;
    // The profile bars' default buttons; the bars' positions follow it.
    int profile_default;
};

// One of the widths, for tables of the pictures or buttons that take it.
using WidthOf = int LanguageWidths::*;

}  // namespace kv::texts
