// The mouse button names of macro events: the English name stored in the event, the name
// shown in the current language, and which raw input button each stands for.
#pragma once

#include <optional>
#include <string_view>

namespace kv::macros {

// In the order of the texts' mouse-event names.
enum class MouseName {
    left = 0,
    right,
    middle,
    forward,
    backward,
    wheel_up,
    wheel_down,
};

// The stored (English, 18 characters) name.
std::string_view mouse_name(MouseName name);
// The name of a raw input button (RawInput::Button); nullopt for other buttons.
std::optional<MouseName> mouse_name_of_button(int button);
// A stored name as shown in the current language: a name matching, ignoring case, the
// English, traditional or simplified Chinese text of a mouse name is shown in the current
// language; any other text is shown as it is.
std::string_view shown_mouse_name(std::string_view stored);

}  // namespace kv::macros
