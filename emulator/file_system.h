// What the state file needs of the file system beyond the standard library: an exclusive lock
// on a small file that holds a line of text, and a file's identity, to tell that it changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kv::emu {

// An open file, locked or not; closing it releases the lock.
class FileLock {
  public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Opens the file, creating it; false with the system's reason in `why`.
    bool open(const std::filesystem::path& path, std::string& why);
    // Waits until this handle holds the file's exclusive lock; false with the reason in `why`
    // (the file is closed then).
    bool lock(std::string& why);
    // Up to `most` bytes from the start; empty when there are none or they cannot be read.
    std::string read_text(size_t most) const;
    // The file's whole content becomes `text`.
    bool replace_text(const std::string& text);

  private:
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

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
