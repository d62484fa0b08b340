#include "profiles/macro_blocks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "profiles/fixed_text.h"
#include "profiles/key_name_table.h"

namespace kv::profiles {

namespace {

struct MousePattern {
    // A text without the padding blanks, such as "Left Click", does not contain the first pattern
    // and makes no event.
    std::string_view text;  // found anywhere in the event text; trailing blanks count
    uint8_t kind;
    uint16_t code;  // write form
};

// Tried in this order; the first pattern found in the text wins.
// clang-format off
constexpr std::array<MousePattern, 8> kMousePatterns = {{
    {"Left Click     ",    DEVICE_EVENT_MOUSE, DEVICE_MOUSE_LEFT},
    {"Right Click    ",    DEVICE_EVENT_MOUSE, DEVICE_MOUSE_RIGHT},
    {"Middle Click   ",    DEVICE_EVENT_MOUSE, DEVICE_MOUSE_MIDDLE},
    {"Scroll Wheel Click", DEVICE_EVENT_MOUSE, DEVICE_MOUSE_MIDDLE},
    {"Browser Forward",    DEVICE_EVENT_MOUSE, DEVICE_WRITE_FORWARD},
    {"Browser Backward",   DEVICE_EVENT_MOUSE, DEVICE_WRITE_BACK},
    {"Scroll Wheel Up",    DEVICE_EVENT_WHEEL, DEVICE_WHEEL_UP},
    {"Scroll Wheel Down",  DEVICE_EVENT_WHEEL, DEVICE_WHEEL_DOWN},
}};

// Names of read-form mouse codes.
constexpr std::array<std::pair<uint16_t, std::string_view>, 5> kMouseNames = {{
    {DEVICE_MOUSE_LEFT,    "Left Click     "},
    {DEVICE_MOUSE_RIGHT,   "Right Click    "},
    {DEVICE_MOUSE_MIDDLE,  "Middle Click   "},
    {DEVICE_MOUSE_BACK,    "Browser Backward"},
    {DEVICE_MOUSE_FORWARD, "Browser Forward"},
}};
// clang-format on

constexpr std::string_view kUnknown = "unknown";

// Joins the first three stored bytes, highest first, and ignores the fourth: bytes 00 01 F4 give
// 0x0001F4, 500 ms. Applying it to its own result would scramble the value.
uint32_t read_form_delay(uint32_t stored) {
    uint8_t b[4];
    std::memcpy(b, &stored, 4);
    return uint32_t{b[0]} << 16 | uint32_t{b[1]} << 8 | b[2];
}

// Only back and forward have different codes in the two forms; other codes pass through.
uint16_t write_form_mouse_code(uint16_t code) {
    if (code == DEVICE_MOUSE_BACK) return DEVICE_WRITE_BACK;
    if (code == DEVICE_MOUSE_FORWARD) return DEVICE_WRITE_FORWARD;
    return code;
}

// A known name contains one of the kMousePatterns texts, so device_event can turn it back into a
// code. "unknown" contains none, and such an event is dropped on the way back.
std::string_view mouse_name(uint8_t kind, uint16_t code) {
    if (kind == DEVICE_EVENT_WHEEL) {
        if (code == DEVICE_WHEEL_UP) return "Scroll Wheel Up";
        if (code == DEVICE_WHEEL_DOWN) return "Scroll Wheel Down";
        return kUnknown;
    }
    for (const auto& [c, name] : kMouseNames)
        if (c == code) return name;
    return kUnknown;
}

// The device event of a text event; false when it makes none.
bool device_event(const MacroEvent& event, DeviceMacroEvent& out) {
    const std::string_view kind = fixed_text(event.kind);
    const std::string_view text = fixed_text(event.text);
    if (kind == "k") {
        const KeyRecord* key = find_key_by_name(text);
        out.kind = DEVICE_EVENT_KEY;
        out.code = key ? key->usage & 0xFF : 0;
    } else if (kind == "m") {
        const auto it = std::find_if(
            kMousePatterns.begin(), kMousePatterns.end(),
            [text](const MousePattern& p) { return text.find(p.text) != std::string_view::npos; });
        if (it == kMousePatterns.end()) return false;
        out.kind = it->kind;
        out.code = it->code;
    } else {
        return false;
    }
    out.action = fixed_text(event.action) == "up" ? DEVICE_WRITE_RELEASE : DEVICE_WRITE_PRESS;
    return true;
}

bool append_event(MacroRecord& macro, std::string_view kind, std::string_view text,
                  std::string_view action) {
    const int n = valid_event_count(macro);
    if (n >= kMaxEvents) return false;
    MacroEvent& e = macro.events[n];
    std::memset(&e, 0, sizeof e);
    set_fixed_text(e.kind, kind);
    set_fixed_text(e.text, text);
    set_fixed_text(e.action, action);
    macro.event_count = n + 1;
    return true;
}

}  // namespace

// Works on integers alone, so the decimal point does not depend on the locale: 1050 gives 1, 0, 5,
// 0 and so "1.050".
std::string delay_text(uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%u%u%u", ms / 1000, ms % 1000 / 100, ms % 100 / 10,
                  ms % 10);
    return text;
}

// " +1.2345" gives 1000 + 200 + 30 + 4 = 1234, and ".5" gives 500. A minus sign is not accepted,
// so "-1" gives 0.
uint32_t delay_ms(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && text[i] == '+') ++i;
    uint64_t ms = 0;
    // Capping after each digit keeps the 64-bit value from wrapping on long input, and leaves room
    // for the multiplication by 1000.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        ms = std::min<uint64_t>(ms * 10 + static_cast<uint64_t>(text[i] - '0'), UINT32_MAX);
    ms *= 1000;
    if (i < text.size() && text[i] == '.') {
        // Worth of the next decimal in ms: 100, 10, 1, then 0, which ends the loop after three
        // digits.
        uint64_t scale = 100;
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && scale;
             ++i, scale /= 10)
            ms += static_cast<uint64_t>(text[i] - '0') * scale;
    }
    return static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX));
}

void block_from_macro(const MacroRecord& macro, DeviceMacroBlock& block) {
    std::memset(&block, 0, sizeof block);
    const int n = valid_event_count(macro);
    int count = 0;
    for (int i = 0; i < n && count < DEVICE_MACRO_MAX_EVENTS; ++i) {
        DeviceMacroEvent event{};
        if (!device_event(macro.events[i], event)) continue;
        if (i + 1 < n && fixed_text(macro.events[i + 1].kind) == "t")
            event.delay = delay_ms(fixed_text(macro.events[i + 1].text));
        block.events[count++] = event;
    }
    block.event_count = static_cast<uint16_t>(count);
}

void macro_from_block(const DeviceMacroBlock& block, MacroRecord& macro) {
    const int n = std::min<int>(block.event_count, DEVICE_MACRO_MAX_EVENTS);
    for (int i = 0; i < n; ++i) {
        const DeviceMacroEvent event = block.events[i];
        std::string_view kind;
        std::string_view text;
        if (event.kind == DEVICE_EVENT_KEY) {
            const KeyRecord* key = find_key_by_usage(event.code >> 8);
            kind = "k";
            text = key ? key_name(*key) : kUnknown;
        } else if (event.kind == DEVICE_EVENT_MOUSE || event.kind == DEVICE_EVENT_WHEEL) {
            kind = "m";
            text = mouse_name(event.kind, event.code);
        } else {
            return;
        }
        const std::string_view action = event.action == DEVICE_READ_PRESS     ? "down"
                                        : event.action == DEVICE_READ_RELEASE ? "up"
                                                                              : kUnknown;
        if (!append_event(macro, kind, text, action)) return;
        if (const uint32_t delay = read_form_delay(event.delay); delay != 0)
            if (!append_event(macro, "t", delay_text(delay), "")) return;
    }
}

// Must run once per block: a second pass would shift key codes down to 0 and reorder the delay
// bytes again.
void rewrite_block(DeviceMacroBlock& block) {
    const int n = std::min<int>(block.event_count, DEVICE_MACRO_MAX_EVENTS);
    for (int i = 0; i < n; ++i) {
        DeviceMacroEvent& event = block.events[i];
        if (event.kind == DEVICE_EVENT_KEY) event.code = event.code >> 8;
        if (event.kind == DEVICE_EVENT_MOUSE) event.code = write_form_mouse_code(event.code);
        // One chain, so an action that has just been converted is not tested again as a read-form
        // value.
        if (event.action == DEVICE_READ_PRESS) {
            event.action = DEVICE_WRITE_PRESS;
        } else if (event.action == DEVICE_READ_RELEASE) {
            event.action = DEVICE_WRITE_RELEASE;
        }
        event.delay = read_form_delay(event.delay);
    }
}

}  // namespace kv::profiles
