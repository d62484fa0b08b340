// Runs a built program as a user would from a shell, without one: the same arguments reach it
// on Linux and under Windows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv::test {

struct ProgramRun {
    int exit_code = -1;  // -1 when it could not be started or did not end by itself
    std::string out;     // standard output and error together
};

// What a program's environment holds beside this test's: each name set to its value, or without
// a value, removed.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Runs `program` with `args`, standard input empty, and waits for it to end.
ProgramRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const EnvironmentChanges& environment = {});

// The built kestro-v on the virtual mouse whose memory is the state file `mouse_state`.
ProgramRun run_tool(const std::filesystem::path& mouse_state, const std::vector<std::string>& args,
                    const EnvironmentChanges& environment = {});

// Words as a shell splits a simple command line: at spaces, with '...' and "..." keeping their
// spaces and losing their quotes.
std::vector<std::string> split_words(const std::string& line);

// Sets `name` to `value` in this test's environment, which the programs it starts inherit.
void set_environment(const char* name, const std::string& value);

// The heading lines (the line after each ".TP") of the section `section` (".SH COMMANDS") of a
// manual page's text; empty when it has no such section.
std::vector<std::string> manual_headings(const std::string& manual, const std::string& section);

// The folder of the running test, where the build puts the programs and libraries too.
std::filesystem::path program_folder();

// A built program's file from its name ("kestro-v"): ".exe" added on Windows.
std::filesystem::path program_file(const std::string& name);

}  // namespace kv::test
