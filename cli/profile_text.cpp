#include "cli/profile_text.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/utf16.h"
#include "profiles/device_codes.h"

namespace kv::cli {

namespace {

constexpr size_t kPadNameUnits = sizeof(DevicePad::name) / 2;

struct FixedFunction {
    uint8_t type;
    int value;  // -1: any value
    const char* name;
};
// clang-format off
constexpr FixedFunction kFunctions[] = {
    {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_LEFT,    "Left button"},
    {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_RIGHT,   "Right button"},
    {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_MIDDLE,  "Middle button"},
    {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_BACK,    "Back button"},
    {DEVICE_ENTRY_MOUSE,          DEVICE_MOUSE_FORWARD, "Forward button"},
    {DEVICE_ENTRY_WHEEL,          DEVICE_WHEEL_UP,      "Wheel up"},
    {DEVICE_ENTRY_WHEEL,          DEVICE_WHEEL_DOWN,    "Wheel down"},
    {DEVICE_ENTRY_PROFILE_SELECT, -1,                   "Profile select"},
    {DEVICE_ENTRY_DPI_SWITCH,     -1,                   "DPI level switch"},
    {DEVICE_ENTRY_DPI_UP,         -1,                   "DPI up"},
    {DEVICE_ENTRY_DPI_DOWN,       -1,                   "DPI down"},
    {DEVICE_ENTRY_SNIPER,         -1,                   "Sniper switch"},
    {DEVICE_ENTRY_TRIPLE_CLICK,   -1,                   "Triple click"},
    {DEVICE_ENTRY_DOUBLE_CLICK,   -1,                   "Double click"},
    {DEVICE_ENTRY_DISABLED,       -1,                   "Disabled"},
};
// clang-format on

std::string hex_byte(unsigned v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "0x%02X", v & 0xFF);
    return buf;
}

std::string colour_text(const uint8_t rgb[3]) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return buf;
}

std::string play_mode_text(uint8_t mode) {
    if (mode == DEVICE_PLAY_WHILE_PRESSED) return "while held";
    if (mode == DEVICE_PLAY_TOGGLE) return "toggle";
    return "played " + std::to_string(mode) + (mode == 1 ? " time" : " times");
}

// Read form: the key usage sits in the high byte, the delay is 24-bit big-endian.
std::string event_text(const DeviceMacroEvent& ev) {
    const auto* b = reinterpret_cast<const uint8_t*>(&ev);
    const uint32_t delay = (uint32_t{b[8]} << 16) | (uint32_t{b[9]} << 8) | b[10];
    std::string what;
    if (b[0] == DEVICE_EVENT_KEY) {
        what = "key " + hex_byte(b[3]);
    } else if (b[0] == DEVICE_EVENT_MOUSE) {
        static const std::pair<int, const char*> names[] = {{DEVICE_MOUSE_LEFT, "left"},
                                                            {DEVICE_MOUSE_RIGHT, "right"},
                                                            {DEVICE_MOUSE_MIDDLE, "middle"},
                                                            {DEVICE_MOUSE_BACK, "back"},
                                                            {DEVICE_MOUSE_FORWARD, "forward"}};
        what = "forward";
        for (const auto& [code, name] : names)
            if (code == b[2]) what = name;
        what += " button";
    } else if (b[0] == DEVICE_EVENT_WHEEL) {
        what = b[2] == DEVICE_WHEEL_UP ? "wheel up" : "wheel down";
    } else {
        what = "unknown " + hex_byte(b[0]);
    }
    return std::string(b[4] == DEVICE_READ_PRESS ? "press " : "release ") + what + " +" +
           std::to_string(delay) + " ms";
}

// In either form's bits (the write form also takes them shifted up by 4).
bool has_modifier(uint8_t flags, int modifier) {
    return flags & (modifier | modifier << 4);
}

uint16_t macro_count(const DeviceMacroBlock& block) {
    return block.event_count > DEVICE_MACRO_MAX_EVENTS ? DEVICE_MACRO_MAX_EVENTS
                                                       : block.event_count;
}

}  // namespace

std::string button_function_text(const DeviceButton& b) {
    if (b.type == DEVICE_ENTRY_KEY) {
        std::string mods;
        if (has_modifier(b.extra, DEVICE_MODIFIER_CTRL)) mods += "Ctrl+";
        if (has_modifier(b.extra, DEVICE_MODIFIER_SHIFT)) mods += "Shift+";
        if (has_modifier(b.extra, DEVICE_MODIFIER_ALT)) mods += "Alt+";
        return "Key " + mods + hex_byte(b.value);
    }
    if (b.type == DEVICE_ENTRY_MACRO)
        return "Macro " + std::to_string(b.extra) + ", " + play_mode_text(b.value);
    for (const auto& f : kFunctions)
        if (f.type == b.type && (f.value < 0 || f.value == b.value)) return f.name;
    return "Unknown (type " + hex_byte(b.type) + ", value " + hex_byte(b.value) + ")";
}

std::string rate_text(uint8_t rate_code) {
    if (const profiles::ReportRate* rate = profiles::report_rate_for_code(rate_code))
        return std::to_string(rate->hz) + " Hz";
    return "code " + std::to_string(rate_code);
}

std::string firmware_text(int version) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "V%d.%2.2d", version / 100, version % 100);
    return buf;
}

std::string profile_text(const DeviceProfile& p) {
    std::ostringstream o;
    o << "Profile " << int(p.index) + 1 << (p.enabled ? " (in use)" : " (not in use)") << "\n"
      << "  Report rate      " << rate_text(p.rate_code) << "\n"
      << "  Power save       " << int(p.power_save) << " s\n"
      << "  Ambient light    " << int(p.ambient_light) << " s\n"
      << "  LED colour       " << colour_text(p.rgb) << " (choice " << int(p.colour_choice) << ")\n"
      << "  DPI levels      ";
    for (int l = 0; l < 4; ++l) o << " " << p.dpi[2 * l] << "x" << p.dpi[2 * l + 1];
    o << "\n"
      << "  Lift-off         " << int(p.lod) << "\n"
      << "  Angle snapping   " << (p.angle_snap ? "level " + std::to_string(p.angle_snap) : "off")
      << "\n"
      << "  Angle tuning     " << int(p.angle_tuning) << " degrees\n"
      << "  Acceleration     " << int(p.acceleration) << "\n"
      << "  Calibration      "
      << (p.calibration_on == DEVICE_CALIBRATION_ON
              ? "on " + hex_byte(p.calibration[0]) + " " + hex_byte(p.calibration[1]) + " " +
                    hex_byte(p.calibration[2])
              : std::string("off"))
      << "\n"
      << "  Surface          selection " << int(p.pad_selection) << "\n";
    for (int i = 0; i < DEVICE_PAD_COUNT; ++i) {
        const std::string name = utf8_from_utf16(p.pads[i].name, kPadNameUnits);
        if (!name.empty()) o << "    pad " << i + 1 << "  " << name << "\n";
    }
    o << "  Buttons\n";
    for (int i = 0; i < 7; ++i) {
        o << "    " << i + 1 << "  " << button_function_text(p.buttons[i]) << "\n";
        if (p.buttons[i].type != DEVICE_ENTRY_MACRO) continue;
        const DeviceMacroBlock& m = p.macro_blocks[i];
        for (uint16_t e = 0; e < macro_count(m); ++e)
            o << "         " << event_text(m.events[e]) << "\n";
    }
    return o.str();
}

std::string profile_json(const DeviceProfile& p) {
    using Json = nlohmann::ordered_json;
    Json doc;
    doc["profile"] = p.index + 1;
    doc["enabled"] = p.enabled != 0;
    doc["rate_code"] = p.rate_code;
    doc["power_save"] = p.power_save;
    doc["ambient_light"] = p.ambient_light;
    doc["rgb"] = colour_text(p.rgb);
    doc["colour_choice"] = p.colour_choice;
    doc["dpi"] = Json::array();
    for (int i = 0; i < 8; ++i) doc["dpi"].push_back(+p.dpi[i]);
    doc["lod"] = p.lod;
    doc["angle_snap"] = p.angle_snap;
    doc["angle_tuning"] = p.angle_tuning;
    doc["acceleration"] = p.acceleration;
    doc["calibration_on"] = p.calibration_on;
    doc["calibration"] = {p.calibration[0], p.calibration[1], p.calibration[2]};
    doc["pad_selection"] = p.pad_selection;
    doc["pads"] = Json::array();
    for (const DevicePad& pad : p.pads)
        doc["pads"].push_back({{"cal", {pad.cal[0], pad.cal[1], pad.cal[2]}},
                               {"name", utf8_from_utf16(pad.name, kPadNameUnits)}});
    doc["buttons"] = Json::array();
    for (int i = 0; i < 7; ++i) {
        const DeviceButton& b = p.buttons[i];
        Json button = {{"type", b.type},
                       {"value", b.value},
                       {"extra", b.extra},
                       {"function", button_function_text(b)}};
        if (b.type == DEVICE_ENTRY_MACRO) {
            button["events"] = Json::array();
            const DeviceMacroBlock& m = p.macro_blocks[i];
            for (uint16_t e = 0; e < macro_count(m); ++e)
                button["events"].push_back(event_text(m.events[e]));
        }
        doc["buttons"].push_back(button);
    }
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace kv::cli
