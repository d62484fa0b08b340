// Profile files: one ProfileRecord, byte for byte (1,030,749 bytes), named profileN.qvp in the
// "profile" folder of the program folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "profiles/profile_store.h"

namespace kv::profiles {

// The file of profile number 1..5.
std::filesystem::path profile_file_path(const std::filesystem::path& program_dir, int number);

// The record's name for a path: the part after the last '\' or '/' (all of it when there is
// none), cut to 255 bytes on a character boundary.
std::string profile_name_for_path(std::string_view path);

// Sets the record's name from `path` and writes the record there atomically. On failure returns
// false with the reason in `error` and the record keeps its old name.
bool save_profile_file(ProfileStore& store, const std::filesystem::path& path, int index,
                       std::string& error);

}  // namespace kv::profiles
