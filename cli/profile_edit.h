// `kestro-v set N SETTING VALUE...`: one setting of a profile, parsed before the mouse is
// touched and made through the program's profile editor on the profile read from it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "profiles/profile_editor.h"

namespace kv::cli {

// Makes the edit on profile `index` (0-based); a refused value changes nothing and the result
// says why.
using ProfileEdit = std::function<profiles::EditResult(profiles::ProfileEditor&, int index)>;

// The settings `set` knows, for help and completion.
inline constexpr const char* kSettingNames =
    "dpi, rate, button, colour, liftoff, power-save, ambient-light, angle-snapping, "
    "angle-tuning, acceleration, enabled";

// Parses SETTING VALUE... On failure returns nullopt with the reason in `error`. Values are
// checked for their form here; their ranges by the editor when the edit is made.
std::optional<ProfileEdit> parse_profile_edit(const std::vector<std::string>& args,
                                              std::string& error);

}  // namespace kv::cli
