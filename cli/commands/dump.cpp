// `kestro-v dump [N] [--json]`: a profile as text, or as the document `export` writes.
#include "cli/command_table.h"

namespace kv::cli {

int run_dump(Invocation& in) {
    std::optional<int> number;
    if (!in.args.empty()) number = profile_number(in.args[0]);
    return dump_command(*in.lib, number, in.json, in.options);
}

}  // namespace kv::cli
