/*
 * Translates pointer levels to Windows values and back, and carries them between a profile record
 * and the system. Going out, levels are clamped, converted and set one by one, with failures
 * collected by name. Coming in, a value the system reports is turned into a level and one it
 * cannot report is passed over.
 */
#include "profiles/pointer_levels.h"

#include <algorithm>
#include <array>

namespace kv::profiles {

namespace {

constexpr std::array<int, 11> kSpeedTable = {1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20};

// v / 10 with a remainder above 4 rounding up (toward zero for negative values).
int64_t round_tenth(int64_t v) {
    return v / 10 + (v % 10 > 4 ? 1 : 0);
}

}  // namespace

int double_click_ms_for_level(int32_t level) {
    const int d = std::clamp<int32_t>(level, 0, 10);
    // Each level takes 70 ms off: level 5 gives 5 * 7000 / 100 + 200 = 550 ms.
    return (10 - d) * 7000 / 100 + 200;
}

int wheel_lines_for_level(int32_t level) {
    return std::clamp<int32_t>(level, 1, 10);
}

int mouse_speed_for_level(int32_t level) {
    return kSpeedTable[std::clamp<int32_t>(level, 0, 10)];
}

platform::MouseAcceleration acceleration_for_level(uint8_t level,
                                                   platform::MouseAcceleration current) {
    if (level == 0) return {0, 0, 0};
    // Thresholds the system already has are kept; 6 and 10 are filled in only when both are zero.
    if (current.threshold1 == 0 && current.threshold2 == 0) {
        current.threshold1 = 6;
        current.threshold2 = 10;
    }
    current.acceleration = 1;
    return current;
}

int32_t double_click_level_for_ms(int ms) {
    if (ms < 200) return 0;
    // Inverse of double_click_ms_for_level, in tenths of a level: 550 ms gives 100 - 350 * 100 /
    // 700 = 50, so level 5.
    const int64_t g = 100 - (int64_t{ms} - 200) * 100 / 700;
    return static_cast<int32_t>(std::clamp<int64_t>(round_tenth(g), 0, 10));
}

int32_t wheel_level_for_lines(int lines) {
    if (lines == 0) return 0;
    if (lines >= 1 && lines <= 11) return std::min(lines, 10);
    return 10;
}

int32_t pointer_speed_level_for_speed(int speed) {
    const auto at = std::find(kSpeedTable.begin(), kSpeedTable.end(), speed);
    // A table speed maps to its exact index: 10 is at index 5, giving 50 and level 5. Others are
    // scaled: 5 gives 25, which rounds up to level 3.
    const int64_t v =
        at != kSpeedTable.end() ? 10 * (at - kSpeedTable.begin()) : int64_t{speed} * 100 / 20;
    return static_cast<int32_t>(std::clamp<int64_t>(round_tenth(v), 0, 10));
}

uint8_t acceleration_level_for(const platform::MouseAcceleration& system, uint8_t current_level) {
    if (system.acceleration < 1) return 0;
    // The system only tells on from off here, so a nonzero level in the record survives.
    return current_level == 0 ? 1 : current_level;
}

std::vector<std::string> apply_pointer_settings(const ProfileRecord& record,
                                                platform::PointerSettings& system) {
    // One refused setting does not stop the ones after it.
    std::vector<std::string> not_applied;
    if (!system.set_double_click_time_ms(double_click_ms_for_level(record.double_click_level)))
        not_applied.push_back("double-click time");
    if (!system.set_wheel_scroll_lines(wheel_lines_for_level(record.wheel_speed_level)))
        not_applied.push_back("wheel scroll lines");
    if (!system.set_mouse_speed(mouse_speed_for_level(record.pointer_speed_level)))
        not_applied.push_back("pointer speed");
    // Read before setting, because acceleration_for_level reuses the present thresholds.
    const platform::MouseAcceleration current =
        system.mouse_acceleration().value_or(platform::MouseAcceleration{});
    if (!system.set_mouse_acceleration(acceleration_for_level(record.mouse_acceleration, current)))
        not_applied.push_back("pointer acceleration");
    return not_applied;
}

void take_pointer_settings(ProfileRecord& record, const platform::PointerSettings& system) {
    if (const auto lines = system.wheel_scroll_lines())
        record.wheel_speed_level = wheel_level_for_lines(*lines);
    if (const auto ms = system.double_click_time_ms())
        record.double_click_level = double_click_level_for_ms(*ms);
    if (const auto speed = system.mouse_speed())
        record.pointer_speed_level = pointer_speed_level_for_speed(*speed);
    if (const auto acceleration = system.mouse_acceleration())
        record.mouse_acceleration =
            acceleration_level_for(*acceleration, record.mouse_acceleration);
}

}  // namespace kv::profiles
