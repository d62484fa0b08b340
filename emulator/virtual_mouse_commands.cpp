/*
 * Keeps one virtual mouse for the process: a bus with a device session on top, both held in a
 * function-local static. Building the command table replaces the pair, and the commands reach the
 * current session through a function given as template argument, which can carry no object of its
 * own.
 */
#include "emulator/virtual_mouse_commands.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "device_api/pause.h"
#include "device_api/session_commands.h"
#include "emulator/virtual_bus.h"

namespace kv::emu {

namespace {

struct InProcessMouse {
    // Declared before the session built on it, so it is destroyed after it.
    std::unique_ptr<VirtualBus> bus;
    std::unique_ptr<device::DeviceSession> session;
};

InProcessMouse& in_process_mouse() {
    static InProcessMouse mouse;
    return mouse;
}

device::DeviceSession& in_process_session() {
    InProcessMouse& mouse = in_process_mouse();
    // Reached when no table was built yet, or when the last rebuild threw before its new session
    // existed.
    if (!mouse.session) throw std::logic_error("no virtual mouse in this process");
    return *mouse.session;
}

}  // namespace

std::optional<std::filesystem::path> virtual_mouse_named_outside() {
    const char* state_file = std::getenv(kVirtualMouseVariable);
    if (!state_file || !*state_file) return std::nullopt;
    return std::filesystem::path(state_file);
}

device::Pause& virtual_mouse_pause() {
    static device::RealPause real;
    static device::CountingPause none;
    const char* pauses = std::getenv("KESTRO_V_EMULATOR_PAUSES");
    if (pauses && std::string_view(pauses) == "off") return none;
    return real;
}

void report_state_file_problem(const std::string& message) {
    std::fprintf(stderr, "virtual mouse: %s\n", message.c_str());
}

device::CommandTable virtual_mouse_commands(const std::filesystem::path& state_file) {
    InProcessMouse& mouse = in_process_mouse();
    // The old session refers to the old bus, so it must go before that bus is replaced.
    mouse.session.reset();
    mouse.bus = std::make_unique<VirtualBus>(state_file, report_state_file_problem);
    mouse.session = std::make_unique<device::DeviceSession>(*mouse.bus, virtual_mouse_pause(),
                                                            device::kCurrentGeneration);
    return device::session_commands<in_process_session>();
}

}  // namespace kv::emu
