// The agent's small text files in the user's configuration folder (the rules, the profiles'
// names): read whole and bounded, written atomically with their folder made when needed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kv::agent {

struct UserTextRead {
    bool ok = false;                  // false: `error` says why ("PATH: ...")
    std::optional<std::string> text;  // none when the file does not exist yet
    std::string error;
};

// `what` names the file's kind in an error: "longer than 64 KiB, no rules file".
UserTextRead read_user_text_file(const std::filesystem::path& file, size_t max_bytes,
                                 std::string_view what);

// False with the reason in `error`.
bool write_user_text_file(const std::filesystem::path& file, std::string_view text,
                          std::string& error);

// A line's text without the blanks (space, tab, carriage return) at either end.
std::string_view trimmed(std::string_view text);

// The lines of such a file that say something, one by one, trimmed and numbered from 1: blank
// lines and comments (#) are passed over.
class ContentLines {
  public:
    explicit ContentLines(std::string_view text) : m_rest(text) {}
    bool next();  // false past the last line
    int number() const { return m_number; }
    std::string_view line() const { return m_line; }
    // "line N: what", for the line read last.
    std::string error(const std::string& what) const;

  private:
    std::string_view m_rest;
    std::string_view m_line;
    int m_number = 0;
};

}  // namespace kv::agent
