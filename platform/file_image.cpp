#include "platform/file_image.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>
#include <system_error>

#ifndef _WIN32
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

// The file a path names: a symbolic link is followed (so the link stays and its target is
// replaced), a chain of them too, up to a sane depth.
fs::path final_target(fs::path path) {
    for (int depth = 0; depth < 40; ++depth) {
        std::error_code ec;
        if (!fs::is_symlink(path, ec)) return path;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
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

bool write_file_atomically(const fs::path& path, std::span<const uint8_t> bytes,
                           std::string& error) {
    const fs::path target = final_target(path);
    const fs::path temporary = temporary_beside(target);
    std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
    if (!file) {
        error = describe(target, "write", errno) + " (no new file can be made in its folder)";
        return false;
    }
    std::error_code ec;
#ifndef _WIN32
    // The replacement keeps the file's permissions: a file the user made private stays so.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old))
        ::fchmod(fileno(file), static_cast<mode_t>(old.permissions() & fs::perms::mask));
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

int remove_stale_temporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ignored;
        if (is_temporary_name(entry.path().filename().string()) && entry.is_regular_file(ignored) &&
            fs::remove(entry.path(), ignored))
            ++removed;
    }
    return removed;
}

FileRead read_file_prefix(const fs::path& path, size_t max_bytes) {
    FileRead result;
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
