// The macro file: the whole working MacroSet, byte for byte, 2,053,284 bytes, no header. The
// program keeps its working set in the fixed file "profile/Macros"; exports use any path.
#pragma once

#include <filesystem>
#include <string>

#include "profiles/macro_record.h"

namespace kv::profiles {

inline constexpr const char* kMacroFileFilter = "Macro File (*.qvm)|*.qvm|";

// `chosen` when it is not empty, else the fixed file under the program folder.
std::filesystem::path macro_file_path(const std::filesystem::path& program_dir,
                                      const std::filesystem::path& chosen = {});

// Writes the image atomically. Returns false, with the reason in `error`, when it cannot.
bool write_macro_file(const std::filesystem::path& path, const MacroSet& set, std::string& error);

enum class MacroFileRead {
    loaded = 0,       // the set now holds the file's image
    cannot_open = 1,  // set unchanged
    empty = 2,        // set unchanged
};

// Reads at most one image; a shorter file's missing bytes count as zero. The count is taken as
// stored (read it through usable_macro_count).
MacroFileRead read_macro_file(const std::filesystem::path& path, MacroSet& set);

}  // namespace kv::profiles
