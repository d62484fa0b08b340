// The program's settings in config.ini beside it, section "Configuration Option": "number" (the
// profile shown last) and "lang" (the language). Values are written as two digits ("%2.2d") and
// read as integers with default 0.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kv::profiles {

inline constexpr std::string_view kSettingsSection = "Configuration Option";
inline constexpr std::string_view kProfileNumberKey = "number";
inline constexpr std::string_view kLanguageKey = "lang";

std::filesystem::path settings_file_path(const std::filesystem::path& program_dir);

int read_setting(const std::filesystem::path& ini, std::string_view key);
bool write_setting(const std::filesystem::path& ini, std::string_view key, int value,
                   std::string& error);

// The profile index to start on: the remembered "number" when it is 0..4, else 0.
int remembered_profile_index(const std::filesystem::path& ini);

}  // namespace kv::profiles
