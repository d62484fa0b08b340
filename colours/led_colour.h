// A profile's LED colour as the colour window hands it back on OK: the colour and where it came
// from (a preset swatch 0..6, or kCustomColour).
#pragma once

#include <cstdint>

#include "colours/profile_images.h"
#include "profiles/profile_rules.h"

namespace kv::colours {

inline constexpr uint8_t kCustomColour = profiles::kCustomColour;

struct LedColour {
    Rgb rgb;
    uint8_t choice = 0;
    bool operator==(const LedColour&) const = default;
};

}  // namespace kv::colours
