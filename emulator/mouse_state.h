// What the virtual mouse remembers: its identity, its five profiles as the
// firmware stores them, and the fault knobs tests turn.
#pragma once

#include <array>
#include <cstdint>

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

struct MouseState {
    uint16_t product_id = 0x1016;
    bool config_only = false;  // presents only its configuration collection
    bool plugged = true;
    uint8_t fw_major = 1;
    uint8_t fw_minor = 20;
    uint8_t active_profile = 1;  // 1..5
    bool led_on = true;
    uint8_t lod = 0;
    // What a calibration run reports when it ends: status flags then three bytes.
    std::array<uint8_t, 4> calibration_result{0x00, 0x20, 0x31, 0x00};
    std::array<ProfileMemory, 5> profiles{};
    Faults faults{};

    bool operator==(const MouseState&) const = default;
};

// A mouse fresh from the factory: five profiles in use with the usual buttons,
// four DPI levels and distinct LED colours.
MouseState factory_state(uint16_t product_id);

}  // namespace kv::emu
