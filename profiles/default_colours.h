// Each profile's factory LED colour: what a reset gives the mouse, and the colour the skin draws
// in the profile pictures, so that a profile set back to its defaults looks as it did at first.
// With it goes the colour choice the colour window opens on: the preset swatch that shows the
// colour, or the custom choice where no swatch does.
#pragma once

#include <array>
#include <cstdint>

#include "profiles/profile_rules.h"

namespace kv::profiles {

using LedColour = std::array<uint8_t, 3>;  // red, green, blue

inline constexpr std::array<LedColour, 5> kDefaultLedColours = {{
    {255, 0, 0},
    {255, 255, 0},
    {0, 255, 255},
    {0, 255, 0},
    {128, 0, 255},
}};

// Red is the first swatch and green the fourth; the other three are no swatch's colour.
inline constexpr std::array<uint8_t, 5> kDefaultColourChoices = {0, kCustomColour, kCustomColour, 3,
                                                                 kCustomColour};

}  // namespace kv::profiles
