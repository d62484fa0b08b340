// What the virtual mouse remembers: its identity, its five profiles as the
// firmware stores them, and the fault knobs tests turn.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace kv::emu {

struct ProfileMemory {
    std::array<uint8_t, 91> settings{};
    std::array<uint8_t, 56> keys{};
    std::array<uint8_t, 225> surface{};
    std::array<std::array<uint8_t, 772>, 7> macros{};  // one store per button slot

    bool operator==(const ProfileMemory&) const = default;
};

// Counters count down as they act: "fail the next N feature reports" and so on.
struct Faults {
    int fail_feature = 0;     // set or get feature reports that fail
    int wrong_report_id = 0;  // bursts led by a stray report with ID 8
    int drop_bursts = 0;      // bursts never sent
    int short_bursts = 0;     // bursts cut short: only their first half is sent
    int fail_output = 0;      // output reports that fail

    // Settings that stay until changed.
    int report_gap_ms = 0;         // input reports of a burst come this far apart
    int unplug_after_reports = 0;  // the mouse is pulled out after this many more output reports

    bool operator==(const Faults&) const = default;
};

struct CalibrationStep {
    int after_ms = 0;
    std::array<uint8_t, 7> reply{};

    bool operator==(const CalibrationStep&) const = default;
};

struct MouseState {
    uint16_t product_id = 0x1016;
    bool config_only = false;  // presents only its configuration collection
    bool plugged = true;
    uint8_t fw_major = 1;
    uint8_t fw_minor = 20;
    uint8_t active_profile = 1;  // 1..5
    bool led_on = true;
    uint8_t lod = 0;
    // What Get_PAD_Calibration_Data answers during a calibration run, step by step: from
    // after_ms after the run started, the reply (status flags, three calibration bytes and
    // three more). Before the first step, and with no run, the answer is "no result" (0x08).
    // A run that fails ends in a step with a time-out (0x10) or error (0x20) flag.
    std::vector<CalibrationStep> calibration_run{{0, {0x00, 0x20, 0x31, 0x00, 0, 0, 0}}};
    std::array<ProfileMemory, 5> profiles{};
    Faults faults{};

    bool operator==(const MouseState&) const = default;
};

// A mouse fresh from the factory: its five profiles hold what the program's profile reset
// writes for the mouse's sensor type.
MouseState factory_state(uint16_t product_id);

}  // namespace kv::emu
