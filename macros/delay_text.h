// Delays as macros store them ("%d.%d%d%d": seconds, then tenths, hundredths and thousandths)
// and the numbers users type for them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kv::macros {

// A measured delay, truncated to whole milliseconds: 1,250,999 µs gives "1.250".
std::string delay_text(std::chrono::microseconds delay);
// A delay of `ms` milliseconds (not negative).
std::string delay_text_ms(long ms);

// A decimal integer as the standard string-to-long conversion reads it (leading blanks and a
// sign allowed; an empty text is 0); nullopt when anything follows the number or it does not fit
// an int.
std::optional<int> parse_whole_number(std::string_view text);

}  // namespace kv::macros
