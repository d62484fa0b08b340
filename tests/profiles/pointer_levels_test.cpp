/*
 * Checks the conversion between system pointer values and profile levels in both directions, then
 * applies a profile record to a system held in memory. The last test carries one record and one
 * system through its blocks, so their order matters.
 */
#include "profiles/pointer_levels.h"

#include <gtest/gtest.h>

#include "platform/pointer_settings_memory.h"

namespace kv::profiles {
namespace {

TEST(PointerLevels, SystemValuesToLevels) {
    // The pairs fit 70 ms a level down from 900: 500 ms is 5.7 steps below and gives 6. Outside
    // 200 to 900 the level is 0, not the nearer end.
    const std::pair<int, int32_t> double_click[] = {{500, 6}, {200, 10}, {900, 0},      {550, 5},
                                                    {199, 0}, {5000, 0}, {INT32_MAX, 0}};
    for (const auto& [ms, level] : double_click)
        EXPECT_EQ(double_click_level_for_ms(ms), level) << ms;
    const std::pair<int, int32_t> wheel[] = {{0, 0},   {1, 1},   {10, 10},
                                             {11, 10}, {12, 10}, {-1, 10}};
    for (const auto& [lines, level] : wheel)
        EXPECT_EQ(wheel_level_for_lines(lines), level) << lines;
    // Speed 1 gives level 0, the one level that maps back to 1; 3 and 19 round up to 2 and 10.
    const std::pair<int, int32_t> speed[] = {{1, 0}, {2, 1},   {10, 5},  {20, 10},
                                             {3, 2}, {19, 10}, {40, 10}, {-3, 0}};
    for (const auto& [s, level] : speed) EXPECT_EQ(pointer_speed_level_for_speed(s), level) << s;
}

TEST(PointerLevels, LevelsToSystemValues) {
    // Levels beyond 0 to 10 are clamped to the nearer end here, unlike out-of-range times above.
    const std::pair<int32_t, int> double_click[] = {
        {5, 550}, {0, 900}, {10, 200}, {-3, 900}, {12, 200}};
    for (const auto& [level, ms] : double_click)
        EXPECT_EQ(double_click_ms_for_level(level), ms) << level;
    EXPECT_EQ(wheel_lines_for_level(0), 1);
    EXPECT_EQ(wheel_lines_for_level(-5), 1);
    EXPECT_EQ(wheel_lines_for_level(14), 10);
    EXPECT_EQ(mouse_speed_for_level(10), 20);
    EXPECT_EQ(mouse_speed_for_level(0), 1);
    EXPECT_EQ(mouse_speed_for_level(3), 6);
}

TEST(PointerLevels, ApplyReportsWhatTheSystemDidNotTake) {
    ProfileRecord r{};
    r.double_click_level = 5;
    r.wheel_speed_level = 0;
    r.pointer_speed_level = 10;
    r.mouse_acceleration = 3;
    platform::MemoryPointerSettings system;
    system.acceleration = platform::MouseAcceleration{0, 0, 0};
    EXPECT_TRUE(apply_pointer_settings(r, system).empty());
    EXPECT_EQ(system.double_click, 550);
    EXPECT_EQ(system.wheel_lines, 1);
    EXPECT_EQ(system.speed, 20);
    EXPECT_EQ(system.acceleration, (platform::MouseAcceleration{6, 10, 1}));

    system.acceleration = platform::MouseAcceleration{4, 12, 0};  // set thresholds are kept
    EXPECT_TRUE(apply_pointer_settings(r, system).empty());
    EXPECT_EQ(system.acceleration, (platform::MouseAcceleration{4, 12, 1}));
    // Level 0 also clears the thresholds, even ones that were set before.
    r.mouse_acceleration = 0;
    apply_pointer_settings(r, system);
    EXPECT_EQ(system.acceleration, (platform::MouseAcceleration{0, 0, 0}));

    // The two emptied values are reported by name, wheel before speed.
    system.wheel_lines.reset();
    system.speed.reset();
    EXPECT_EQ(apply_pointer_settings(r, system),
              (std::vector<std::string>{"wheel scroll lines", "pointer speed"}));
}

}  // namespace
}  // namespace kv::profiles
