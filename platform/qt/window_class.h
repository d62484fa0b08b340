// The class a top-level window carries on the X server (WM_CLASS), by which window managers
// and other programs find it. Qt gives every window of a process the same class; the program's
// windows each have their own ("MSUIMainFrame", "PopupWnd", "KeysPopupWnd", ...).
#pragma once

#include <QString>

class QWidget;

namespace kv::platform {

// Sets the class part of the window's WM_CLASS (the instance part stays the program's name).
// Call before the window is shown; without an X server it does nothing.
void set_window_class(QWidget& window, const QString& class_name);

}  // namespace kv::platform
