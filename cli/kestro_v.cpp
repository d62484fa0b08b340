// kestro-v: the mouse from the command line, through the device library
// loaded by name at run time, as the configuration program loads it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/profile_text.h"
#include "device_api/device_library.h"
#include "emulator/state_file.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitNoMouse = 1;
constexpr int kExitUsage = 2;
constexpr int kExitNoLibrary = 3;

constexpr const char* kUsage =
    "usage: kestro-v [--emulate[=STATE]] COMMAND\n"
    "  info               sensor type, firmware version, active profile\n"
    "  dump [1-5] [--json] a profile as the mouse holds it (default: the active one)\n"
    "  led on|off         light or darken the LEDs\n"
    "  activate N         make profile N (1-5) the active one\n"
    "  unplug|plug        pull the virtual mice out or plug them in again (needs --emulate)\n"
    "  --emulate[=STATE]  use the virtual mouse (state file; default: virtual_mouse.state\n"
    "                     beside this program)\n";

std::filesystem::path program_dir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

int usage_error(const std::string& what) {
    std::fprintf(stderr, "kestro-v: %s\n%s", what.c_str(), kUsage);
    return kExitUsage;
}

int no_mouse() {
    std::fprintf(stderr, "kestro-v: no Kestro V mouse answered\n");
    return kExitNoMouse;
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
    return kExitOk;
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
    return kExitOk;
}

// Another process watching the state file (the program) sees the mice go or come.
int set_plugged(const std::string& state_file, bool plugged) {
    try {
        auto mice = kv::emu::load_state_file(state_file);
        for (auto& mouse : mice) mouse.plugged = plugged;
        kv::emu::save_state_file(state_file, mice);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kestro-v: %s\n", e.what());
        return kExitNoMouse;
    }
    return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    std::optional<std::string> emulate;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--emulate") {
            emulate = (program_dir() / "virtual_mouse.state").string();
        } else if (a.rfind("--emulate=", 0) == 0) {
            emulate = a.substr(10);
            if (emulate->empty()) return usage_error("--emulate= needs a state file");
        } else if (a == "--json") {
            json = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return kExitOk;
        } else if (a.rfind("--", 0) == 0) {
            return usage_error("unknown option " + a);
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) return usage_error("no command");
    if (emulate) setenv("KESTRO_V_EMULATOR", emulate->c_str(), 1);

    // Arguments are checked before the mouse is touched.
    const std::string& command = args[0];
    std::optional<int> number;
    if (command == "info") {
        if (args.size() != 1) return usage_error("info takes no arguments");
    } else if (command == "dump") {
        if (args.size() > 2) return usage_error("dump takes at most one profile number");
        if (args.size() == 2 && !(number = profile_number(args[1])))
            return usage_error("profile number must be 1 to 5");
    } else if (command == "led") {
        if (args.size() != 2 || (args[1] != "on" && args[1] != "off"))
            return usage_error("led takes on or off");
    } else if (command == "activate") {
        if (args.size() != 2 || !(number = profile_number(args[1])))
            return usage_error("activate takes a profile number 1 to 5");
    } else if (command == "unplug" || command == "plug") {
        if (args.size() != 1) return usage_error(command + " takes no arguments");
        // Only the virtual mouse can be pulled out by a command; no library is needed.
        if (!emulate) return usage_error(command + " needs --emulate");
        return set_plugged(*emulate, command == "plug");
    } else {
        return usage_error("unknown command " + command);
    }

    kv::device::DeviceLibrary lib;
    if (!lib.bind(program_dir())) {
        std::fprintf(stderr, "kestro-v: %s", kv::device::kLoadFailedText);
        return kExitNoLibrary;
    }
    for (const auto& message : lib.missing_messages())
        std::fprintf(stderr, "kestro-v: %s", message.c_str());

    int rc = kExitOk;
    if (command == "info") {
        rc = info(lib);
    } else if (command == "dump") {
        rc = dump(lib, number, json);
    } else if (command == "led") {
        const bool ok = args[1] == "on" ? lib.set_led_black_out_off() : lib.set_led_black_out();
        rc = ok ? kExitOk : no_mouse();
    } else if (command == "activate") {
        rc = lib.set_current_profile_id(static_cast<uint8_t>(*number - 1)) ? kExitOk : no_mouse();
    }
    lib.close();
    return rc;
}
