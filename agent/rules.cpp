/*
 * Turns rule text into an ordered list and back, edits that list, and works out which profile a
 * program calls for. It touches no file and keeps no state: callers pass a Rules value in. The
 * order of the list is the precedence, so parsing, formatting and editing all preserve it. Both
 * forms of wanted_profile rest on rule_matches and fall back to the default when no rule fits.
 */
#include "agent/rules.h"

#include <algorithm>
#include <cctype>

#include "agent/user_text_file.h"

namespace kv::agent {

namespace {

constexpr const char* kHeader =
    "# Profiles that follow the program in front (kestro-v rules). One rule a line:\n"
    "#   PROGRAM = PROFILE   an executable's name, its full path, or a window class; 1 to 5\n"
    "#   default = PROFILE   the profile of every other program (no line: they change nothing)\n";

std::optional<int> profile_number(std::string_view text) {
    // The size test refuses "12" and "05"; the one character left must lie between '1' and '5'.
    if (text.size() == 1 && text[0] >= '0' + kFirstProfile && text[0] <= '0' + kLastProfile)
        return text[0] - '0';
    return std::nullopt;
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has.
    // std::tolower is undefined for negative values, hence the casts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view file_name(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

RulesParse parse_rules(std::string_view text) {
    Rules rules;
    // Runs parallel to rules.rules: entry i is the line of rule i, for the message about
    // duplicates. Both must be appended together.
    std::vector<int> rule_lines;
    // 0 means no default yet, as line numbers start at 1.
    int default_line = 0;
    ContentLines lines(text);
    while (lines.next()) {
        const int number = lines.number();
        const std::string_view line = lines.line();

        // The profile is a number, so the last '=' splits even a program whose name has one.
        const size_t equals = line.rfind('=');
        if (equals == std::string_view::npos)
            return {std::nullopt, lines.error("expected PROGRAM = PROFILE")};
        const std::string_view program = trimmed(line.substr(0, equals));
        const std::string_view value = trimmed(line.substr(equals + 1));
        if (program.empty()) return {std::nullopt, lines.error("no program before '='")};
        const auto profile = profile_number(value);
        if (!profile)
            return {std::nullopt,
                    lines.error("the profile must be 1 to 5, not \"" + std::string(value) + "\"")};
        // The default is taken out before the duplicate check and never enters the list, so it
        // wins over no rule wherever it stands in the file.
        if (program == kDefaultKey) {
            if (default_line)
                return {std::nullopt, lines.error("a second default (the first is on line " +
                                                  std::to_string(default_line) + ")")};
            default_line = number;
            rules.default_profile = profile;
            continue;
        }
        // Names are compared exactly, so "XEyes" and "xeyes" may both have a rule; for a window
        // class, matched in any case, the earlier one then wins.
        for (size_t i = 0; i < rules.rules.size(); ++i)
            if (rules.rules[i].program == program)
                return {std::nullopt,
                        lines.error(std::string(program) + " has a rule already on line " +
                                    std::to_string(rule_lines[i]))};
        rules.rules.push_back({std::string(program), *profile});
        rule_lines.push_back(number);
    }
    return {std::move(rules), {}};
}

std::string format_rules(const Rules& rules) {
    std::string text = kHeader;
    if (rules.default_profile)
        text += std::string(kDefaultKey) + " = " + std::to_string(*rules.default_profile) + "\n";
    // Rules are written in list order, since another order could change which one matches first.
    for (const Rule& rule : rules.rules)
        text += rule.program + " = " + std::to_string(rule.profile) + "\n";
    return text;
}

std::string program_problem(std::string_view program) {
    if (program.empty()) return "the program's name is empty";
    if (program == kDefaultKey) return "\"default\" is no program: use rules default N";
    // Written to the file, such a line would be read back as a comment and the rule would be lost.
    if (program.front() == '#') return "a program's name cannot start with '#'";
    if (trimmed(program).size() != program.size())
        return "a program's name cannot start or end with a blank";
    // A line break would split the rule in two. An '=' is allowed, because the parser splits at
    // the last one: "a=b = 2" reads back as program "a=b".
    for (const char c : program)
        if (static_cast<unsigned char>(c) < 0x20)
            return "a program's name cannot hold a control character";
    return {};
}

void set_rule(Rules& rules, const std::string& program, int profile) {
    // The name is stored as given, so callers run program_problem first. A new rule goes to the
    // end, behind every rule that may match the same program.
    for (Rule& rule : rules.rules) {
        if (rule.program == program) {
            rule.profile = profile;
            return;
        }
    }
    rules.rules.push_back({program, profile});
}

bool remove_rule(Rules& rules, std::string_view program) {
    return std::erase_if(rules.rules, [&](const Rule& r) { return r.program == program; }) > 0;
}

bool rule_matches(const Rule& rule, const platform::ProgramIdentity& program) {
    // A '/' makes the rule a full path, compared exactly and never tried against window names.
    if (rule.program.find('/') != std::string::npos)
        return !program.executable.empty() && rule.program == program.executable;
    // An executable's file name must match in case as well: "xeyes" fits "/usr/bin/xeyes", "XEyes"
    // does not. Only the window names below ignore case.
    if (!program.executable.empty() && rule.program == file_name(program.executable)) return true;
    return (!program.window_class.empty() &&
            same_ignoring_case(rule.program, program.window_class)) ||
           (!program.window_instance.empty() &&
            same_ignoring_case(rule.program, program.window_instance));
}

std::optional<int> rule_profile(const Rules& rules, const platform::ProgramIdentity& program) {
    for (const Rule& rule : rules.rules)
        if (rule_matches(rule, program)) return rule.profile;
    return std::nullopt;
}

std::optional<int> wanted_profile(const Rules& rules, const platform::ProgramIdentity& program) {
    if (const auto profile = rule_profile(rules, program)) return profile;
    return rules.default_profile;
}

std::optional<int> wanted_profile(const Rules& rules,
                                  const std::vector<platform::ProgramIdentity>& running) {
    // Rules are the outer loop, so their order decides and not that of the processes: with "a = 2"
    // before "b = 3" and both running, the answer is 2 even if b is listed first.
    for (const Rule& rule : rules.rules)
        for (const auto& program : running)
            if (rule_matches(rule, program)) return rule.profile;
    return rules.default_profile;
}

}  // namespace kv::agent
