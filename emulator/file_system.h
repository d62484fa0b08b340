// What the state file needs of the file system beyond the standard library: the platform's
// file lock, and a file's identity, to tell that it changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/file_lock.h"

namespace kv::emu {

using platform::FileLock;

// Which file a path names and its size and modification time, to tell it was replaced or
// changed.
struct FileStamp {
    uint64_t id = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const FileStamp&) const = default;
};
// Nothing when the file does not exist or cannot be examined.
std::optional<FileStamp> file_stamp(const std::filesystem::path& path);

}  // namespace kv::emu
