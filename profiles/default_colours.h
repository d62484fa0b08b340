// Each profile's factory LED colour: what a reset gives the mouse, and the colour the skin draws
// in the profile pictures, so that a profile set back to its defaults looks as it did at first.
#pragma once

#include <array>
#include <cstdint>

namespace kv::profiles {

using LedColour = std::array<uint8_t, 3>;  // red, green, blue

inline constexpr std::array<LedColour, 5> kDefaultLedColours = {{
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 255},
    {0, 255, 0},
    {128, 0, 255},
}};

}  // namespace kv::profiles
