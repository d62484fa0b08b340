/*
 * Fills a FileStamp from one stat call, which follows symbolic links, so the stamp describes the
 * file a link points to.
 */
#include <sys/stat.h>

#include "emulator/file_system.h"

namespace kv::emu {

std::optional<FileStamp> file_stamp(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(info.st_ino), static_cast<int64_t>(info.st_size),
                     int64_t{info.st_mtim.tv_sec} * 1'000'000'000 + info.st_mtim.tv_nsec};
}

}  // namespace kv::emu
