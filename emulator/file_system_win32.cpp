#include <windows.h>

#include <system_error>

#include "emulator/file_system.h"

namespace kv::emu {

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
    if (!ReadFile(handle_, text.data(), static_cast<DWORD>(most), &n, &from_start)) n = 0;
    text.resize(n);
    return text;
}

bool FileLock::replace_text(const std::string& text) {
    LARGE_INTEGER start{};
    DWORD n = 0;
    return SetFilePointerEx(handle_, start, nullptr, FILE_BEGIN) && SetEndOfFile(handle_) &&
           WriteFile(handle_, text.data(), static_cast<DWORD>(text.size()), &n, nullptr) &&
           n == text.size();
}

std::optional<FileStamp> file_stamp(const std::filesystem::path& path) {
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!read) return std::nullopt;
    const auto join = [](DWORD high, DWORD low) { return (uint64_t{high} << 32) | low; };
    // File times count 100 ns steps.
    const uint64_t written =
        join(info.ftLastWriteTime.dwHighDateTime, info.ftLastWriteTime.dwLowDateTime);
    return FileStamp{join(info.nFileIndexHigh, info.nFileIndexLow),
                     static_cast<int64_t>(join(info.nFileSizeHigh, info.nFileSizeLow)),
                     static_cast<int64_t>(written * 100)};
}

}  // namespace kv::emu
