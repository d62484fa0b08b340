/*
 * Turns delays into the seconds text kept in macros and reads whole numbers typed by users.
 */
#include "macros/delay_text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kv::macros {

std::string delay_text_ms(long ms) {
    if (ms < 0) ms = 0;
    const long whole = ms / 1000, m = ms % 1000;
    char text[32];
    // For 1250 ms, whole is 1 and m is 250, giving "1.250".
    std::snprintf(text, sizeof text, "%ld.%ld%ld%ld", whole, m / 100, (m % 100) / 10, m % 10);
    return text;
}

std::string delay_text(std::chrono::microseconds delay) {
    return delay_text_ms(static_cast<long>(delay.count() / 1000));
}

std::optional<int> parse_whole_number(std::string_view text) {
    const std::string copy(text);
    const char* start = copy.c_str();
    char* end = nullptr;
    // strtol leaves errno alone on success, so an earlier ERANGE would look like an overflow.
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (*end != '\0' || errno == ERANGE || value > INT_MAX || value < INT_MIN) return std::nullopt;
    return static_cast<int>(value);
}

}  // namespace kv::macros
