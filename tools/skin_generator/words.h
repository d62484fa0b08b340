// The words drawn into the skin pictures: the program's own (texts/po, context "Skin:<word>"),
// so a word a user sees in a picture and the name a screen reader says agree.
#pragma once

#include <QString>

#include "languages.h"
#include "texts/skin_words.h"

namespace kv::skin {

using W = kv::texts::SkinWord;

// "\n" breaks a line; "%1" takes a number.
inline QString word(W w, Lang lang) {
    const std::string_view text = kv::texts::skin_word(w, uint8_t(lang));
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace kv::skin
