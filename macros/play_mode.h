// How a button plays its macro: the play options' combo items and the value each leaves in
// the profile's macro_repeat (whose codes are the profile rules').
#pragma once

#include <cstdint>
#include <optional>

#include "profiles/profile_rules.h"

namespace kv::macros {

namespace play_item {
inline constexpr int kOnce = 0;
inline constexpr int kTimes = 1;  // N times, 1..99
inline constexpr int kWhilePressed = 2;
inline constexpr int kToggle = 3;
}  // namespace play_item

// The combo item a stored macro_repeat opens with.
constexpr int play_item_of(int32_t macro_repeat) {
    if (macro_repeat == profiles::kPlayHeld) return play_item::kWhilePressed;
    if (macro_repeat == profiles::kPlayToggle) return play_item::kToggle;
    if (macro_repeat >= 2 && macro_repeat <= profiles::kMaxPlayTimes) return play_item::kTimes;
    return play_item::kOnce;
}

// The macro_repeat an item (and, for N times, a count) stores; nullopt for other items.
constexpr std::optional<int32_t> macro_repeat_of(int item, int count) {
    switch (item) {
        case play_item::kOnce:
            return 1;
        case play_item::kTimes:
            return count;
        case play_item::kWhilePressed:
            return profiles::kPlayHeld;
        case play_item::kToggle:
            return profiles::kPlayToggle;
        default:
            return std::nullopt;
    }
}

}  // namespace kv::macros
