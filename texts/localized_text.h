// Languages and the lookup of a text in the current one. Texts are UTF-8 here; the window
// layer converts them where it needs another form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "texts/languages.h"

namespace kv::texts {

// A row of texts in language order (Languages, of texts/languages.h: English first).
using LocalizedText = std::array<std::string_view, kLanguageCount>;

// The process-wide language, an index of Languages. Start-up sets it from the settings file;
// only the language switch changes it afterwards.
extern uint8_t language_index;

// The language a stored "lang" value stands for: its low 8 bits, and English past the last.
uint8_t language_from_stored(int stored);

// The entry of `row` for `language`; an index past the last, or an empty entry, gives English
// (as an empty translation does in a PO file: a table written in C++ for the five first
// languages leaves a language added after them empty).
std::string_view localized(const LocalizedText& row, uint8_t language);
inline std::string_view localized(const LocalizedText& row) {
    return localized(row, language_index);
}

}  // namespace kv::texts
