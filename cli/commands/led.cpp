// `kestro-v led on|off`.
#include "cli/command_table.h"

namespace kv::cli {

int run_led(Invocation& in) {
    // The device call names the blackout, so "on" means switching the blackout off.
    const bool ok = in.args[0] == "on" ? in.lib->set_led_black_out_off() : in.lib->set_led_black_out();
    return ok ? exit_code::kOk : no_mouse(in.options);
}

}  // namespace kv::cli
