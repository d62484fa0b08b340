/*
 * Holds the process-wide language and turns stored values and rows of texts into usable ones,
 * falling back to index 0, English.
 */
#include "texts/localized_text.h"

namespace kv::texts {

uint8_t language_index = 0;

uint8_t language_from_stored(int stored) {
    // Through unsigned, a negative value wraps predictably: -1 gives 255, and 256 gives 0.
    const auto low = static_cast<uint8_t>(static_cast<unsigned>(stored) & 0xFF);
    return low < kLanguageCount ? low : 0;
}

std::string_view localized(const LocalizedText& row, uint8_t language) {
    const std::string_view text = row[language < kLanguageCount ? language : 0];
    return text.empty() ? row[0] : text;
}

}  // namespace kv::texts
