/*
 * Holds the lock through flock on an open descriptor: open() comes first, then lock(), then
 * reading or replacing the text. The lock is advisory, so it only holds off processes that take it
 * too.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file_lock.h"

namespace kv::platform {

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileLock::open(const std::filesystem::path& path, std::string& why) {
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) why = std::strerror(errno);
    return fd_ >= 0;
}

bool FileLock::lock(std::string& why) {
    while (::flock(fd_, LOCK_EX) != 0) {
        // A signal can interrupt the wait; that is no failure, so the loop waits again.
        if (errno != EINTR) {
            why = std::strerror(errno);
            ::close(fd_);
            // Keeps the destructor from closing a number that may by then belong to another file.
            fd_ = -1;
            return false;
        }
    }
    return true;
}

std::string FileLock::read_text(size_t most) const {
    std::string text(most, '\0');
    const ssize_t n = ::pread(fd_, text.data(), most, 0);
    text.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return text;
}

bool FileLock::replace_text(const std::string& text) {
    // Emptied first, so a shorter text leaves no tail of the old one.
    return ::ftruncate(fd_, 0) == 0 &&
           ::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size());
}

}  // namespace kv::platform
