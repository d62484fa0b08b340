#include "platform/file_image.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp-";

fs::path temporary_beside(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    // Appended piece by piece: `"." + string` makes GCC 12 warn of an overlapping copy.
    std::string name(".");
    name += path.filename().string();
    name += kTemporaryInfix;
    name += std::to_string(random());
    name += '-';
    name += std::to_string(++counter);
    return path.parent_path() / name;
}

std::string describe(const fs::path& path, const char* what, int error_number) {
    return "cannot " + std::string(what) + " " + path.string() + ": " + std::strerror(error_number);
}

// Writes, flushes to the disk and closes; closes in every case.
bool write_and_close(std::FILE* file, std::span<const uint8_t> bytes) {
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fflush(file) == 0 && ok;
#ifndef _WIN32
    ok = ::fsync(fileno(file)) == 0 && ok;
#endif
    return std::fclose(file) == 0 && ok;
}

#ifndef _WIN32
bool running_as_root() {
    return ::geteuid() == 0;
}

// Who owns the link or file itself (a link is not followed); nothing when it cannot be told.
std::optional<uid_t> owner_of(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
    return info.st_uid;
}
#endif

// The file a path names: a symbolic link is followed (so the link stays and its target is
// replaced), a chain of them too, up to a sane depth. Run as root, a link is followed only when
// it and the file it leads to belong to root: writing through another user's link, or to
// another user's file, would let that user choose what root replaces.
std::optional<fs::path> final_target(fs::path path, [[maybe_unused]] std::string& error) {
    [[maybe_unused]] const fs::path asked = path;
    [[maybe_unused]] bool followed = false;
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) break;
#ifndef _WIN32
        if (running_as_root() && owner_of(path).value_or(0) != 0) {
            error = "cannot write " + asked.string() + ": it is a symbolic link of another user (" +
                    path.string() + "), which the program does not follow when run as root";
            return std::nullopt;
        }
#endif
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) break;
        path = target.is_absolute() ? target : path.parent_path() / target;
        followed = true;
    }
#ifndef _WIN32
    if (followed && running_as_root() && owner_of(path).value_or(0) != 0) {
        error = "cannot write " + asked.string() + ": it is a symbolic link to " + path.string() +
                ", a file of another user, which the program does not write when run as root";
        return std::nullopt;
    }
#endif
    return path;
}

// Why an existing `target` may not be replaced: a folder, or a file that is read-only to us
// (no write permission at all, or none for this user). A read-only file is the user's way of
// keeping it as it is: it is refused, never replaced by a writable copy. Empty when it may.
std::string refusal_to_replace(const fs::path& target) {
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::exists(status)) return {};
    if (fs::is_directory(status)) return "cannot write " + target.string() + ": it is a folder";
    constexpr fs::perms kAnyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    bool read_only = (status.permissions() & kAnyWrite) == fs::perms::none;
#ifndef _WIN32
    read_only = read_only || ::access(target.c_str(), W_OK) != 0;
#endif
    if (!read_only) return {};
    return "cannot write " + target.string() + ": the file is read-only (nothing was changed)";
}

// ".NAME.tmp-DIGITS-DIGITS", as temporary_beside makes them.
bool is_temporary_name(const std::string& name) {
    const size_t infix = name.rfind(kTemporaryInfix);
    if (name.size() < 2 || name[0] != '.' || infix == std::string::npos || infix < 2) return false;
    const std::string tail = name.substr(infix + kTemporaryInfix.size());
    const size_t dash = tail.find('-');
    const auto digits = [](const std::string& s) {
        return !s.empty() &&
               std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dash != std::string::npos && digits(tail.substr(0, dash)) &&
           digits(tail.substr(dash + 1));
}

}  // namespace

namespace {

// The permission bits the replacement gets: those of the file it replaces.
[[maybe_unused]] std::optional<fs::perms> permissions_of(const fs::path& target) {
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    if (ec || !fs::exists(old)) return std::nullopt;
    return old.permissions() & fs::perms::mask;
}

// Through a temporary file with a name beside the target: a write killed half-way leaves it
// behind (the program removes such files from its folders when it starts).
bool write_through_named_temporary(const fs::path& target, std::span<const uint8_t> bytes,
                                   std::string& error) {
    const fs::path temporary = temporary_beside(target);
    std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
    if (!file) {
        error = describe(target, "write", errno) + " (no new file can be made in its folder)";
        return false;
    }
    std::error_code ec;
#ifndef _WIN32
    // The replacement keeps the file's permissions: a file the user made private stays so.
    if (const auto mode = permissions_of(target))
        ::fchmod(fileno(file), static_cast<mode_t>(*mode));
#endif
    if (!write_and_close(file, bytes)) {
        error = describe(temporary, "write", errno);
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        error = "cannot replace " + target.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

#ifdef O_TMPFILE
enum class Unnamed { written, failed, unsupported };

// Through a file without a name until it is complete: a write killed half-way leaves nothing.
// It gets its name by a link (straight to the target when there is none yet), so only the
// moment between that link and the rename over an existing target has a named temporary.
Unnamed write_through_unnamed_file(const fs::path& target, std::span<const uint8_t> bytes,
                                   std::string& error) {
    const fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const auto mode = permissions_of(target);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return Unnamed::unsupported;  // the named way says why, if it fails too
    if (mode) ::fchmod(fd, static_cast<mode_t>(*mode));
    bool ok = true;
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        error = describe(target, "write", errno);
        ::close(fd);
        return Unnamed::failed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    const auto link_as = [&](const fs::path& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    };
    Unnamed result = Unnamed::written;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(target, ec)) && link_as(target)) {
        // Named straight as the target.
    } else if (const fs::path temporary = temporary_beside(target); link_as(temporary)) {
        fs::rename(temporary, target, ec);
        if (ec) {
            error = "cannot replace " + target.string() + ": " + ec.message();
            fs::remove(temporary, ec);
            result = Unnamed::failed;
        }
    } else {
        result = Unnamed::unsupported;  // no way to name it here (no /proc): the named way
    }
    ::close(fd);
    return result;
}
#endif

}  // namespace

bool write_file_atomically(const fs::path& path, std::span<const uint8_t> bytes,
                           std::string& error) {
    const std::optional<fs::path> target = final_target(path, error);
    if (!target) return false;
    if (std::string refused = refusal_to_replace(*target); !refused.empty()) {
        error = std::move(refused);
        return false;
    }
#ifdef O_TMPFILE
    switch (write_through_unnamed_file(*target, bytes, error)) {
        case Unnamed::written:
            return true;
        case Unnamed::failed:
            return false;
        case Unnamed::unsupported:
            break;
    }
#endif
    return write_through_named_temporary(*target, bytes, error);
}

namespace {

int remove_temporaries(const fs::path& folder, const std::string& of_file) {
    int removed = 0;
    std::error_code ec;
    const std::string prefix = "." + of_file + std::string(kTemporaryInfix);
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
        std::error_code ignored;
        const std::string name = entry.path().filename().string();
        if (is_temporary_name(name) && (of_file.empty() || name.rfind(prefix, 0) == 0) &&
            entry.is_regular_file(ignored) && fs::remove(entry.path(), ignored))
            ++removed;
    }
    return removed;
}

}  // namespace

int remove_stale_temporaries(const fs::path& folder) {
    return remove_temporaries(folder, {});
}

int remove_stale_temporaries_of(const fs::path& file) {
    return remove_temporaries(file.parent_path(), file.filename().string());
}

FileRead read_file_prefix(const fs::path& path, size_t max_bytes) {
    FileRead result;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        result.error = "cannot read " + path.string() + ": it is a folder, not a file";
        return result;
    }
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        result.error = describe(path, "open", errno);
        return result;
    }
    // In pieces: the limit is what a file may hold, not what it holds, and a settings file of
    // a few lines should not cost a megabyte of zeroed memory.
    constexpr size_t kPiece = 64 * 1024;
    size_t got = 0;
    while (got < max_bytes) {
        result.bytes.resize(got + std::min(kPiece, max_bytes - got));
        const size_t piece =
            std::fread(result.bytes.data() + got, 1, result.bytes.size() - got, file);
        got += piece;
        if (got < result.bytes.size()) break;  // the end, or an error
    }
    const bool failed = std::ferror(file) != 0;
    result.truncated = got == max_bytes && std::fgetc(file) != EOF;
    std::fclose(file);
    if (failed) {
        result.error = describe(path, "read", EIO);
        result.bytes.clear();
        return result;
    }
    result.bytes.resize(got);
    result.opened = true;
    return result;
}

}  // namespace kv::platform
