// The widths of the buttons whose pictures carry words that run longer in some languages, in
// language order (English, traditional Chinese, simplified Chinese, German, Russian): the skin
// draws each picture this wide and the main window gives its button the same width.
#pragma once

#include <array>

#include "texts/localized_text.h"

namespace kv::texts {

using LanguageWidths = std::array<int, kLanguageCount>;

namespace widths {
inline constexpr LanguageWidths kMacroRecord{114, 114, 114, 143, 143};
inline constexpr LanguageWidths kInsertDelay{169, 169, 169, 222, 241};
inline constexpr LanguageWidths kEditDelay{169, 169, 169, 234, 240};
inline constexpr LanguageWidths kLiftOff{274, 274, 274, 290, 290};
// The profile bars' default buttons; the bars' positions follow it.
inline constexpr LanguageWidths kProfileDefault{71, 71, 71, 96, 96};
}  // namespace widths

}  // namespace kv::texts
