// The word table's texts as the pictures draw them.
#include "words.h"

namespace kv::skin {

QString word(W w, Lang lang) {
    const std::string_view text = kv::texts::kSkinWords[size_t(w)][size_t(lang)];
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace kv::skin
