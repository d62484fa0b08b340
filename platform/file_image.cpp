#include "platform/file_image.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

fs::path temporary_beside(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937 random{std::random_device{}()};
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" +
                                 std::to_string(random()) + "-" + std::to_string(++counter));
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

}  // namespace

bool write_file_atomically(const fs::path& path, std::span<const uint8_t> bytes,
                           std::string& error) {
    const fs::path temporary = temporary_beside(path);
    std::FILE* file = std::fopen(temporary.string().c_str(), "wbx");
    if (!file) {
        error = describe(temporary, "create", errno);
        return false;
    }
    if (!write_and_close(file, bytes)) {
        error = describe(temporary, "write", errno);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        error = "cannot replace " + path.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

FileRead read_file_prefix(const fs::path& path, size_t max_bytes) {
    FileRead result;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (!file) {
        result.error = describe(path, "open", errno);
        return result;
    }
    result.bytes.resize(max_bytes);
    const size_t got = std::fread(result.bytes.data(), 1, max_bytes, file);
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
