// `kestro-v watch`: the profile agent in the foreground, on the mouse the tool was given.
#include <cstdio>
#include <filesystem>

#include "agent/rules_file.h"
#include "cli/command_table.h"
#include "cli/rules_commands.h"
#include "emulator/virtual_mouse_commands.h"
#include "platform/process_environment.h"

namespace kv::cli {

int run_watch(Invocation& in) {
#ifdef _WIN32
    // The agent follows a Linux desktop's windows and processes.
    std::fprintf(in.options.err, "kestro-v: watch is not available on this system\n");
    return exit_code::kUsage;
#else
    // A virtual mouse named outside (KESTRO_V_EMULATOR) is watched for coming back as well.
    const auto named_outside = emu::virtual_mouse_named_outside();
    const std::filesystem::path virtual_mouse =
        !in.virtual_mouse.empty() ? std::filesystem::path(in.virtual_mouse)
                                  : named_outside.value_or(std::filesystem::path());
    return watch_command(*in.lib, agent::rules_file(platform::current_folder_environment()),
                         in.hold_file, virtual_mouse);
#endif
}

}  // namespace kv::cli
