// kestro-v rules list|add|remove|default and kestro-v watch: the profile agent's rules edited
// from the command line, and the agent run in the foreground. Plain functions over parsed
// arguments; the rules file is the user's (agent/rules_file.h).
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv::device {
class DeviceLibrary;
}

namespace kv::cli {

struct RulesCommand {
    enum class Kind { list, add, remove, set_default } kind = Kind::list;
    std::string program;         // add, remove
    std::optional<int> profile;  // add; set_default (none: no default)
};

// The command after "rules"; the error text when the arguments are wrong.
std::optional<RulesCommand> parse_rules_command(const std::vector<std::string>& args,
                                                std::string& error);

// Exit codes as every command's: a rules file that cannot be read is kept as it is (4).
int rules_command(const RulesCommand& command, const std::filesystem::path& rules_file,
                  FILE* out = stdout, FILE* err = stderr);

// Follows the program in front until SIGINT or SIGTERM. `virtual_mouse_state` is the state file
// the library uses, or empty for a real mouse.
int watch_command(device::DeviceLibrary& lib, const std::filesystem::path& rules_file,
                  const std::filesystem::path& hold_file,
                  const std::filesystem::path& virtual_mouse_state);

}  // namespace kv::cli
