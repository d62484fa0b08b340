// The five skin languages: their folders beside the program and the fonts their words use.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace kv::skin {

enum class Lang { English, TraditionalChinese, SimplifiedChinese, German, Russian };

inline constexpr std::array<Lang, 5> kLanguages = {
    Lang::English, Lang::TraditionalChinese, Lang::SimplifiedChinese, Lang::German, Lang::Russian};

inline QString skinFolder(Lang lang) {
    static const char* const folders[] = {"KestroVSkin", "KestroVSkin1", "KestroVSkin2",
                                          "KestroVSkin3", "KestroVSkin6"};
    return folders[int(lang)];
}

// Chinese text needs its own face: the CJK fallback would pick the Japanese glyph shapes.
inline QStringList fontFamilies(Lang lang) {
    switch (lang) {
        case Lang::TraditionalChinese:
            return {"Noto Sans CJK TC", "DejaVu Sans"};
        case Lang::SimplifiedChinese:
            return {"Noto Sans CJK SC", "DejaVu Sans"};
        default:
            return {"DejaVu Sans", "Noto Sans CJK SC"};
    }
}

}  // namespace kv::skin
