// UTF-16 names (the surfaces' names) to and from UTF-8. Units are read byte-wise: the names sit
// in packed records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::cli {

// Up to the first NUL or `units` units; a lone surrogate becomes U+FFFD.
std::string utf8_from_utf16(const void* units, size_t count);

// Writes `text` as UTF-16 into `units` (room for `count` units, the last kept for the NUL),
// zero-filled. Returns false, writing nothing, when `text` is no UTF-8 or does not fit.
bool utf16_from_utf8(std::string_view text, void* units, size_t count);

}  // namespace kv::cli
