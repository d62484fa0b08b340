// The commands of kestro-v, one row each: name, arguments, help, handler and how its arguments
// are completed. The parser, `--help`, the shell completion and the check of the manual all
// read this table; a new command is a row in command_table.cpp and its handler in
// cli/commands/.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/profile_commands.h"
#include "device_api/device_library.h"

namespace kv::cli {

// What a command runs with.
struct Invocation {
    std::vector<std::string> args;         // the command's arguments, options taken out
    CommandOptions options;                // --nearest and the streams
    bool json = false;                     // --json
    device::DeviceLibrary* lib = nullptr;  // bound, for the commands that reach the mouse
    std::string virtual_mouse;             // --emulate's state file; empty for a real mouse
    std::filesystem::path hold_file;       // what holds this mouse against other writers
};

// What a command needs before it runs.
enum class Reaches {
    user_files,          // only the user's own files (no mouse, no library)
    virtual_mouse_file,  // only the virtual mouse's state file (no library)
    mouse,               // the device library
    held_mouse,          // the library, and the mouse held against other writers throughout
};

// Options a command takes besides --emulate.
enum Takes : unsigned { kNoOptions = 0, kJson = 1u << 0, kNearest = 1u << 1 };

using Handler = int (*)(Invocation&);
// The arguments' problem, known before the mouse is asked anything; nothing when they are fine.
using Check = std::optional<std::string> (*)(const std::vector<std::string>& args);
// The words that may follow `before` as the next argument; {kFileWord} where a file goes.
using Completer = std::vector<std::string> (*)(const std::vector<std::string>& before);

inline constexpr std::string_view kFileWord = ":files";

struct Command {
    std::string_view name;
    std::string_view arguments;  // as help shows them, "N FILE"
    std::string_view help;       // lines after the first are indented under it
    unsigned takes;
    Reaches reaches;
    Check check;
    Handler run;
    Completer complete;
};

std::span<const Command> commands();
const Command* find_command(std::string_view name);

// `kestro-v --help`, made from the table.
std::string help_text();
// The option names a command takes ("--json"), for messages and completion.
std::vector<std::string> option_names(unsigned takes);

// The candidates for the last of `words` (the words after "kestro-v", the last one being
// typed, perhaps empty), one per line: what `kestro-v --complete` prints for the shell.
std::string completion(const std::vector<std::string>& words);

// "1".."5" as a profile number.
std::optional<int> profile_number(const std::string& text);

}  // namespace kv::cli
