/*
 * Saves and loads a macro set as a raw memory image, leaving the disk access to the platform's
 * file helpers.
 */
#include "profiles/macro_file.h"

#include <cstring>

#include "platform/file_image.h"

namespace kv::profiles {

std::filesystem::path macro_file_path(const std::filesystem::path& program_dir,
                                      const std::filesystem::path& chosen) {
    return chosen.empty() ? program_dir / "profile" / "Macros" : chosen;
}

bool write_macro_file(const std::filesystem::path& path, const MacroSet& set, std::string& error) {
    return platform::write_file_atomically(
        path, {reinterpret_cast<const uint8_t*>(&set), sizeof set}, error);
}

MacroFileRead read_macro_file(const std::filesystem::path& path, MacroSet& set) {
    const platform::FileRead read = platform::read_file_prefix(path, sizeof(MacroSet));
    if (!read.opened) return MacroFileRead::cannot_open;
    if (read.bytes.empty()) return MacroFileRead::empty;
    // Cleared only after both early returns, so a failed read leaves the caller's set alone. The
    // size limit given to the read keeps the copy below inside the set.
    std::memset(&set, 0, sizeof set);
    std::memcpy(&set, read.bytes.data(), read.bytes.size());
    return MacroFileRead::loaded;
}

}  // namespace kv::profiles
