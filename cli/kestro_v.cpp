// kestro-v: the mouse from the command line, through the device library loaded by name at run
// time, as the configuration program loads it, and through the program's profile conversions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/profile_commands.h"
#include "cli/profile_edit.h"
#include "cli/profile_text.h"
#include "device_api/device_library.h"
#include "emulator/state_file.h"
#include "emulator/virtual_mouse_commands.h"
#include "platform/mouse_hold.h"
#include "platform/process_environment.h"
#include "platform/program_folders.h"

namespace {

namespace exit_code = kv::cli::exit_code;

constexpr const char* kUsage =
    "usage: kestro-v [--emulate[=STATE]] [--nearest] COMMAND\n"
    "  info                      sensor type, firmware version, active profile\n"
    "  dump [N] [--json]         profile N (1-5) as the mouse holds it (default: the active one)\n"
    "  led on|off                light or darken the LEDs\n"
    "  activate N                make profile N the active one\n"
    "  unplug|plug               pull the virtual mice out or plug them in again (needs\n"
    "                            --emulate)\n"
    "  set N dpi LEVEL XxY       resolution of DPI level 1-4\n"
    "  set N rate HZ             report rate 125, 250, 500 or 1000\n"
    "  set N button B FUNCTION   button 1-7: a function name (\"Left Click\", \"DPI Up\", ...),\n"
    "                            key [Ctrl+][Shift+][Alt+]KEY, macro M [once|times "
    "K|held|toggle],\n"
    "                            disable or default\n"
    "  set N colour #RRGGBB      LED colour\n"
    "  set N liftoff L           lift-off distance level 0-10\n"
    "  set N power-save S | ambient-light S | angle-snapping L | angle-tuning D |\n"
    "        acceleration L | enabled on|off\n"
    "  reset N                   profile N back to its defaults\n"
    "  export N FILE             profile N with its macros to FILE: FILE.qvp is the program's\n"
    "                            profile file, any other name a JSON document (- for stdout)\n"
    "  import N FILE             a profile file or JSON document (- for stdin) into profile N\n"
    "  --emulate[=STATE]         use the virtual mouse (default: virtual_mouse.state in the\n"
    "                            user's data folder)\n"
    "  --nearest                 write what the mouse can hold where a value cannot be held\n"
    "                            as asked (otherwise nothing is written)\n"
    "Exit codes: 0 done, 1 no mouse or the mouse refused, 2 bad command or value,\n"
    "3 no device library, 4 bad file, 5 the mouse cannot hold the profile as asked.\n";

std::filesystem::path program_dir() {
    const auto exe = kv::platform::executable_file();
    return exe.empty() ? std::filesystem::current_path() : exe.parent_path();
}

int usage_error(const std::string& what) {
    std::fprintf(stderr, "kestro-v: %s\n%s", what.c_str(), kUsage);
    return exit_code::kUsage;
}

// A command that is known but given a wrong value: the value's problem is all there is to say.
int argument_error(const std::string& what) {
    std::fprintf(stderr, "kestro-v: %s (kestro-v --help lists the commands)\n", what.c_str());
    return exit_code::kUsage;
}

int no_mouse() {
    std::fprintf(stderr, "kestro-v: no Kestro V mouse answered\n");
    return exit_code::kNoMouse;
}

std::optional<int> profile_number(const std::string& text) {
    if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') return text[0] - '0';
    return std::nullopt;
}

int info(kv::device::DeviceLibrary& lib) {
    const int sensor = lib.sensor_type();
    uint16_t version = 0;
    uint8_t active = 0;
    if (sensor == DEVICE_SENSOR_NONE || !lib.get_fw_info(&version) ||
        !lib.get_current_profile_id(&active))
        return no_mouse();
    std::printf("Sensor type      %d (%s)\n", sensor,
                sensor == DEVICE_SENSOR_3360 ? "3360 panels" : "9800 panels");
    std::printf("Firmware         %s\n", kv::cli::firmware_text(version).c_str());
    std::printf("Active profile   %d\n", active + 1);
    return exit_code::kOk;
}

int dump(kv::device::DeviceLibrary& lib, std::optional<int> number, bool json) {
    if (!number) {
        uint8_t active = 0;
        if (!lib.get_current_profile_id(&active)) return no_mouse();
        number = active + 1;
    }
    static DeviceProfile profile;  // 12 KiB: not on the stack
    std::memset(&profile, 0, sizeof profile);
    if (!lib.read_profile(static_cast<uint8_t>(*number - 1), &profile)) return no_mouse();
    std::fputs(json ? (kv::cli::profile_json(profile) + "\n").c_str()
                    : kv::cli::profile_text(profile).c_str(),
               stdout);
    return exit_code::kOk;
}

// Another process watching the state file (the program) sees the mice go or come.
int set_plugged(const std::string& state_file, bool plugged) {
    try {
        kv::emu::update_state_file(state_file, [plugged](auto& mice) {
            for (auto& mouse : mice) mouse.plugged = plugged;
        });
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro-v: %s\n", e.what());
        return exit_code::kNoMouse;
    }
    return exit_code::kOk;
}

bool command_is_plug(const std::string& command) {
    return command == "unplug" || command == "plug";
}

// Checks the arguments of a command before the mouse is touched; an error text when they are
// wrong.
std::optional<std::string> check_arguments(const std::vector<std::string>& args,
                                           std::optional<int>& number) {
    const std::string& command = args[0];
    const auto needs_profile = [&](size_t least, size_t most) -> std::optional<std::string> {
        if (args.size() < least || args.size() > most || !(number = profile_number(args[1])))
            return command + " needs a profile number 1 to 5" +
                   (least > 2 ? std::string(" and more") : std::string());
        return std::nullopt;
    };
    if (command == "info") {
        if (args.size() != 1) return std::string("info takes no arguments");
    } else if (command == "dump") {
        if (args.size() > 2) return std::string("dump takes at most one profile number");
        if (args.size() == 2 && !(number = profile_number(args[1])))
            return std::string("profile number must be 1 to 5");
    } else if (command == "led") {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
            return std::string("led takes on or off");
    } else if (command == "activate") {
        if (args.size() != 2 || !(number = profile_number(args[1])))
            return std::string("activate takes a profile number 1 to 5");
    } else if (command == "unplug" || command == "plug") {
        if (args.size() != 1) return command + " takes no arguments";
    } else if (command == "set") {
        if (auto e = needs_profile(3, 64)) return e;
        std::string error;
        if (!kv::cli::parse_profile_edit({args.begin() + 2, args.end()}, error)) return error;
    } else if (command == "reset") {
        return needs_profile(2, 2);
    } else if (command == "export" || command == "import") {
        if (args.size() != 3 || !(number = profile_number(args[1])))
            return command + " takes a profile number 1 to 5 and a file";
    } else {
        return "unknown command " + command;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    kv::platform::use_binary_standard_streams();
    std::vector<std::string> args;
    std::optional<std::string> emulate;
    bool use_default_state = false;
    kv::cli::CommandOptions options;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--emulate") {
            use_default_state = true;
        } else if (a.rfind("--emulate=", 0) == 0) {
            emulate = a.substr(10);
            if (emulate->empty()) return usage_error("--emulate= needs a state file");
        } else if (a == "--json") {
            json = true;
        } else if (a == "--nearest") {
            options.nearest = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return exit_code::kOk;
        } else if (a.rfind("--", 0) == 0) {
            return usage_error("unknown option " + a);
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return usage_error("no command");
    std::optional<int> number;
    if (const auto error = check_arguments(args, number)) {
        const bool known = error->rfind("unknown command", 0) != 0;
        return known ? argument_error(*error) : usage_error(*error);
    }

    kv::platform::ProgramFolders folders;
    std::string folder_error;
    if (!kv::platform::resolve_program_folders(program_dir(), kv::device::kLibraryFileName,
                                               kv::platform::current_folder_environment(), folders,
                                               folder_error)) {
        std::fprintf(stderr, "kestro-v: %s\n", folder_error.c_str());
        return exit_code::kUsage;
    }
    if (use_default_state) {
        kv::platform::prepare_user_folders(folders, folder_error);
        emulate = folders.virtual_mouse_state().string();
    }
    if (command_is_plug(args[0])) {
        // Only the virtual mouse can be pulled out by a command; no library is needed.
        if (!emulate) return usage_error(args[0] + " needs --emulate");
        return set_plugged(*emulate, args[0] == "plug");
    }
    // --emulate's virtual mouse answers inside the tool; one named outside is the library's.
    const std::optional<std::filesystem::path> virtual_mouse =
        emulate ? std::optional<std::filesystem::path>(*emulate)
                : kv::emu::virtual_mouse_named_outside();
    kv::device::DeviceLibrary lib;
    if (emulate) {
        lib.bind(kv::emu::virtual_mouse_commands(*emulate));
    } else if (!lib.bind(folders.libraries)) {
        std::fprintf(stderr, "kestro-v: %s", kv::device::kLoadFailedText);
        return exit_code::kNoLibrary;
    }
    for (const auto& message : lib.missing_messages())
        std::fprintf(stderr, "kestro-v: %s", message.c_str());

    const std::string& command = args[0];
    // A command that reads a profile, changes it and writes it back holds the mouse throughout,
    // so that another command or the program changing it at the same time loses nothing.
    std::optional<kv::platform::MouseHold> hold;
    if (command == "set" || command == "reset" || command == "import") {
        // The user's data folder, as the program makes it, for a real mouse's hold file.
        std::error_code ignored;
        if (!emulate) std::filesystem::create_directories(folders.data, ignored);
        hold.emplace(kv::platform::mouse_hold_file(folders.data, virtual_mouse));
        if (!hold->held()) std::fprintf(stderr, "kestro-v: note: %s\n", hold->error().c_str());
    }
    int rc = exit_code::kOk;
    if (command == "info") {
        rc = info(lib);
    } else if (command == "dump") {
        rc = dump(lib, number, json);
    } else if (command == "led") {
        const bool ok = args[1] == "on" ? lib.set_led_black_out_off() : lib.set_led_black_out();
        rc = ok ? exit_code::kOk : no_mouse();
    } else if (command == "activate") {
        rc = lib.set_current_profile_id(static_cast<uint8_t>(*number - 1)) ? exit_code::kOk
                                                                           : no_mouse();
    } else if (command == "set") {
        rc = kv::cli::set_command(lib, *number, {args.begin() + 2, args.end()}, options);
    } else if (command == "reset") {
        rc = kv::cli::reset_command(lib, *number, options);
    } else if (command == "export") {
        rc = kv::cli::export_command(lib, *number, args[2], options);
    } else if (command == "import") {
        rc = kv::cli::import_command(lib, *number, args[2], options);
    }
    lib.close();
    return rc;
}
