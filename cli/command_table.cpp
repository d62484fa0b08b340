/*
 * Keeps one constant table whose rows carry each command's help, options, argument check, handler
 * and completer, and serves lookups, the help text and shell completion from it. A caller finds a
 * row, runs its check on the arguments and only then its handler: handlers dereference parsed
 * values without testing them, so that order must hold. Help walks the rows in table order.
 * Completion reduces the typed words to the command and its arguments, asks that row's completer
 * for candidates and filters them by the word being typed.
 */
#include "cli/command_table.h"

#include <algorithm>

#include "cli/button_text.h"
#include "cli/profile_edit.h"
#include "cli/rules_commands.h"

namespace kv::cli {

// The handlers, one file each in cli/commands/.
int run_info(Invocation&);
int run_dump(Invocation&);
int run_led(Invocation&);
int run_activate(Invocation&);
int run_unplug(Invocation&);
int run_plug(Invocation&);
int run_set(Invocation&);
int run_reset(Invocation&);
int run_export(Invocation&);
int run_import(Invocation&);
int run_rules(Invocation&);
int run_watch(Invocation&);

namespace {

using Args = std::vector<std::string>;
using Problem = std::optional<std::string>;

// As with every check in the table, an empty result means the arguments are acceptable; a string
// is the message to show.
Problem no_arguments(const std::string& command, const Args& args) {
    if (!args.empty()) return command + " takes no arguments";
    return std::nullopt;
}

// `least` and `most` count the profile number itself, so `export N FILE` passes 2 and 2. `least`
// must be at least 1, because args[0] is read as soon as the size test passes.
Problem profile_and(const std::string& command, const Args& args, size_t least, size_t most,
                    const std::string& what) {
    if (args.size() < least || args.size() > most || !profile_number(args[0]))
        return command + " takes a profile number 1 to 5" + what;
    return std::nullopt;
}

// Both ends are included: numbers(1, 4) gives "1" to "4". A `first` above `last` gives an empty
// list.
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> out;
    for (int n = first; n <= last; ++n) out.push_back(std::to_string(n));
    return out;
}

// The pieces are owning copies, so the result may outlive `list`. Empty pieces are kept, and an
// empty list gives one empty piece, which help_text relies on when it takes lines[0]. The
// separator must not be empty, or `at` would never advance.
std::vector<std::string> split(std::string_view list, std::string_view separator) {
    std::vector<std::string> out;
    size_t at = 0;
    // For "a, b" the first pass takes "a" and moves to 3; the next find fails, is clamped to the
    // size 4, takes "b" and moves to 6, which ends the loop. The <= lets a list that ends in a
    // separator yield its last, empty piece.
    while (at <= list.size()) {
        const size_t end = std::min(list.find(separator, at), list.size());
        out.emplace_back(list.substr(at, end - at));
        at = end + separator.size();
    }
    return out;
}

// Function names as one word each: blanks and '-' are the same to `set N button`.
std::vector<std::string> function_words() {
    std::vector<std::string> out;
    for (std::string name : split(catalogue_names(), ", ")) {
        std::replace(name.begin(), name.end(), ' ', '-');
        out.push_back(name);
    }
    // These three are added by hand to the words taken from the catalogue; after "macro",
    // complete_set goes on to offer play modes.
    for (const char* word : {"default", "key", "macro"}) out.emplace_back(word);
    return out;
}

// `before` starts at the profile number, the command name being removed already: before[0] is the
// profile, before[1] the setting and the values follow from index 2.
std::vector<std::string> complete_set(const Args& before) {
    if (before.empty()) return numbers(1, 5);
    if (before.size() == 1) return split(kSettingNames, ", ");
    const std::string& setting = before[1];
    const size_t at = before.size();  // the argument being typed: 2 is the first value
    if (setting == "dpi" && at == 2) return numbers(1, 4);
    if (setting == "rate" && at == 2) return {"125", "250", "500", "1000"};
    if (setting == "power-save" && at == 2) return {"0", "60", "120"};
    if (setting == "ambient-light" && at == 2) return {"0", "20", "60"};
    if (setting == "enabled" && at == 2) return {"on", "off"};
    if (setting == "button" && at == 2) return numbers(1, 7);
    if (setting == "button" && at == 3) return function_words();
    // For `set 2 button 3 macro 1` the next word is argument 5: before[3] is "macro" and before[4]
    // the macro's number. Testing `at` first guarantees that before[3] exists.
    if (setting == "button" && at == 5 && before[3] == "macro")
        return {"once", "times", "held", "toggle"};
    // Free values such as a colour or a resolution get no suggestions.
    return {};
}

// clang-format off
const Command kCommands[] = {
    {"info", "", "sensor type, firmware version, active profile",
     kNoOptions, Reaches::mouse,
     [](const Args& a) { return no_arguments("info", a); },
     run_info, [](const Args&) { return std::vector<std::string>{}; }},
    {"dump", "[N]", "profile N (1-5) as the mouse holds it (default: the active one);\n"
                    "--json: as the document export writes",
     kJson, Reaches::mouse,
     [](const Args& a) -> Problem {
         if (a.size() > 1) return "dump takes at most one profile number";
         // No argument at all passes the check; run_dump then hands on an empty number, which
         // stands for the active profile.
         if (a.size() == 1 && !profile_number(a[0])) return "profile number must be 1 to 5";
         return std::nullopt;
     },
     run_dump, [](const Args& b) { return b.empty() ? numbers(1, 5) : std::vector<std::string>{}; }},
    {"led", "on|off", "light or darken the LEDs",
     kNoOptions, Reaches::mouse,
     [](const Args& a) -> Problem {
         // Other words must be refused here, because run_led takes everything except "on" as off.
         if (a.size() != 1 || (a[0] != "on" && a[0] != "off")) return "led takes on or off";
         return std::nullopt;
     },
     run_led, [](const Args& b) { return b.empty() ? Args{"on", "off"} : Args{}; }},
    {"activate", "N", "make profile N the active one",
     kNoOptions, Reaches::mouse,
     [](const Args& a) { return profile_and("activate", a, 1, 1, ""); },
     run_activate, [](const Args& b) { return b.empty() ? numbers(1, 5) : Args{}; }},
    {"unplug", "", "pull the virtual mice out (needs --emulate)",
     kNoOptions, Reaches::virtual_mouse_file,
     [](const Args& a) { return no_arguments("unplug", a); },
     run_unplug, [](const Args&) { return Args{}; }},
    {"plug", "", "plug the virtual mice in again (needs --emulate)",
     kNoOptions, Reaches::virtual_mouse_file,
     [](const Args& a) { return no_arguments("plug", a); },
     run_plug, [](const Args&) { return Args{}; }},
    {"set", "N SETTING VALUE...",
     "one setting of profile N:\n"
     "dpi LEVEL XxY          resolution of DPI level 1-4\n"
     "rate HZ                report rate 125, 250, 500 or 1000\n"
     "button B FUNCTION      button 1-7: a function name (\"Left Click\", \"DPI Up\", ...),\n"
     "                       key [Ctrl+][Shift+][Alt+]KEY, macro M [once|times K|held|toggle],\n"
     "                       disable or default\n"
     "colour #RRGGBB         LED colour\n"
     "liftoff L              lift-off distance level 0-10\n"
     "power-save S | ambient-light S | angle-snapping L | angle-tuning D |\n"
     "acceleration L | enabled on|off",
     kNearest, Reaches::held_mouse,
     [](const Args& a) -> Problem {
         // This must come first: it ensures at least two arguments, so that a.begin() + 1 below is
         // a valid start for the setting's words.
         if (auto problem = profile_and("set", a, 2, 64, " and a setting")) return problem;
         std::string error;
         // Only the error matters at this point. The parsed edit is dropped, and run_set passes
         // the same words to set_command.
         if (!parse_profile_edit({a.begin() + 1, a.end()}, error)) return error;
         return std::nullopt;
     },
     run_set, complete_set},
    {"reset", "N", "profile N back to its defaults",
     kNearest, Reaches::held_mouse,
     [](const Args& a) { return profile_and("reset", a, 1, 1, ""); },
     run_reset, [](const Args& b) { return b.empty() ? numbers(1, 5) : Args{}; }},
    {"export", "N FILE", "profile N with its macros to FILE: FILE.qvp is the program's profile\n"
                         "file, any other name a profile document (- for stdout)",
     kNoOptions, Reaches::mouse,
     [](const Args& a) { return profile_and("export", a, 2, 2, " and a file"); },
     run_export, [](const Args& b) {
         // First the profile number, then the marker for a file name, then nothing more.
         return b.empty() ? numbers(1, 5) : b.size() == 1 ? Args{std::string(kFileWord)} : Args{};
     }},
    {"import", "N FILE", "a profile file or profile document (- for stdin) into profile N",
     kNearest, Reaches::held_mouse,
     [](const Args& a) { return profile_and("import", a, 2, 2, " and a file"); },
     run_import, [](const Args& b) {
         return b.empty() ? numbers(1, 5) : b.size() == 1 ? Args{std::string(kFileWord)} : Args{};
     }},
    {"rules", "[list] | add PROGRAM N | remove PROGRAM | default N|none",
     "the rules that switch the profile by the program in front: PROGRAM is an\n"
     "executable's name or path, or a window class; default: the profile of every\n"
     "other program, or none",
     kNoOptions, Reaches::user_files,
     [](const Args& a) -> Problem {
         std::string error;
         // run_rules parses the same words again and dereferences the result untested, so a
         // command that does not parse has to stop here.
         if (!parse_rules_command(a, error)) return error;
         return std::nullopt;
     },
     run_rules, [](const Args& b) -> Args {
         if (b.empty()) return {"list", "add", "remove", "default"};
         // Two words before the current one are "add" and the program, so the profile number is
         // due. While the program itself is being typed nothing is offered.
         if (b[0] == "add" && b.size() == 2) return numbers(1, 5);
         if (b[0] == "default" && b.size() == 1) {
             Args out = numbers(1, 5);
             out.emplace_back("none");
             return out;
         }
         return {};
     }},
    {"watch", "", "follow the program in front until interrupted (the agent)",
     kNoOptions, Reaches::mouse,
     [](const Args& a) { return no_arguments("watch", a); },
     run_watch, [](const Args&) { return Args{}; }},
};
// clang-format on

struct OptionName {
    Takes flag;
    const char* name;
};
// A new bit in Takes needs a pair here as well, or neither help, messages nor completion will name
// the option. The order here is the order in which they are listed.
constexpr OptionName kOptionNames[] = {{kJson, "--json"}, {kNearest, "--nearest"}};

constexpr const char* kGlobalHelp =
    "  --emulate[=STATE]         use the virtual mouse (default: virtual_mouse.state in the\n"
    "                            user's data folder)\n"
    "  --nearest                 write what the mouse can hold where a value cannot be held\n"
    "                            as asked (otherwise nothing is written)\n"
    "  --version, --help         the version, this summary\n"
    "Exit codes: 0 done, 1 no mouse or the mouse refused, 2 bad command or value,\n"
    "3 no device library, 4 bad file, 5 the mouse cannot hold the profile as asked.\n";

// substr shortens itself to the text's length, so a text shorter than the prefix simply compares
// unequal. An empty prefix matches everything, which is how an empty current word gets all
// candidates.
bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// The span covers the static array, so it stays valid for the whole run. main subtracts its data
// pointer from a found row to get the row's index.
std::span<const Command> commands() {
    return kCommands;
}

const Command* find_command(std::string_view name) {
    // The loop variable has to be a reference: the address returned must be that of the table's
    // row, not of a local copy.
    for (const Command& command : kCommands)
        if (command.name == name) return &command;
    return nullptr;
}

// Accepts exactly one character, so "", "6", "05" and "+1" all give nothing. The result counts
// from 1; code that needs an index subtracts 1.
std::optional<int> profile_number(const std::string& text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
    return std::nullopt;
}

std::vector<std::string> option_names(unsigned takes) {
    std::vector<std::string> out;
    for (const OptionName& option : kOptionNames)
        if (takes & option.flag) out.emplace_back(option.name);
    return out;
}

std::string help_text() {
    // Width of the left part: the first help line starts after 28 characters, the following ones
    // two further in.
    constexpr size_t kColumn = 28;
    std::string out = "usage: kestro-v [--emulate[=STATE]] [--nearest] COMMAND\n";
    for (const Command& command : kCommands) {
        std::string head = "  " + std::string(command.name);
        if (!command.arguments.empty()) head += " " + std::string(command.arguments);
        // --nearest is masked out of the rows because the usage line and the global part already
        // show it.
        for (const std::string& option : option_names(command.takes & ~unsigned(kNearest)))
            head += " [" + option + "]";
        const std::vector<std::string> lines = split(command.help, "\n");
        // "  dump [N] [--json]" is 19 characters long and gets 9 blanks. A head of 28 or more
        // could not be padded, since the subtraction would wrap, so its help starts on a new line.
        out += head + (head.size() < kColumn ? std::string(kColumn - head.size(), ' ')
                                             : "\n" + std::string(kColumn, ' '));
        out += lines[0] + "\n";
        for (size_t i = 1; i < lines.size(); ++i)
            out += std::string(kColumn + 2, ' ') + lines[i] + "\n";
    }
    return out + kGlobalHelp;
}

std::string completion(const std::vector<std::string>& words) {
    const std::string current = words.empty() ? "" : words.back();
    // The command and its arguments so far; options and their values are left out (the shell
    // gives "--emulate=FILE" as three words).
    std::vector<std::string> before;
    // Writing i + 1 < size leaves out the word being typed and also holds for an empty list, where
    // size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        // For `--emulate = FILE led 'o'` this skips "=" and FILE, the test below skips
        // "--emulate", and `before` becomes just "led".
        if (words[i] == "=") {
            ++i;
            continue;
        }
        if (starts_with(words[i], "--")) continue;
        before.push_back(words[i]);
    }
    // An unknown command gives null and, unless an option is being typed, no candidates. A
    // non-null command implies that before[0] exists, which begin() + 1 below needs.
    const Command* command = before.empty() ? nullptr : find_command(before[0]);
    std::vector<std::string> candidates;
    if (starts_with(current, "-")) {
        candidates = {"--emulate", "--emulate=", "--nearest", "--help", "--version"};
        if (command)
            for (const std::string& option : option_names(command->takes))
                candidates.push_back(option);
    } else if (before.empty()) {
        for (const Command& c : kCommands) candidates.emplace_back(c.name);
    } else if (command) {
        candidates = command->complete({before.begin() + 1, before.end()});
    }
    // Keeps the candidates' order and drops repeats: --nearest can come both from the general list
    // and from the command's own options. The file marker passes whatever has been typed, since it
    // is a signal and not a word to match.
    std::vector<std::string> shown;
    for (const std::string& word : candidates)
        if ((word == kFileWord || starts_with(word, current)) &&
            std::find(shown.begin(), shown.end(), word) == shown.end())
            shown.push_back(word);
    std::string out;
    for (const std::string& word : shown) out += word + "\n";
    return out;
}

}  // namespace kv::cli
