// The arithmetic of the performance sliders: DPI sliders of both sensor types, which move in
// even positions that stand for DPI steps, and the level sliders (0..10 in steps of two).
#pragma once

#include <cstdint>

namespace kv::buttons {

struct DpiScale {
    const char* prefix;      // control names: "<prefix>_level1_x_slider", "<prefix>_L1X_up_btn"
    int max_position;        // slider range 0..max_position
    int step;                // DPI per two positions
    int last_free_position;  // positions above this snap to the last step
    int last_step;           // s of the highest DPI, (s + 1) × step
};

// Sensor type 1 panel: 100 to 12000 DPI in steps of 100.
inline constexpr DpiScale kDpiScale1{"laser", 238, 100, 237, 119};
// Sensor type 2 panel: 200 to 8200 DPI in steps of 200.
inline constexpr DpiScale kDpiScale2{"laser2", 80, 200, 159, 40};

struct DpiPosition {
    int position;  // where the slider is put
    int dpi;       // what it stores and shows
};

// A slider moved to `position`: odd positions snap upwards.
DpiPosition snap_dpi(const DpiScale& scale, int position);
// An up (+1) or down (-1) button pressed with `dpi` stored: the next step above or below it,
// within the scale. A value between two steps goes to the one on the side pressed.
DpiPosition step_dpi(const DpiScale& scale, int32_t dpi, int direction);
// Where a stored DPI puts the slider: the nearest position (odd ones lie between two steps),
// within the slider's range.
int dpi_position(const DpiScale& scale, int32_t dpi);

// Level sliders: position 0..20 gives level 0..10, odd positions rounding up.
int level_from_position(int position);
// Where a stored level puts a slider: 2 × level for levels 0..highest, else `otherwise`.
int level_position(int32_t level, int32_t highest, int otherwise = 0);

// The lift-off percentage the mouse takes for a lift-off level: 11, 13, ... 31.
inline uint8_t lift_off_percent(int level) {
    return uint8_t(11 + 2 * level);
}

}  // namespace kv::buttons
