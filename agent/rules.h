// The rules of the profile agent: "program -> on-board profile 1 to 5", and a default profile
// for every program no rule names. Pure: text in, rules out, and which profile a program wants.
//
// The file, one rule a line, '#' starting a comment line:
//     default = 1
//     xeyes = 2
//     /opt/game/bin/game = 3
// A program with a '/' is an executable's full path; otherwise it is an executable's file name
// or a window class (either part of it, in any case). The first rule that matches wins.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/program_identity.h"

namespace kv::agent {

inline constexpr int kFirstProfile = 1;
inline constexpr int kLastProfile = 5;
inline constexpr std::string_view kDefaultKey = "default";

struct Rule {
    std::string program;
    int profile = kFirstProfile;  // 1..5

    bool operator==(const Rule&) const = default;
};

struct Rules {
    std::vector<Rule> rules;            // in the file's order
    std::optional<int> default_profile;  // none: programs without a rule change nothing

    bool operator==(const Rules&) const = default;
};

struct RulesParse {
    std::optional<Rules> rules;
    std::string error;  // "line 3: ..." when rules is empty
};

RulesParse parse_rules(std::string_view text);
std::string format_rules(const Rules& rules);

// Why `program` cannot be the program of a rule (empty, "default", a comment, a line break,
// blanks at either end); empty when it can.
std::string program_problem(std::string_view program);

// Adds the rule or gives the program's rule the new profile, keeping its place.
void set_rule(Rules& rules, const std::string& program, int profile);
// False when no rule names `program`.
bool remove_rule(Rules& rules, std::string_view program);

bool rule_matches(const Rule& rule, const platform::ProgramIdentity& program);
// The profile of the first rule that matches `program`.
std::optional<int> rule_profile(const Rules& rules, const platform::ProgramIdentity& program);
// The profile the program in front wants: its rule's, else the default (none without one).
std::optional<int> wanted_profile(const Rules& rules, const platform::ProgramIdentity& program);
// Where no window can be known, the running programs decide: the first rule (in the file's
// order) whose program runs, else the default.
std::optional<int> wanted_profile(const Rules& rules,
                                  const std::vector<platform::ProgramIdentity>& running);

}  // namespace kv::agent
