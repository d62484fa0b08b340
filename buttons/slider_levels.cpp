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

DpiPosition step_dpi(const DpiScale& scale, int position, int direction) {
    const int v = std::clamp(position + 2 * direction, 0, scale.max_position);
    return {v, (v + 2) * scale.step / 2};
}

int dpi_position(const DpiScale& scale, int32_t dpi) {
    if (dpi < scale.step) return 0;
    return (dpi - scale.step) / (scale.step / 2);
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
