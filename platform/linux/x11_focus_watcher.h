// The window in front on X11: the window manager names it in the root window's
// _NET_ACTIVE_WINDOW, and says when that changes with a PropertyNotify, so nothing is polled.
// Of the window only its pid (_NET_WM_PID, to find its executable) and WM_CLASS are read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/program_identity.h"

struct xcb_connection_t;

namespace kv::platform {

class X11FocusWatcher {
  public:
    X11FocusWatcher() = default;
    ~X11FocusWatcher();
    X11FocusWatcher(const X11FocusWatcher&) = delete;
    X11FocusWatcher& operator=(const X11FocusWatcher&) = delete;

    // Connects to $DISPLAY and listens to the root window. False, saying why in `error`, when
    // there is no display or its window manager does not name the active window.
    bool start(std::string& error);
    // Readable when the server has sent something.
    int fd() const;
    // Reads what the server sent; true when the active window changed. False in `alive` when
    // the connection to the display is lost.
    bool take_events(bool& alive);
    // The program whose window is active; nothing when no window is.
    std::optional<ProgramIdentity> focused();

  private:
    uint32_t atom(const char* name);
    std::optional<uint32_t> cardinal_property(uint32_t window, uint32_t property, uint32_t type);

    xcb_connection_t* connection_ = nullptr;
    uint32_t root_ = 0;
    uint32_t active_window_atom_ = 0;
    uint32_t pid_atom_ = 0;
};

}  // namespace kv::platform
