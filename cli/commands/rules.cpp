// `kestro-v rules ...`: the profile agent's rules, in the user's own file; no mouse is asked.
#include "agent/rules_file.h"
#include "cli/command_table.h"
#include "cli/rules_commands.h"
#include "platform/process_environment.h"

namespace kv::cli {

int run_rules(Invocation& in) {
    std::string error;
    const auto command = parse_rules_command(in.args, error);  // checked by the table already
    return rules_command(*command,
                         agent::rules_file(platform::current_folder_environment()),
                         in.options.out, in.options.err);
}

}  // namespace kv::cli
