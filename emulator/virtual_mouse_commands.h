// How a process comes to talk to the virtual mouse. From outside, KESTRO_V_EMULATOR names its
// state file for every program and for the shipped libraries, which read it themselves. A
// program told on its command line to run on one (--demo, --emulate) passes the state file
// down instead and binds the commands below: the virtual mouse then answers inside the program,
// no library is loaded and the environment is neither read nor changed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "device_api/device_commands.h"
#include "device_api/pause.h"

namespace kv::emu {

inline constexpr const char* kVirtualMouseVariable = "KESTRO_V_EMULATOR";

// The state file KESTRO_V_EMULATOR names; none when it is unset or empty.
std::optional<std::filesystem::path> virtual_mouse_named_outside();

// The pauses a virtual mouse keeps: the real mouse's, unless KESTRO_V_EMULATOR_PAUSES=off asks it
// to answer at once (a test that runs the tool a hundred times).
device::Pause& virtual_mouse_pause();

// The virtual mouse is for the demo and tests: what its state file is wrong about goes to
// standard error, since the mouse not answering would not say why.
void report_state_file_problem(const std::string& message);

// The list's commands answered by one virtual mouse of this process, whose memory is
// `state_file` (created as a factory mouse when missing); its problems are reported as above.
// Asking again moves that mouse to another state file. One thread at a time, as the library.
device::CommandTable virtual_mouse_commands(const std::filesystem::path& state_file);

}  // namespace kv::emu
