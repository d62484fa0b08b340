// `kestro-v activate N`: the profile the mouse works with.
#include "cli/command_table.h"

namespace kv::cli {

int run_activate(Invocation& in) {
    const auto index = static_cast<uint8_t>(*profile_number(in.args[0]) - 1);
    return in.lib->set_current_profile_id(index) ? exit_code::kOk : no_mouse(in.options);
}

}  // namespace kv::cli
