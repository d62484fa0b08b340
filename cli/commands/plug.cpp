// `kestro-v unplug|plug`: the virtual mice pulled out or plugged in again. Another process
// watching the state file (the program) sees them go or come; no library is needed.
#include <exception>

#include "cli/command_table.h"
#include "emulator/state_file.h"

namespace kv::cli {

namespace {

int set_plugged(const Invocation& in, bool plugged) {
    try {
        emu::update_state_file(in.virtual_mouse, [plugged](auto& mice) {
            for (auto& mouse : mice) mouse.plugged = plugged;
        });
    } catch (const std::exception& e) {
        std::fprintf(in.options.err, "kestro-v: %s\n", e.what());
        return exit_code::kNoMouse;
    }
    return exit_code::kOk;
}

}  // namespace

int run_unplug(Invocation& in) {
    return set_plugged(in, false);
}

int run_plug(Invocation& in) {
    return set_plugged(in, true);
}

}  // namespace kv::cli
