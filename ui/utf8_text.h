// Our texts are UTF-8 (texts/ holds them as std::string_view, without Qt); the toolkit shows
// QString. Header only and Qt Core only.
#pragma once

#include <QString>
#include <string_view>

namespace kv::ui {

// The UTF-8 `text` as the toolkit shows it.
inline QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace kv::ui
