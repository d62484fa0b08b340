// Any text as a virtual mouse's state file: it is refused with an error or read; what is read
// is written out again and must read back as the same mice.
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "emulator/state_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<kv::emu::MouseState> mice;
    try {
        mice = kv::emu::parse_state(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (kv::emu::parse_state(kv::emu::format_state(mice)) != mice) std::abort();
    return 0;
}
