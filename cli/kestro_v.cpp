// kestro-v: the mouse from the command line, through the device library loaded by name at run
// time, as the configuration program loads it, and through the program's profile conversions.
// The commands are the rows of cli/command_table.cpp; this file parses and sets up.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_table.h"
#include "device_api/device_library.h"
#include "emulator/virtual_mouse_commands.h"
#include "platform/mouse_hold.h"
#include "platform/process_environment.h"
#include "platform/program_folders.h"
#include "profiles/profile_defaults.h"
#include "texts/localized_text.h"

namespace {

namespace exit_code = kv::cli::exit_code;
using kv::cli::Command;
using kv::cli::Reaches;

// The starting point for finding the program's folders. If the executable's path cannot be told,
// the current directory stands in for it.
std::filesystem::path program_dir() {
    const auto exe = kv::platform::executable_file();
    return exe.empty() ? std::filesystem::current_path() : exe.parent_path();
}

int usage_error(const std::string& what) {
    std::fprintf(stderr, "kestro-v: %s\n%s", what.c_str(), kv::cli::help_text().c_str());
    return exit_code::kUsage;
}

// A command that is known but given a wrong value: the value's problem is all there is to say.
int argument_error(const std::string& what) {
    std::fprintf(stderr, "kestro-v: %s (kestro-v --help lists the commands)\n", what.c_str());
    return exit_code::kUsage;
}

bool is_option(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

// The arguments the parser left to the command: an option among them is one the command does
// not take.
std::optional<std::string> foreign_option(const Command& command,
                                          const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (!is_option(arg)) continue;
        const std::vector<std::string> own = kv::cli::option_names(command.takes);
        std::string what = std::string(command.name) + " does not take " + arg;
        if (!own.empty()) {
            what += " (it takes";
            for (const std::string& option : own) what += " " + option;
            what += ")";
        }
        return what;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    kv::platform::use_binary_standard_streams();
    // The shell's completion asks before anything is parsed: the words typed may be half a
    // command.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--complete") {
            std::fputs(kv::cli::completion({argv + i + 1, argv + argc}).c_str(), stdout);
            return exit_code::kOk;
        }
    }

    CLI::App app{"kestro-v"};
    app.set_help_flag();
    bool help = false, version = false, nearest = false;
    std::string emulate_file;
    app.add_flag("-h,--help", help);
    app.add_flag("--version", version);
    app.add_flag("--nearest", nearest);
    // Given twice, the last one counts, as a later option overrides an earlier one.
    CLI::Option* emulate = app.add_option("--emulate", emulate_file)
                               ->expected(0, 1)
                               ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.require_subcommand(0, 1);
    struct Chosen {
        std::vector<std::string> args;
        bool json = false;
        bool nearest = false;
    };
    std::vector<Chosen> chosen(kv::cli::commands().size());
    size_t row = 0;
    for (const Command& command : kv::cli::commands()) {
        CLI::App* sub = app.add_subcommand(std::string(command.name), "");
        sub->set_help_flag();
        sub->add_option("arguments", chosen[row].args);
        sub->fallthrough();  // --emulate and --nearest may come after the command too
        if (command.takes & kv::cli::kJson) sub->add_flag("--json", chosen[row].json);
        if (command.takes & kv::cli::kNearest) sub->add_flag("--nearest", chosen[row].nearest);
        ++row;
    }
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--emulate=") return usage_error("--emulate= needs a state file");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ExtrasError& e) {
        const std::vector<std::string> rest = app.remaining(true);
        if (app.get_subcommands().empty() && !rest.empty() && !is_option(rest[0]))
            return usage_error("unknown command " + rest[0]);
        if (!app.get_subcommands().empty()) {
            const Command& command = *kv::cli::find_command(app.get_subcommands()[0]->get_name());
            if (const auto error = foreign_option(command, rest)) return argument_error(*error);
        }
        return usage_error(e.what());
    } catch (const CLI::ParseError& e) {
        return usage_error(e.what());
    }
    const std::vector<CLI::App*> subs = app.get_subcommands();
    if (help) {
        std::fputs(kv::cli::help_text().c_str(), stdout);
        return exit_code::kOk;
    }
    if (version) {
        std::printf("kestro-v %s\n", kv::profiles::kAppVersion);
        return exit_code::kOk;
    }
    if (subs.empty()) return usage_error("no command");

    const Command& command = *kv::cli::find_command(subs[0]->get_name());
    const size_t index = static_cast<size_t>(&command - kv::cli::commands().data());
    kv::cli::Invocation in;
    in.args = chosen[index].args;
    in.json = chosen[index].json;
    in.options.nearest = nearest || chosen[index].nearest;
    if (nearest && !(command.takes & kv::cli::kNearest))
        return argument_error(std::string(command.name) + " does not take --nearest");
    if (const auto error = command.check(in.args)) return argument_error(*error);

    kv::platform::ProgramFolders folders;
    std::string folder_error;
    if (!kv::platform::resolve_program_folders(
            program_dir(), kv::device::kLibraryFileName, kv::texts::Languages[0].skin_folder,
            kv::platform::current_folder_environment(), folders, folder_error)) {
        std::fprintf(stderr, "kestro-v: %s\n", folder_error.c_str());
        return exit_code::kUsage;
    }
    if (emulate->count() > 0) {
        if (emulate_file.empty()) {
            kv::platform::prepare_user_folders(folders, folder_error);
            emulate_file = folders.virtual_mouse_state().string();
        }
        in.virtual_mouse = emulate_file;
    }
    if (command.reaches == Reaches::user_files) return command.run(in);
    if (command.reaches == Reaches::virtual_mouse_file) {
        if (in.virtual_mouse.empty()) return usage_error(std::string(command.name) + " needs --emulate");
        return command.run(in);
    }
    // --emulate's virtual mouse answers inside the tool; one named outside is the library's.
    const std::optional<std::filesystem::path> virtual_mouse =
        !in.virtual_mouse.empty() ? std::optional<std::filesystem::path>(in.virtual_mouse)
                                  : kv::emu::virtual_mouse_named_outside();
    kv::device::DeviceLibrary lib;
    if (!in.virtual_mouse.empty()) {
        lib.bind(kv::emu::virtual_mouse_commands(in.virtual_mouse));
    } else if (!lib.bind(folders.libraries)) {
        std::fprintf(stderr, "kestro-v: %s\n", lib.load_failure().c_str());
        return exit_code::kNoLibrary;
    }
    for (const auto& message : lib.missing_messages())
        std::fprintf(stderr, "kestro-v: %s", message.c_str());
    in.lib = &lib;

    // A command that reads a profile, changes it and writes it back holds the mouse throughout,
    // so that another command or the program changing it at the same time loses nothing.
    std::optional<kv::platform::MouseHold> hold;
    in.hold_file = kv::platform::mouse_hold_file(folders.data, virtual_mouse);
    if (command.reaches == Reaches::held_mouse) {
        // The user's data folder, as the program makes it, for a real mouse's hold file.
        std::error_code ignored;
        if (in.virtual_mouse.empty()) std::filesystem::create_directories(folders.data, ignored);
        hold.emplace(in.hold_file);
        if (!hold->held()) std::fprintf(stderr, "kestro-v: note: %s\n", hold->error().c_str());
    }
    const int rc = command.run(in);
    lib.close();
    return rc;
}
