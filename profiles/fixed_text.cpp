#include "profiles/fixed_text.h"

#include <cstring>

namespace kv::profiles {

namespace {

bool is_continuation_byte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

size_t utf8_prefix_length(std::string_view text, size_t max_bytes) {
    if (text.size() <= max_bytes) return text.size();
    // text[cut] is the first byte left out; a continuation byte there means the cut splits a
    // character. For "aé" (3 bytes) and max_bytes 2, cut goes to 1.
    size_t cut = max_bytes;
    while (cut > 0 && is_continuation_byte(text[cut])) --cut;
    return cut;
}

void set_fixed_text(char* field, size_t size, std::string_view text) {
    if (size == 0) return;
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), utf8_prefix_length(text, size - 1));
}

std::string_view fixed_text(const char* field, size_t size) {
    const void* nul = std::memchr(field, 0, size);
    return {field, nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : size};
}

}  // namespace kv::profiles
