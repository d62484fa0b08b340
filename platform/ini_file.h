// Settings files of sections, keys and values ("[section]" lines and "key=value" lines), read
// and written by the rules the program has always used: names match without regard to case,
// integers read with a default, and a write keeps every other line of the file as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

// Settings files are small; anything larger is refused rather than read in part.
inline constexpr size_t kMaxIniBytes = 1 << 20;

class IniFile {
  public:
    IniFile() = default;
    explicit IniFile(std::string_view text);

    // The value of `key` in `section` with surrounding blanks removed; nullopt when absent.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;

    // The leading decimal digits of the value; `fallback` when the key is absent; 0 when the
    // value does not start with a digit or is negative. Large values saturate.
    int integer(std::string_view section, std::string_view key, int fallback) const;

    // Sets the value, replacing the key's first line or adding it to its section (adding the
    // section at the end when it is missing).
    void set(std::string_view section, std::string_view key, std::string_view value);

    std::string text() const;

  private:
    // Index of the first line of the section's body and one past its last line; nullopt when
    // the section is missing.
    std::optional<std::pair<size_t, size_t>> find_section(std::string_view section) const;
    std::optional<size_t> find_key(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
    std::string newline_ = "\n";
};

// Reads a whole settings file. A missing file reads as empty; a file that cannot be read, or is
// larger than kMaxIniBytes, gives nullopt and an error.
std::optional<IniFile> load_ini_file(const std::filesystem::path& path, std::string& error);

// Sets one value in the file and writes it back atomically (keeping its permissions, through a
// symbolic link). A file that cannot be read is left untouched and the write fails. Failures
// are also said on standard error, once for each reason.
bool write_ini_value(const std::filesystem::path& path, std::string_view section,
                     std::string_view key, std::string_view value, std::string& error);

// Integer read with the rules of IniFile::integer; a missing or unreadable file gives `fallback`
// (an unreadable one is said on standard error, once for each reason).
int read_ini_integer(const std::filesystem::path& path, std::string_view section,
                     std::string_view key, int fallback);

}  // namespace kv::platform
