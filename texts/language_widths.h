// The widths of the buttons whose pictures carry words that run longer in some languages: the
// skin draws each picture this wide and the main window gives its button the same width.
#pragma once

#include <array>
#include <cstddef>

namespace kv::texts {

// A value for each of the languages a layout was measured in (English, traditional Chinese,
// simplified Chinese, German, Russian); a language added after them takes English's until its
// own is measured.
inline constexpr size_t kMeasuredLanguages = 5;
template <typename T>
using PerLanguage = std::array<T, kMeasuredLanguages>;

template <typename T>
constexpr const T& for_language(const PerLanguage<T>& values, size_t language) {
    return values[language < values.size() ? language : 0];
}

using LanguageWidths = PerLanguage<int>;

namespace widths {
inline constexpr LanguageWidths kMacroRecord{114, 114, 114, 143, 143};
inline constexpr LanguageWidths kInsertDelay{169, 169, 169, 222, 241};
inline constexpr LanguageWidths kEditDelay{169, 169, 169, 234, 240};
inline constexpr LanguageWidths kLiftOff{274, 274, 274, 290, 290};
// The profile bars' default buttons; the bars' positions follow it.
inline constexpr LanguageWidths kProfileDefault{71, 71, 71, 96, 96};
}  // namespace widths

}  // namespace kv::texts
