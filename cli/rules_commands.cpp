/*
 * Parses the arguments of the rules command and carries it out on the rules file. Parsing touches
 * no file, so a wrong command line is refused before anything is loaded. Running it loads the
 * whole file, changes the rules in memory and saves them again; listing returns before the save. A
 * file that cannot be loaded ends the command, so it is not overwritten.
 */
#include "cli/rules_commands.h"

#include "agent/profile_names.h"
#include "agent/rules_file.h"
#include "cli/command_table.h"
#include "cli/profile_commands.h"

namespace kv::cli {

namespace {

// The names the user gave the profiles the rules use, as comments: the listing stays a rules
// file. A names file that cannot be read names nothing here; the rules are what was asked for.
void print_profile_names(const agent::Rules& rules, const std::filesystem::path& names_file,
                         FILE* out) {
    const agent::NamesLoad names = agent::load_profile_names(names_file);
    if (!names.ok) return;
    // Indexed by the profile number itself, so entry 0 stays unused. Marking the numbers first
    // prints each name once, in number order, however many rules share the profile.
    bool used[agent::kLastProfile + 1] = {};
    if (rules.default_profile) used[*rules.default_profile] = true;
    for (const agent::Rule& rule : rules.rules) used[rule.profile] = true;
    for (int number = agent::kFirstProfile; number <= agent::kLastProfile; ++number) {
        const std::string name = agent::names_of_profile(names.names, number);
        if (used[number] && !name.empty())
            std::fprintf(out, "# profile %d: %s\n", number, name.c_str());
    }
}

}  // namespace

std::optional<RulesCommand> parse_rules_command(const std::vector<std::string>& args,
                                                std::string& error) {
    using Kind = RulesCommand::Kind;
    RulesCommand command;
    const std::string what = args.empty() ? std::string("list") : args[0];
    // No arguments at all mean list, and the default-made command stands for it.
    if (what == "list" && args.size() <= 1) return command;
    if (what == "add" && args.size() == 3) {
        // The profile may be empty at this point. The program is judged first, so when both are
        // wrong its problem is the one reported.
        command = {Kind::add, args[1], profile_number(args[2])};
        if (const std::string problem = agent::program_problem(args[1]); !problem.empty())
            error = "rules add: " + problem;
        else if (!command.profile)
            error = "rules add takes a program and a profile number 1 to 5";
        else
            return command;
        return std::nullopt;
    }
    if (what == "remove" && args.size() == 2) return RulesCommand{Kind::remove, args[1], {}};
    if (what == "default" && args.size() == 2) {
        command = {Kind::set_default, {}, profile_number(args[1])};
        // "none" and a bad number both leave the profile empty, so the word itself is checked:
        // "none" passes as a request to clear the default, and a bad number falls through to the
        // usage error.
        if (command.profile || args[1] == "none") return command;
    }
    error = "rules takes list, add PROGRAM N, remove PROGRAM or default N|none";
    return std::nullopt;
}

int rules_command(const RulesCommand& command, const std::filesystem::path& rules_file,
                  FILE* out, FILE* err) {
    using Kind = RulesCommand::Kind;
    if (rules_file.empty()) {
        std::fprintf(err, "kestro-v: no folder for the rules: set HOME (or XDG_CONFIG_HOME)\n");
        return exit_code::kUsage;
    }
    agent::RulesLoad load = agent::load_rules(rules_file);
    if (!load.ok) {
        std::fprintf(err, "kestro-v: %s\nkestro-v: the file is kept as it is: mend it or remove it\n",
                     load.error.c_str());
        return exit_code::kBadFile;
    }
    agent::Rules& rules = load.rules;
    switch (command.kind) {
        case Kind::list:
            std::fprintf(out, "%s", agent::format_rules(rules).c_str());
            if (!rules.default_profile)
                std::fprintf(out, "# no default: other programs leave the profile as it is\n");
            print_profile_names(rules, rules_file.parent_path() / agent::kNamesFileName, out);
            return exit_code::kOk;
        case Kind::add:
            // The profile is dereferenced unchecked: parse_rules_command returns an add only with
            // a number in it, and a command built elsewhere must keep to that.
            agent::set_rule(rules, command.program, *command.profile);
            break;
        case Kind::remove:
            // With no matching rule the command ends here, and the file is not written.
            if (!agent::remove_rule(rules, command.program)) {
                std::fprintf(err, "kestro-v: no rule for %s\n", command.program.c_str());
                return exit_code::kUsage;
            }
            break;
        case Kind::set_default:
            // An empty profile, from "default none", removes the default.
            rules.default_profile = command.profile;
            break;
    }
    std::string error;
    if (!agent::save_rules(rules_file, rules, error)) {
        std::fprintf(err, "kestro-v: %s\n", error.c_str());
        return exit_code::kBadFile;
    }
    return exit_code::kOk;
}

}  // namespace kv::cli
