#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "agent/watch_loop.h"
#include "cli/profile_commands.h"
#include "cli/rules_commands.h"

namespace kv::cli {

namespace {

agent::WatchLoop* running_loop = nullptr;

void stop_running_loop(int) {
    if (running_loop) running_loop->stop();
}

}  // namespace

int watch_command(device::DeviceLibrary& lib, const std::filesystem::path& rules_file,
                  const std::filesystem::path& hold_file,
                  const std::filesystem::path& virtual_mouse_state) {
    if (rules_file.empty()) {
        std::fprintf(stderr, "kestro-v: no folder for the rules: set HOME (or XDG_CONFIG_HOME)\n");
        return exit_code::kUsage;
    }
    // The hold file's folder, as the program makes it; without it switches are not held.
    std::error_code ignored;
    std::filesystem::create_directories(hold_file.parent_path(), ignored);
    agent::WatchOptions options;
    options.rules_file = rules_file;
    options.hold_file = hold_file;
    options.virtual_mouse_state = virtual_mouse_state;
    // One line as each thing happens: a journal or a terminal shows it at once.
    options.say = [](const std::string& line) {
        std::fprintf(stdout, "kestro-v watch: %s\n", line.c_str());
        std::fflush(stdout);
    };
    agent::WatchLoop loop(lib, options);
    running_loop = &loop;
    struct sigaction action = {};
    action.sa_handler = stop_running_loop;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    const int rc = loop.run();
    running_loop = nullptr;
    return rc == 0 ? exit_code::kOk : exit_code::kNoMouse;
}

}  // namespace kv::cli
