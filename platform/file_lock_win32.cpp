/*
 * Takes an exclusive lock on a file through one Win32 handle and reads or rewrites the file's text
 * through that same handle. open must succeed before lock, read_text or replace_text, which pass
 * handle_ on unchecked; a failed lock closes it, so a retry starts with open again.
 */
#include <windows.h>

#include <system_error>

#include "platform/file_lock.h"

namespace kv::platform {

namespace {

// In the C library's words where it has them, as on Linux.
std::string error_text(DWORD error) {
    return std::system_category().default_error_condition(static_cast<int>(error)).message();
}

// The whole file, however long it grows.
constexpr DWORD kWholeFile = MAXDWORD;

}  // namespace

FileLock::~FileLock() {
    if (!handle_) return;
    OVERLAPPED from_start{};
    UnlockFileEx(handle_, 0, kWholeFile, kWholeFile, &from_start);  // at once, not when closed
    CloseHandle(handle_);
}

bool FileLock::open(const std::filesystem::path& path, std::string& why) {
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        why = error_text(GetLastError());
        return false;
    }
    handle_ = handle;
    return true;
}

bool FileLock::lock(std::string& why) {
    OVERLAPPED from_start{};
    // Without LOCKFILE_FAIL_IMMEDIATELY the call waits while another handle holds the lock, so
    // false means an error and not a busy file.
    if (LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK, 0, kWholeFile, kWholeFile, &from_start))
        return true;
    why = error_text(GetLastError());
    CloseHandle(handle_);
    handle_ = nullptr;
    return false;
}

std::string FileLock::read_text(size_t most) const {
    std::string text(most, '\0');
    OVERLAPPED from_start{};
    DWORD n = 0;
    // The offset in from_start makes the read begin at byte 0 wherever the file pointer stands.
    if (!ReadFile(handle_, text.data(), static_cast<DWORD>(most), &n, &from_start)) n = 0;
    text.resize(n);
    return text;
}

bool FileLock::replace_text(const std::string& text) {
    LARGE_INTEGER start{};
    DWORD n = 0;
    // SetEndOfFile cuts the file where the pointer stands, so the pointer goes to 0 first; without
    // the cut a shorter text would leave a tail of the old one.
    return SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle_) &&
           WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) &&
           n == text.size();
}

}  // namespace kv::platform
