// The words drawn into the skin pictures; the table is the program's own (texts/skin_words.h).
#pragma once

#include <QString>

#include "languages.h"
#include "texts/skin_words.h"

namespace kv::skin {

using W = kv::texts::SkinWord;

inline QString word(W w, Lang lang) {
    const std::string_view text = kv::texts::skin_word(w, uint8_t(lang));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace kv::skin
