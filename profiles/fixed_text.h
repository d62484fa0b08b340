// Texts in fixed-size, NUL-terminated fields of the byte-exact records. Texts are UTF-8; a text
// longer than its field is cut before the last whole character that fits, never inside one.
#pragma once

#include <cstddef>
#include <string_view>

namespace kv::profiles {

// Length of the longest prefix of `text` of at most `max_bytes` bytes that ends on a UTF-8
// character boundary.
size_t utf8_prefix_length(std::string_view text, size_t max_bytes);

// Zero-fills the field, then copies as much of `text` as fits with its terminator.
void set_fixed_text(char* field, size_t size, std::string_view text);

// The text of a field, up to its first NUL or the field's end.
std::string_view fixed_text(const char* field, size_t size);

template <size_t N>
void set_fixed_text(char (&field)[N], std::string_view text) {
    set_fixed_text(field, N, text);
}

template <size_t N>
std::string_view fixed_text(const char (&field)[N]) {
    return fixed_text(field, N);
}

}  // namespace kv::profiles
