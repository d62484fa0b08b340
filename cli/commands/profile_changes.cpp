// `kestro-v set|reset|export|import N ...`: the profile commands of profile_commands.h.
#include "cli/command_table.h"

namespace kv::cli {

namespace {

// Counts from 1. The dereference relies on the table's check having accepted args[0].
int number(const Invocation& in) {
    return *profile_number(in.args[0]);
}

}  // namespace

int run_set(Invocation& in) {
    // The profile number is cut off; set_command gets the setting and its values.
    return set_command(*in.lib, number(in), {in.args.begin() + 1, in.args.end()}, in.options);
}

int run_reset(Invocation& in) {
    return reset_command(*in.lib, number(in), in.options);
}

int run_export(Invocation& in) {
    // The check demands exactly two arguments, so args[1] exists.
    return export_command(*in.lib, number(in), in.args[1], in.options);
}

int run_import(Invocation& in) {
    return import_command(*in.lib, number(in), in.args[1], in.options);
}

}  // namespace kv::cli
