// The rules' file in the user's configuration folder: read bounded, written atomically. A file
// that cannot be read as rules is never written over: the user's words stay until they mend them.
#pragma once

#include <filesystem>
#include <string>

#include "agent/rules.h"
#include "platform/program_folders.h"

namespace kv::agent {

inline constexpr const char* kRulesFileName = "profile_rules";
// Far more than anyone's rules; a longer file is no rules file.
inline constexpr size_t kMaxRulesFileBytes = 64 * 1024;

// $XDG_CONFIG_HOME/kestro-v/profile_rules; empty when the environment names no folder.
std::filesystem::path rules_file(const platform::FolderEnvironment& environment);

struct RulesLoad {
    bool ok = false;  // false: `error` says what is wrong with the file ("PATH: line 3: ...")
    Rules rules;      // no rules when the file does not exist yet
    std::string error;
};
RulesLoad load_rules(const std::filesystem::path& file);

// Creates the folder when needed; false with the reason in `error`.
bool save_rules(const std::filesystem::path& file, const Rules& rules, std::string& error);

}  // namespace kv::agent
