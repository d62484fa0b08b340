// The running process's place and standard streams, the same on every system.
#pragma once

#include <filesystem>
#include <string>

namespace kv::platform {

// The running executable; empty when the system does not say.
std::filesystem::path executable_file();

// Standard input, output and error carry bytes as they are: no line endings are translated on
// the way (Windows translates them unless told not to), so a document written to standard output
// equals the file written for it, and a profile file read from standard input arrives whole.
void use_binary_standard_streams();

}  // namespace kv::platform
