// Whole files as byte images: bounded reads and atomic writes (a temporary file beside the
// target, then a rename), so a failed write never leaves a half-written file behind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace kv::platform {

// Replaces `path` with `bytes`. On failure returns false, says why in `error` and leaves any
// existing file as it was.
bool write_file_atomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                           std::string& error);

struct FileRead {
    bool opened = false;     // false: missing or unreadable (see error)
    bool truncated = false;  // the file is longer than the bytes read
    std::vector<uint8_t> bytes;
    std::string error;
};

// Reads at most `max_bytes` from the start of `path`.
FileRead read_file_prefix(const std::filesystem::path& path, size_t max_bytes);

}  // namespace kv::platform
