// An exclusive lock on a small file that holds a line of text, shared by processes: the
// virtual mouse's state file and the hold on the mouse use it.
#pragma once

#include <filesystem>
#include <string>

namespace kv::platform {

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

}  // namespace kv::platform
