// Macro events as kestro-v names them, for profile documents and messages: a key ("A"), a
// mouse button ("Left Click") or a delay in milliseconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "profiles/macro_record.h"

namespace kv::cli {

enum class EventKind { key, mouse, delay };

struct EventText {
    EventKind kind;
    std::string name;  // the key or mouse button, trimmed; empty for a delay
    bool down = false;
    uint32_t delay_ms = 0;
};

// Reads a stored event. Returns nullopt, with the reason in `error`, for an event the
// conversion to the mouse cannot take: an unknown kind, action, key or mouse button, or a
// delay that is no number of seconds.
std::optional<EventText> read_event(const profiles::MacroEvent& event, std::string& error);

// Builds the stored event, as the program records it (key names and mouse names as in its
// tables). Returns false, with the reason in `error`, for an unknown key or mouse button.
bool write_event(const EventText& text, profiles::MacroEvent& event, std::string& error);

// "press A", "release Left Click", "delay 0.120 s".
std::string describe(const EventText& text);

}  // namespace kv::cli
