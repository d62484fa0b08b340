// The program's side of the device library: loads it by name at run time and keeps its
// exports in one table, the list of kestro_v_commands.h. An export the library lacks stays empty
// and behaves as a call that fails (0 or false), writing no output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device_api/device_commands.h"
#include "device_api/device_profile.h"

namespace kv::device {

#ifdef _WIN32
inline constexpr const char* kLibraryFileName = "kestro_v_api.dll";
#else
inline constexpr const char* kLibraryFileName = "libkestro_v_api.so";
#endif
inline constexpr const char* kLoadFailedText = "load QV api failed !\n";

class DeviceLibrary {
  public:
    // Loads file_name from program_dir first, then through the normal library search.
    // False when it cannot be loaded at all. Each export it lacks adds "Load <name> Fail !\n"
    // to missing_messages(), in the list's order. A null file_name binds the exports the
    // running program carries itself (tests, benchmarks).
    bool bind(const std::filesystem::path& program_dir, const char* file_name = kLibraryFileName);
    // Binds commands the program answers itself (a virtual mouse inside it); no library is
    // loaded. Empty entries are missing as above.
    void bind(const CommandTable& commands);
    const std::vector<std::string>& missing_messages() const { return missing_; }
    bool loaded() const { return loaded_; }
    // Why the last bind() could not load the library: the loader's words for each place
    // tried, in order; empty after a successful bind.
    const std::string& load_error() const { return load_error_; }
    // The same for a person: "the device library <file> did not load (looked for
    // <program folder>/<file>, then on the library path): <load_error()>".
    std::string load_failure() const;

    // The commands, each through its table entry.
#define KV_LIBRARY_COMMAND(result, name, method, parameters, arguments, builds) \
    result method parameters;
    KV_DEVICE_COMMANDS(KV_LIBRARY_COMMAND)
#undef KV_LIBRARY_COMMAND

    // Close, then open again: non-zero when the mouse is there.
    int reconnect_device();

  private:
    void note_missing();

    void* handle_ = nullptr;  // never unloaded
    bool loaded_ = false;
    CommandTable table_;
    std::vector<std::string> missing_;
    std::string load_error_;
    std::string looked_for_;    // the file's name
    std::string looked_first_;  // where it was looked for first
};

}  // namespace kv::device
