#include "profiles/profile_file.h"

#include <cstring>
#include <memory>

#include "platform/file_image.h"
#include "profiles/fixed_text.h"

namespace kv::profiles {

std::filesystem::path profile_file_path(const std::filesystem::path& program_dir, int number) {
    return program_dir / "profile" / ("profile" + std::to_string(number) + ".qvp");
}

std::string profile_name_for_path(std::string_view path) {
    const size_t slash = path.find_last_of("\\/");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return std::string(name.substr(0, utf8_prefix_length(name, 255)));
}

bool save_profile_file(ProfileStore& store, const std::filesystem::path& path, int index,
                       std::string& error) {
    if (!is_profile_index(index)) {
        error = "no profile index " + std::to_string(index);
        return false;
    }
    // Written from a copy so that a failed write leaves the record as it was.
    auto record = std::make_unique<ProfileRecord>(store.profiles[index]);
    set_fixed_text(record->name, profile_name_for_path(path.string()));
    if (!platform::write_file_atomically(
            path, {reinterpret_cast<const uint8_t*>(record.get()), sizeof(ProfileRecord)}, error))
        return false;
    std::memcpy(store.profiles[index].name, record->name, sizeof record->name);
    return true;
}

}  // namespace kv::profiles
