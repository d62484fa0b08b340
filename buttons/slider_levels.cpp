/*
 * Converts between slider positions and the DPI values or levels they stand for, in stateless
 * integer arithmetic whose DPI limits come from the DpiScale passed in.
 */
#include "buttons/slider_levels.h"

#include <algorithm>

namespace kv::buttons {

DpiPosition snap_dpi(const DpiScale& scale, int position) {
    int s = 0;
    if (position > scale.last_free_position)
        s = scale.last_step;
    else if (position >= 1)
        s = (position + 1) / 2;
    return {2 * s, (s + 1) * scale.step};
}

DpiPosition step_dpi(const DpiScale& scale, int32_t dpi, int direction) {
    // Step k of the scale is (k + 1) × step at position 2k. Far outside the scale a value counts
    // as just beyond its end.
    const int beyond = (scale.last_step + 2) * scale.step;
    const int d = std::clamp<int32_t>(dpi, 0, beyond);
    // With step 100, 250 DPI goes up to k = 2 (300) and down to k = 1 (200); an exact 300 also
    // goes down to 200.
    const int k = direction > 0 ? d / scale.step : (d + scale.step - 1) / scale.step - 2;
    const int s = std::clamp(k, 0, scale.last_step);
    return {2 * s, (s + 1) * scale.step};
}

int dpi_position(const DpiScale& scale, int32_t dpi) {
    const int half = scale.step / 2;
    const int64_t above_lowest = int64_t(dpi) - scale.step;
    if (above_lowest <= 0) return 0;
    // With step 100, 250 DPI lies 150 above the lowest: (150 + 25) / 50 gives position 3.
    return int(std::min<int64_t>((above_lowest + half / 2) / half, scale.max_position));
}

int level_from_position(int position) {
    if (position >= 19) return 10;
    if (position < 1) return 0;
    return (position + 1) / 2;
}

int level_position(int32_t level, int32_t highest, int otherwise) {
    return level >= 0 && level <= highest ? 2 * level : otherwise;
}

}  // namespace kv::buttons
