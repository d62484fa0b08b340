// `kestro-v watch`: the profile agent in the foreground, on the mouse the tool was given.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "agent/rules_file.h"
#include "cli/command_table.h"
#include "cli/rules_commands.h"
#include "platform/process_environment.h"

namespace kv::cli {

int run_watch(Invocation& in) {
#ifdef _WIN32
    // The agent follows a Linux desktop's windows and processes.
    std::fprintf(in.options.err, "kestro-v: watch is not available on this system\n");
    return exit_code::kUsage;
#else
    // A virtual mouse named outside (KESTRO_V_EMULATOR) is watched for coming back as well.
    const char* named_outside = std::getenv("KESTRO_V_EMULATOR");
    const std::string virtual_mouse =
        !in.virtual_mouse.empty() ? in.virtual_mouse : named_outside ? named_outside : "";
    return watch_command(*in.lib, agent::rules_file(platform::current_folder_environment()),
                         in.hold_file, virtual_mouse);
#endif
}

}  // namespace kv::cli
