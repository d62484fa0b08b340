/*
 * Converts macro events between the fixed-size text fields of a stored MacroEvent and the
 * EventText used on the command line. read_event goes from the record to EventText, write_event
 * goes back, and describe words an EventText for messages. Mouse names pass through
 * stored_mouse_name in both directions, while key names are looked up by key_named when writing
 * and by the profile code's own lookup when reading. Failures come back through the return value,
 * with the reason in `error`.
 */
#include "cli/macro_text.h"

#include <array>
#include <cctype>
#include <cstring>

#include "profiles/fixed_text.h"
#include "profiles/key_name_table.h"
#include "profiles/macro_blocks.h"
#include "texts/text_tables.h"

namespace kv::cli {

namespace {

using profiles::fixed_text;
using profiles::set_fixed_text;

// Strips spaces only, so a tab stays. Empty or all-space text gives an empty string. For "  A "
// first and last are both 2, so one character is kept.
std::string trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

bool same_loosely(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The stored name of a mouse button named by a person or by the mouse ("Middle Click" is the
// mouse's name for the wheel button).
std::optional<std::string_view> stored_mouse_name(std::string_view name) {
    const std::string wanted = trim(name);
    if (same_loosely(wanted, "Middle Click")) return texts::kMouseEventNames[2][0];
    // The view returned is the table's own text with any padding kept. write_event stores it as it
    // is, while read_event trims it for EventText.
    for (const auto& row : texts::kMouseEventNames)
        if (same_loosely(trim(row[0]), wanted)) return row[0];
    return std::nullopt;
}

// The first matching row wins. The pointer leads into the table, so callers must not free it, and
// it is nullptr when no key has the name.
const profiles::KeyRecord* key_named(std::string_view name) {
    const std::string wanted = trim(name);
    for (size_t i = 0; i < profiles::kKeyCount; ++i)
        if (same_loosely(trim(profiles::key_name(profiles::KeyNameTable[i])), wanted))
            return &profiles::KeyNameTable[i];
    return nullptr;
}

// "%d.%d%d%d" seconds, or any plain decimal number of seconds.
bool is_delay_text(std::string_view text) {
    const std::string t = trim(text);
    // One digit is required and one dot allowed: "0.120", "5" and ".5" pass, while "", ".", "-1"
    // and "1.2.3" fail.
    bool digits = false, dot = false;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
        } else if (c == '.' && !dot) {
            dot = true;
        } else {
            return false;
        }
    }
    return digits;
}

}  // namespace

std::optional<EventText> read_event(const profiles::MacroEvent& event, std::string& error) {
    const std::string_view kind = fixed_text(event.kind);
    const std::string_view text = fixed_text(event.text);
    const std::string_view action = fixed_text(event.action);
    // Delays are settled before the action is looked at, because write_event leaves a delay's
    // action empty and the check below would refuse it.
    if (kind == "t") {
        if (!is_delay_text(text)) {
            error = "delay \"" + std::string(text) + "\" is no number of seconds";
            return std::nullopt;
        }
        return EventText{EventKind::delay, "", false, profiles::delay_ms(text)};
    }
    if (kind != "k" && kind != "m") {
        error = "unknown event kind \"" + std::string(kind) + "\" (k, m or t)";
        return std::nullopt;
    }
    if (action != "down" && action != "up") {
        error = "unknown action \"" + std::string(action) + "\" (down or up)";
        return std::nullopt;
    }
    EventText out{kind == "k" ? EventKind::key : EventKind::mouse, trim(text), action == "down"};
    if (out.kind == EventKind::key) {
        if (!profiles::find_key_by_name(text)) {
            error = "unknown key \"" + out.name + "\"";
            return std::nullopt;
        }
    } else {
        const auto stored = stored_mouse_name(text);
        if (!stored) {
            error = "unknown mouse button \"" + out.name + "\"";
            return std::nullopt;
        }
        // Takes the table's spelling, so an event stored as "Middle Click" comes out under the
        // wheel button's table name.
        out.name = trim(*stored);
    }
    return out;
}

bool write_event(const EventText& text, profiles::MacroEvent& event, std::string& error) {
    // Clears the event so that a delay's action and the unused bytes are zero. After a failure the
    // caller's event is therefore blank, not as it was before.
    std::memset(&event, 0, sizeof event);
    switch (text.kind) {
        case EventKind::delay:
            set_fixed_text(event.kind, "t");
            set_fixed_text(event.text, profiles::delay_text(text.delay_ms));
            return true;
        case EventKind::key: {
            const profiles::KeyRecord* key = key_named(text.name);
            if (!key) {
                error = "unknown key \"" + text.name + "\"";
                return false;
            }
            set_fixed_text(event.kind, "k");
            set_fixed_text(event.text, profiles::key_name(*key));
            break;
        }
        case EventKind::mouse: {
            const auto stored = stored_mouse_name(text.name);
            if (!stored) {
                error = "unknown mouse button \"" + text.name + "\" (Left Click, Right Click, " +
                        "Scroll Wheel Click, Browser Forward, Browser Backward, Scroll Wheel " +
                        "Up, Scroll Wheel Down)";
                return false;
            }
            set_fixed_text(event.kind, "m");
            set_fixed_text(event.text, *stored);
            break;
        }
    }
    set_fixed_text(event.action, text.down ? "down" : "up");
    return true;
}

std::string describe(const EventText& text) {
    if (text.kind == EventKind::delay) return "delay " + profiles::delay_text(text.delay_ms) + " s";
    return (text.down ? "press " : "release ") + text.name;
}

}  // namespace kv::cli
