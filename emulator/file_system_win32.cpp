/*
 * Builds a FileStamp from an open handle, because the file index that serves as its identity is
 * read through one.
 */
#include <windows.h>

#include "emulator/file_system.h"

namespace kv::emu {

std::optional<FileStamp> file_stamp(const std::filesystem::path& path) {
    // Access 0 asks for metadata only, and full sharing lets others read, write or delete the file
    // meanwhile.
    HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool read = GetFileInformationByHandle(handle, &info);
    // Closed before the result is tested, so both outcomes release the handle.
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
