/*
 * Holds a settings file as a list of lines and scans them anew for each lookup, so there is no
 * index to keep in step with edits. Lookups go through find_section and find_key to value and
 * integer; set edits the same lines, and text joins them again, which carries along lines the
 * parser does not understand. The free functions load a file, then read or change one value; a
 * write is skipped when the file exists and its text would not change.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "platform/file_image.h"

namespace kv::platform {

namespace {

std::string_view trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

bool same_name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is defined only for unsigned char values and EOF; without the cast a
               // non-ASCII byte could arrive as a negative number.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The section name of a "[name]" line.
std::optional<std::string_view> section_name(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // What follows the first ']' is ignored: "[ a ] x" gives "a". "[]" gives an empty name, not
    // nullopt, so it still ends the section before it.
    return trim(line.substr(1, close - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// Splits at the first '=', so "a = b=c" gives key "a" and value "b=c". Comment signs get no
// special treatment: in "; a=1" the key is "; a". Both views point into the text behind `line`,
// which must outlive them.
std::optional<KeyLine> key_line(std::string_view line) {
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return KeyLine{trim(line.substr(0, eq)), trim(line.substr(eq + 1))};
}

// A settings file the program cannot use is no reason to stop: it goes on with its defaults
// and says so on standard error, once for each reason.
void say_once(const std::string& message) {
    static std::mutex mutex;
    static std::set<std::string> said;
    const std::lock_guard lock(mutex);
    // The set keeps every message until the process ends; insert reports true only the first time
    // a message is added.
    if (said.insert(message).second) std::fprintf(stderr, "settings: %s\n", message.c_str());
}

}  // namespace

IniFile::IniFile(std::string_view text) {
    // One "\r\n" anywhere makes text() end every line that way, so mixed line endings come out
    // uniform.
    if (text.find("\r\n") != std::string_view::npos) newline_ = "\r\n";
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines_.emplace_back(line);
        // Only a last line without '\n' gets here. A final '\n' adds no empty line: "a\nb\n" and
        // "a\nb" both give two lines.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

// Only the first section of that name is found. With the lines "[a]", "x=1", "[b]", section "a"
// gives {1, 2}; a section without a body gives two equal indexes.
std::optional<std::pair<size_t, size_t>> IniFile::find_section(std::string_view section) const {
    for (size_t i = 0; i < lines_.size(); ++i) {
        const auto name = section_name(lines_[i]);
        if (!name || !same_name(*name, section)) continue;
        size_t end = i + 1;
        while (end < lines_.size() && !section_name(lines_[end])) ++end;
        return std::pair{i + 1, end};
    }
    return std::nullopt;
}

std::optional<size_t> IniFile::find_key(std::string_view section, std::string_view key) const {
    const auto body = find_section(section);
    if (!body) return std::nullopt;
    for (size_t i = body->first; i < body->second; ++i) {
        const auto kv = key_line(lines_[i]);
        if (kv && same_name(kv->key, key)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    const auto line = find_key(section, key);
    if (!line) return std::nullopt;
    // find_key chose this line because key_line could split it, so the optional is never empty
    // here.
    return std::string(key_line(lines_[*line])->value);
}

int IniFile::integer(std::string_view section, std::string_view key, int fallback) const {
    const auto text = value(section, key);
    if (!text) return fallback;
    int64_t number = 0;
    for (char c : *text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        // Capped after each digit, so the 64-bit product stays at or below INT_MAX * 10 + 9
        // however many digits follow.
        number = std::min<int64_t>(number * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    std::string line = std::string(key) + "=" + std::string(value);
    if (const auto at = find_key(section, key)) {
        // The old line goes as a whole, including its spelling of the key and any blanks around
        // '='.
        lines_[*at] = std::move(line);
        return;
    }
    if (const auto body = find_section(section)) {
        // After the section's last non-blank line, so a blank line before the next section stays.
        size_t at = body->second;
        while (at > body->first && trim(lines_[at - 1]).empty()) --at;
        // For "[a]", "x=1", "", "[b]" the body is {1, 3}; the blank line moves `at` back to 2, and
        // the new line lands right after "x=1".
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
        return;
    }
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(std::move(line));
}

std::string IniFile::text() const {
    std::string out;
    // The last line gets an ending too, even when the file that was read had none.
    for (const std::string& line : lines_) out += line + newline_;
    return out;
}

std::optional<IniFile> load_ini_file(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    // Only a clear "not there" counts as an empty file. If the check itself fails, the read below
    // is tried, and its error is the one reported.
    if (!std::filesystem::exists(path, ec) && !ec) return IniFile{};
    FileRead read = read_file_prefix(path, kMaxIniBytes);
    if (!read.opened) {
        error = read.error;
        return std::nullopt;
    }
    if (read.truncated) {
        error = path.string() + " is larger than a settings file can be (" +
                std::to_string(kMaxIniBytes >> 20) + " MiB); it is neither read nor written";
        return std::nullopt;
    }
    return IniFile(
        std::string_view(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()));
}

bool write_ini_value(const std::filesystem::path& path, std::string_view section,
                     std::string_view key, std::string_view value, std::string& error) {
    std::optional<IniFile> ini = load_ini_file(path, error);
    if (!ini) {
        say_once(error);
        return false;
    }
    // Taken from the parsed lines and not from the bytes on disk, so a difference in line endings
    // alone does not cause a write.
    const std::string before = ini->text();
    ini->set(section, key, value);
    const std::string text = ini->text();
    // The same value again: the file already says it, and a synced rewrite costs milliseconds.
    if (text == before && std::filesystem::exists(path)) return true;
    if (!write_file_atomically(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                               error)) {
        say_once(error);
        return false;
    }
    return true;
}

int read_ini_integer(const std::filesystem::path& path, std::string_view section,
                     std::string_view key, int fallback) {
    std::string error;
    const std::optional<IniFile> ini = load_ini_file(path, error);
    if (!ini) say_once(error);
    return ini ? ini->integer(section, key, fallback) : fallback;
}

}  // namespace kv::platform
