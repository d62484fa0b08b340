/*
 * Sends a copy of a profile through an in-memory mouse and reports, as readable lines, where the
 * result differs from the original. held_report starts the trip, then compares plain values,
 * surface, buttons and macros in turn, all adding to the one report inside Comparer. Differences
 * the mouse forces on a value go to `changed`; those expected by design go to `notes`. Macros are
 * compared by what a button plays, because their numbers may differ after the trip.
 */
#include "cli/held_profile.h"

#include <cstring>
#include <memory>
#include <optional>

#include "cli/button_text.h"
#include "cli/macro_text.h"
#include "device_api/device_session.h"
#include "emulator/virtual_bus.h"
#include "profiles/device_conversion.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"

namespace kv::cli {

namespace {

namespace fn = profiles::function;
using profiles::MacroRecord;
using profiles::MacroSet;
using profiles::ProfileRecord;
using profiles::ProfileStore;

// Takes the first current product with this sensor; an unknown sensor type falls back to the first
// product in the list.
uint16_t product_for_sensor(int sensor_type) {
    for (const auto& product : device::kCurrentProducts)
        if (product.sensor_type == sensor_type) return product.product_id;
    return device::kCurrentProducts[0].product_id;
}

// The store as the mouse gives it back after `index` was written and read again.
std::unique_ptr<ProfileStore> round_trip(const ProfileStore& store, int index, int sensor_type) {
    // The conversion works on a copy, so the caller's store stays as it was.
    auto sent = std::make_unique<ProfileStore>(store);
    auto device = std::make_unique<DeviceProfile>();
    profiles::fill_device_profile(*sent, index, sensor_type, *device);

    emu::VirtualBus bus;
    bus.add_mouse(product_for_sensor(sensor_type));
    device::CountingPause pause;
    device::DeviceSession session(bus, pause, device::kCurrentGeneration);
    const auto slot = static_cast<uint8_t>(index);
    auto back = std::make_unique<DeviceProfile>();
    // Exactly one mouse was added to the bus, so any other result of open() is a failure. The
    // order is fixed: open, write, then read the same slot. Each failure ends in null, which
    // held_report turns into a `changed` line.
    if (session.open() != 1 || !session.write_profile(slot, device.get()) ||
        !session.read_profile(slot, back.get()))
        return nullptr;
    // Starts from what was sent and lays the answer over it, so whatever take_device_profile
    // leaves alone keeps its sent value.
    auto held = std::make_unique<ProfileStore>(*sent);
    profiles::take_device_profile(*held, index, *back, {sensor_type, 0, nullptr});
    return held;
}

std::string colour(const uint8_t rgb[3]) {
    // Room for '#', six hex digits and the closing zero: 255, 128, 0 becomes "#FF8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return text;
}

std::string bytes3(const uint8_t b[3]) {
    return std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]);
}

// Reads the name as 16-bit units up to the first zero, or 256 units if there is none. Units from
// 0x80 up are shown as '?', which keeps the report plain ASCII.
std::string pad_name(const profiles::PadEntry& pad) {
    std::string out;
    for (int i = 0; i < 256; ++i) {
        uint16_t unit;
        // Copying the bytes avoids depending on the field's declared character type or its
        // alignment.
        std::memcpy(&unit, reinterpret_cast<const uint8_t*>(pad.name) + 2 * i, 2);
        if (unit == 0) break;
        out += unit < 0x80 ? static_cast<char>(unit) : '?';
    }
    return out;
}

struct Comparer {
    HeldReport report;

    // Both sides must have the same type T; callers name int explicitly so that narrower fields
    // are widened before they are compared and printed.
    template <typename T>
    void value(const std::string& field, T wanted, T held) {
        if (wanted != held)
            report.changed.push_back(field + ": " + std::to_string(wanted) + " is held as " +
                                     std::to_string(held));
    }
    void text(const std::string& field, const std::string& wanted, const std::string& held) {
        if (wanted != held) report.changed.push_back(field + ": " + wanted + " is held as " + held);
    }
};

std::vector<std::string> event_texts(const MacroRecord& macro) {
    std::vector<std::string> out;
    for (int e = 0; e < profiles::valid_event_count(macro); ++e) {
        std::string error;
        const auto event = read_event(macro.events[e], error);
        // An event that cannot be read still takes its place in the list, as its error in
        // brackets, so that event numbers on both sides stay aligned.
        out.push_back(event ? describe(*event) : "(" + error + ")");
    }
    return out;
}

// A null macro counts as one without events. At most one line is added per macro: the first event
// that differs or, if the shared part agrees, the two lengths.
void compare_macro(const std::string& field, const MacroRecord* wanted, const MacroRecord* held,
                   Comparer& c) {
    const auto w = wanted ? event_texts(*wanted) : std::vector<std::string>{};
    const auto h = held ? event_texts(*held) : std::vector<std::string>{};
    if (w == h) return;
    for (size_t e = 0; e < w.size() && e < h.size(); ++e) {
        if (w[e] != h[e]) {
            c.text(field + " event " + std::to_string(e + 1), w[e], h[e]);
            return;
        }
    }
    // The lists are unequal but agree as far as the shorter one goes, so the lengths differ: 100
    // events cut to 80 reads "100 events, the mouse holds 80".
    c.report.changed.push_back(field + ": " + std::to_string(w.size()) + " events, the mouse " +
                               "holds " + std::to_string(h.size()));
}

// Button parameters count macros from 1, and 0 also means the first: 0 and 1 give macros[0], 3
// gives macros[2]. Numbers outside the usable range give null. The pointer leads into `set`, so
// `set` must outlive it.
const MacroRecord* played_macro(const ProfileRecord& r, const MacroSet& set, int slot) {
    const int32_t param = r.button_param[slot];
    const int32_t number = param == 0 ? 1 : param;
    if (number < 1 || number > profiles::kUsableMacros) return nullptr;
    return &set.macros[number - 1];
}

void compare_buttons(const ProfileRecord& w, const MacroSet& wm, const ProfileRecord& h,
                     const MacroSet& hm, Comparer& c) {
    for (int slot = 0; slot < static_cast<int>(profiles::kMouseButtons); ++slot) {
        const std::string field = "buttons[" + std::to_string(slot + 1) + "]";
        // If only one side is a macro, the function texts are compared instead, as there is no
        // pair of macros to set against each other.
        const bool both_macros =
            w.button_function[slot] == fn::kMacro && h.button_function[slot] == fn::kMacro;
        if (!both_macros) {
            const std::string wanted = button_function_text(w, slot);
            const std::string held = button_function_text(h, slot);
            // A change on this slot is a note and not a change, because the mouse imposes it
            // whatever the profile says.
            if (slot == profiles::kProfileSwitchSlot && wanted != held)
                c.report.notes.push_back(field + ": " + wanted + " becomes " + held +
                                         ": button 4 is always the profile switch");
            else
                c.text(field, wanted, held);
            continue;
        }
        // Macros are numbered anew when read back; what counts is what the button plays.
        const int32_t wanted_mode = w.macro_repeat[slot];
        const int32_t held_mode = h.macro_repeat[slot];
        c.text(field + " play mode", play_mode_text(wanted_mode), play_mode_text(held_mode));
        compare_macro(field + " macro", played_macro(w, wm, slot), played_macro(h, hm, slot), c);
    }
}

void compare_surface(const ProfileRecord& w, const ProfileRecord& h, Comparer& c) {
    c.value<int>("surface.selection", w.pad_selection, h.pad_selection);
    // The wanted profile decides: without bit 0x80 in its selection, a differing maker calibration
    // is not reported.
    if (w.pad_selection & 0x80)
        c.text("surface.maker_calibration", bytes3(w.maker_pad.cal), bytes3(h.maker_pad.cal));
    const int32_t wanted_pads = w.custom_pad_count;
    const int32_t held_pads = h.custom_pad_count;
    c.value("surface.custom_pads", wanted_pads, held_pads);
    // Stops at the smaller count and at the array's size. Pads present on one side only are
    // covered by the count compared above.
    for (int k = 0; k < std::min(wanted_pads, held_pads) && k < profiles::kCustomPads; ++k) {
        const std::string field = "surface.custom_pads[" + std::to_string(k + 1) + "]";
        c.text(field + ".calibration", bytes3(w.custom_pads[k].cal), bytes3(h.custom_pads[k].cal));
        c.text(field + ".name", "\"" + pad_name(w.custom_pads[k]) + "\"",
               "\"" + pad_name(h.custom_pads[k]) + "\"");
    }
}

void note_unplayed_macros(const ProfileRecord& w, const MacroSet& wm, Comparer& c) {
    for (int m = 0; m < profiles::usable_macro_count(wm); ++m) {
        bool played = false;
        // played_macro returns an address inside `wm`, so equal addresses mean the same macro.
        // This also counts a button with parameter 0 as playing the first one.
        for (int slot = 0; slot < static_cast<int>(profiles::kMouseButtons); ++slot)
            played |=
                w.button_function[slot] == fn::kMacro && played_macro(w, wm, slot) == &wm.macros[m];
        if (!played)
            c.report.notes.push_back(
                "macros[" + std::to_string(m + 1) + "] \"" +
                std::string(profiles::fixed_text(wm.macros[m].macro_name)) +
                "\" is played by no button: the mouse keeps only the macros its buttons play");
    }
}

}  // namespace

// `index` counts from 0 and is used unchecked to reach into the store's profiles, so the caller
// must pass a valid one.
HeldReport held_report(const ProfileStore& store, int index, int sensor_type) {
    Comparer c;
    const auto held = round_trip(store, index, sensor_type);
    // A failed trial is entered under `changed`, so that an empty list is not mistaken for a
    // profile held exactly.
    if (!held) {
        c.report.changed.push_back("the profile could not be tried on the mouse model");
        return c.report;
    }
    const ProfileRecord& w = store.profiles[index];
    const ProfileRecord& h = held->profiles[index];
    c.value<int>("in_use", w.in_use, h.in_use);
    c.value<int>("report_rate", w.report_rate, h.report_rate);
    // The eight values are x and y pairs for four levels: k = 5 gives 5 / 2 + 1 = 3 and an odd
    // remainder, hence "dpi[3].y".
    for (int k = 0; k < 8; ++k)
        c.value<int>("dpi[" + std::to_string(k / 2 + 1) + "]." + (k % 2 ? "y" : "x"), w.dpi[k],
                     h.dpi[k]);
    c.value<int>("power_save", w.power_save, h.power_save);
    c.value<int>("ambient_light", w.ambient_light, h.ambient_light);
    c.text("colour", colour(w.led_rgb), colour(h.led_rgb));
    c.value<int>("colour_choice", w.led_colour_choice, h.led_colour_choice);
    c.value<int>("lift_off", w.lod_level, h.lod_level);
    c.value<int>("angle_snapping", w.angle_snap_level, h.angle_snap_level);
    c.value<int>("angle_tuning", w.angle_tuning, h.angle_tuning);
    c.value<int>("acceleration", w.mouse_acceleration, h.mouse_acceleration);
    compare_surface(w, h, c);
    // Each profile goes with its own macro set, since a button's macro number has meaning only
    // within the set it came from.
    compare_buttons(w, store.macro_set, h, held->macro_set, c);
    note_unplayed_macros(w, store.macro_set, c);
    return c.report;
}

}  // namespace kv::cli
