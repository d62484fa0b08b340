// The function menu of a button box: mouse and game functions in sub-menus, one entry per macro
// of the working set, then "Single Key", "Disable" and "Default". Choices reach the owner
// window as command ids (2010..2055), then 1999 when the menu closes.
#pragma once

#include <QFont>

#include "profiles/macro_record.h"

namespace kv::ui {
class PopupMenu;
class Window;
}  // namespace kv::ui

namespace kv::buttons {

inline constexpr int kFunctionMenuWidth = 240;
inline constexpr quint32 kFunctionMenuColour = 0xFF202020;

// Builds the menu in `language` with `font`; the caller opens it. It deletes itself once closed.
ui::PopupMenu* build_function_menu(ui::Window& owner, const profiles::MacroSet& macros,
                                   uint8_t language, const QFont& font);

}  // namespace kv::buttons
