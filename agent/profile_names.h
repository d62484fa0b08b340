// The names a user gives the mouse's five on-board profiles. The mouse has no room for them:
// they live on the computer, in the user's configuration folder beside the rules, per mouse
// (by its USB vendor and product, since the mouse tells the program no serial number).
//
// The file, one section a mouse:
//     [251f:1016]
//     1 = Work
//     3 = Aim
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/program_folders.h"

namespace kv::agent {

inline constexpr const char* kNamesFileName = "profile_names";
inline constexpr size_t kMaxNamesFileBytes = 64 * 1024;
// Room on a tile and in a menu line.
inline constexpr size_t kMaxNameCharacters = 24;

// "251f:1016": the section of one mouse.
std::string mouse_key(uint16_t vendor, uint16_t product);
// The key of the mouse of `sensor_type` (1: product 0x1016, 2: 0x1017); empty for another.
std::string mouse_key_for_sensor(int sensor_type);

using FiveNames = std::array<std::string, 5>;  // by profile index 0..4; empty: no name

struct ProfileNames {
    std::map<std::string, FiveNames> by_mouse;

    // The name of profile `number` (1..5) of `mouse`; empty without one.
    std::string name(const std::string& mouse, int number) const;
    // Gives profile `number` of `mouse` the name (empty takes it away); false for a number
    // outside 1..5.
    bool set_name(const std::string& mouse, int number, const std::string& name);
    bool operator==(const ProfileNames&) const = default;
};

// What profile `number` is called on every mouse that has a name for it: "Aim", or
// "Aim (251f:1016), Work (251f:1017)" where the mice differ; empty without a name.
std::string names_of_profile(const ProfileNames& names, int number);

// Why `name` cannot be a profile's name (too long, a line break or other control character,
// blanks at either end, not UTF-8); empty when it can. The empty name can: it means none.
std::string name_problem(std::string_view name);

struct NamesParse {
    std::optional<ProfileNames> names;
    std::string error;  // "line 3: ..." when names is empty
};
NamesParse parse_profile_names(std::string_view text);
std::string format_profile_names(const ProfileNames& names);

// $XDG_CONFIG_HOME/kestro-v/profile_names; empty when the environment names no folder.
std::filesystem::path names_file(const platform::FolderEnvironment& environment);

struct NamesLoad {
    bool ok = false;  // false: `error` says what is wrong; the file is then never written over
    ProfileNames names;
    std::string error;
};
NamesLoad load_profile_names(const std::filesystem::path& file);
bool save_profile_names(const std::filesystem::path& file, const ProfileNames& names,
                        std::string& error);

}  // namespace kv::agent
