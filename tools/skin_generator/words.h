// The words drawn into the skin pictures, one row per word in the five languages: the texts of
// texts/po with the context "Skin:<word>", made into the table kSkinWords at build time.
#pragma once

#include <QString>

#include "languages.h"
#include "texts/skin_words.h"

namespace kv::skin {

using W = kv::texts::SkinWord;

// "\n" breaks a line; "%1" takes a number.
QString word(W w, Lang lang);

}  // namespace kv::skin
