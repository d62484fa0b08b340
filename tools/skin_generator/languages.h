// The skin languages, in the program's language order; their folders beside the program and the
// fonts their words use come from the program's own language table, made from texts/po.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "texts/localized_text.h"

namespace kv::skin {

// A language by its place in the table; the ones some pictures are drawn differently for are
// named. A language added after them is drawn as English is.
enum class Lang : size_t { English, TraditionalChinese, SimplifiedChinese, German, Russian };

inline constexpr std::array<Lang, kv::texts::kLanguageCount> kLanguages = [] {
    std::array<Lang, kv::texts::kLanguageCount> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = Lang(i);
    return all;
}();

inline const kv::texts::LanguageInfo& info(Lang lang) {
    return kv::texts::Languages[size_t(lang)];
}

inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

inline QString skinFolder(Lang lang) {
    return latin1(info(lang).skin_folder);
}

// The language's own face first. Chinese text needs its own (the CJK fallback would pick the
// Japanese glyph shapes); Latin words in a Chinese picture fall back to the Latin face, and
// the other way round.
inline QStringList fontFamilies(Lang lang) {
    const QString own = latin1(info(lang).face);
    const QString latin = latin1(info(Lang::English).face);
    return {own, own == latin ? latin1(info(Lang::SimplifiedChinese).face) : latin};
}

}  // namespace kv::skin
