// `kestro-v set N SETTING VALUE...`: one setting of a profile, parsed before the mouse is
// touched and applied to the profile record read from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profiles/profile_store.h"

namespace kv::cli {

using ProfileEdit = std::function<void(profiles::ProfileRecord&)>;

// The settings `set` knows, for help and completion.
inline constexpr const char* kSettingNames =
    "dpi, rate, button, colour, liftoff, power-save, ambient-light, angle-snapping, "
    "angle-tuning, acceleration, enabled";

// Parses SETTING VALUE... On failure returns nullopt with the reason in `error`. Values are
// checked for their form here; their ranges are checked with the whole profile
// (check_profile).
std::optional<ProfileEdit> parse_profile_edit(const std::vector<std::string>& args,
                                              std::string& error);

}  // namespace kv::cli
