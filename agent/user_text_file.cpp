/*
 * Reads and writes the small text files a user may edit by hand, and splits their text into
 * numbered lines for the parsers. A read ends in one of three ways: text, no file (ok without
 * text), or an error that starts with the path.
 */
#include "agent/user_text_file.h"

#include <system_error>

#include "platform/file_image.h"

namespace kv::agent {

namespace fs = std::filesystem;

UserTextRead read_user_text_file(const fs::path& file, size_t max_bytes, std::string_view what) {
    UserTextRead read;
    std::error_code ec;
    // symlink_status does not follow links, so a link to nothing counts as present and is not
    // taken for a missing file.
    if (!fs::exists(fs::symlink_status(file, ec))) {
        read.ok = true;
        return read;
    }
    const platform::FileRead bytes = platform::read_file_prefix(file, max_bytes);
    if (!bytes.opened) {
        read.error = file.string() + ": " + bytes.error;
        return read;
    }
    const std::string kind(what);
    if (bytes.truncated) {
        read.error = file.string() + ": longer than " + std::to_string(max_bytes / 1024) +
                     " KiB, no " + kind;
        return read;
    }
    // The length is given explicitly, so a NUL byte does not end the text early and the search
    // below can find it.
    std::string text(reinterpret_cast<const char*>(bytes.bytes.data()), bytes.bytes.size());
    if (text.find('\0') != std::string::npos) {
        read.error = file.string() + ": holds a NUL byte, no " + kind;
        return read;
    }
    read.ok = true;
    read.text = std::move(text);
    return read;
}

bool write_user_text_file(const fs::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    // A folder that exists already is no error here.
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    return platform::write_file_atomically(
        file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

std::string_view trimmed(std::string_view text) {
    // '\r' counts as blank, so files with CRLF line ends read the same.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool ContentLines::next() {
    while (!m_rest.empty()) {
        // Skipped lines count too, so error() names the line an editor shows.
        ++m_number;
        const size_t end = m_rest.find('\n');
        m_line = trimmed(m_rest.substr(0, end));
        // A last line without '\n' uses up the rest, which ends the loop on the next call.
        m_rest.remove_prefix(end == std::string_view::npos ? m_rest.size() : end + 1);
        if (!m_line.empty() && m_line.front() != '#') return true;
    }
    return false;
}

std::string ContentLines::error(const std::string& what) const {
    return "line " + std::to_string(m_number) + ": " + what;
}

}  // namespace kv::agent
