// The mouse event menu of the macro page: five buttons, each with Up, Down and Click, as
// command ids 2200..2214.
#pragma once

#include <QPoint>
#include <optional>

#include "macros/mouse_names.h"

namespace kv::ui {
class PopupMenu;
class Window;
}  // namespace kv::ui

namespace kv::macros {

inline constexpr int kFirstMouseEventCommand = 2200;
inline constexpr int kLastMouseEventCommand = 2214;

struct MouseEventChoice {
    enum Action { up = 0, down = 1, click = 2 };
    MouseName name;
    Action action;
};

// The choice a command id stands for; nullopt outside 2200..2214.
std::optional<MouseEventChoice> mouse_event_choice(int command);

// Opens the menu at `screen_point`, its texts in the current language; the choice comes back
// to `owner` as a command.
ui::PopupMenu* open_mouse_event_menu(ui::Window& owner, const QPoint& screen_point);

}  // namespace kv::macros
