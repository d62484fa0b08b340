/*
 * Converts names between UTF-16 units in raw memory and UTF-8 strings, one code point at a time.
 * Reading is lenient and replaces broken surrogates, while writing is strict and refuses malformed
 * text. Writing collects all units first, so the target is touched only once the whole text is
 * known to be valid and to fit.
 */
#include "cli/utf16.h"

#include <cstring>
#include <vector>

namespace kv::cli {

namespace {

uint16_t unit_at(const void* units, size_t i) {
    uint16_t unit;
    std::memcpy(&unit, static_cast<const uint8_t*>(units) + 2 * i, 2);
    return unit;
}

// The first byte carries the length and the top bits, the others six bits each: U+20AC becomes E2
// 82 AC.
void append_utf8(uint32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next code point of UTF-8 text at `i`; false for malformed text.
bool next_code_point(std::string_view s, size_t& i, uint32_t& c) {
    const auto b = static_cast<uint8_t>(s[i]);
    int extra = 0;
    if (b < 0x80) {
        c = b;
    } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F, extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F, extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07, extra = 3;
    } else {
        return false;
    }
    // Rejects a sequence cut off by the end of the text before its bytes are read.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(s[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        c = (c << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, such as C0 80 for 0, and encoded surrogates.
    if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += 1 + extra;
    return true;
}

}  // namespace

std::string utf8_from_utf16(const void* units, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        uint32_t c = unit_at(units, i);
        if (c == 0) break;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
            const uint16_t low = unit_at(units, i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            } else {
                // The second unit is not consumed; the next pass decodes it by itself.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        append_utf8(c, out);
    }
    return out;
}

bool utf16_from_utf8(std::string_view text, void* units, size_t count) {
    std::vector<uint16_t> out;
    for (size_t i = 0; i < text.size();) {
        uint32_t c = 0;
        // An embedded NUL would end the name early when read back.
        if (!next_code_point(text, i, c) || c == 0) return false;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<uint16_t>(c));
        }
    }
    if (out.size() + 1 > count) return false;
    std::memset(units, 0, 2 * count);
    std::memcpy(units, out.data(), 2 * out.size());
    return true;
}

}  // namespace kv::cli
