// The commands that change a profile in the mouse (set, reset, import) or copy it out
// (export). Each reads the profile from the mouse into the program's profile record, works on
// the record, and writes it back through the program's own conversion, so that what the
// program shows and what kestro-v writes agree.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "device_api/device_library.h"

namespace kv::cli {

namespace exit_code {
inline constexpr int kOk = 0;
inline constexpr int kNoMouse = 1;     // no mouse answered, or it did not take the write
inline constexpr int kUsage = 2;       // a command or value that is wrong
inline constexpr int kNoLibrary = 3;   // the device library cannot be loaded
inline constexpr int kBadFile = 4;     // a file that cannot be read or written, or bad content
inline constexpr int kCannotHold = 5;  // the mouse cannot hold the profile as asked
}  // namespace exit_code

struct CommandOptions {
    bool nearest = false;  // write what the mouse can hold instead of refusing
    FILE* out = stdout;
    FILE* err = stderr;
};

// "no Kestro V mouse answered" to options.err; kNoMouse.
int no_mouse(const CommandOptions& options);

// Profile `number` (the active one when none) as text, or as the document `export` writes.
int dump_command(device::DeviceLibrary& lib, std::optional<int> number, bool json,
                 const CommandOptions& options);
// `number` is the profile number 1..5; arguments are those after it.
int set_command(device::DeviceLibrary& lib, int number, const std::vector<std::string>& args,
                const CommandOptions& options);
int reset_command(device::DeviceLibrary& lib, int number, const CommandOptions& options);
// FILE ending in .qvp is the program's profile file; any other is a profile document (JSON);
// "-" is standard output (export) or input (import) as a document.
int export_command(device::DeviceLibrary& lib, int number, const std::string& file,
                   const CommandOptions& options);
int import_command(device::DeviceLibrary& lib, int number, const std::string& file,
                   const CommandOptions& options);

}  // namespace kv::cli
