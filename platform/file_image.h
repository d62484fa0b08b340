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

// Replaces `path` with `bytes`, keeping the file's permissions; a symbolic link stays and its
// target is replaced. A file that is read-only (or not writable by this user) is refused, not
// replaced; so is a folder, and, run as root, a link of another user or to another user's
// file. Where the system allows it the new content has no name until it is whole, so a write
// killed half-way leaves no temporary file behind. On failure returns false, says why in
// `error` and leaves any existing file as it was.
bool write_file_atomically(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                           std::string& error);

// Removes the temporary files that writes killed half-way left in `folder`; how many went.
// Only for a folder no other process is writing into at the same time.
int remove_stale_temporaries(const std::filesystem::path& folder);
// The same for the temporary files of one file only, for a caller that knows no other write of
// that file is under way (it holds the file's own lock).
int remove_stale_temporaries_of(const std::filesystem::path& file);

struct FileRead {
    bool opened = false;     // false: missing or unreadable (see error)
    bool truncated = false;  // the file is longer than the bytes read
    std::vector<uint8_t> bytes;
    std::string error;
};

// Reads at most `max_bytes` from the start of `path`; a folder is no file to read, and says so.
FileRead read_file_prefix(const std::filesystem::path& path, size_t max_bytes);

}  // namespace kv::platform
