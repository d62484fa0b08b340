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

}  // namespace kv::agent
