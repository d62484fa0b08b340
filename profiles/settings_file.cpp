/*
 * Reads and writes one integer setting at a time, and turns the stored profile number into an
 * index that is in range.
 */
#include "profiles/settings_file.h"

#include <cstdio>

#include "platform/ini_file.h"
#include "profiles/profile_store.h"

namespace kv::profiles {

std::filesystem::path settings_file_path(const std::filesystem::path& program_dir) {
    return program_dir / "config.ini";
}

int read_setting(const std::filesystem::path& ini, std::string_view key) {
    return platform::read_ini_integer(ini, kSettingsSection, key, 0);
}

bool write_setting(const std::filesystem::path& ini, std::string_view key, int value,
                   std::string& error) {
    char text[16];
    // At least two digits, so 3 is stored as 03; sixteen bytes hold even the longest negative
    // 32-bit value.
    std::snprintf(text, sizeof text, "%2.2d", value);
    return platform::write_ini_value(ini, kSettingsSection, key, text, error);
}

int remembered_profile_index(const std::filesystem::path& ini) {
    const int n = read_setting(ini, kProfileNumberKey);
    return is_profile_index(n) ? n : 0;
}

}  // namespace kv::profiles
