#include "platform/linux/x11_focus_watcher.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/linux/process_scan.h"

namespace kv::platform {

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

}  // namespace

X11FocusWatcher::~X11FocusWatcher() {
    if (connection_) xcb_disconnect(connection_);
}

uint32_t X11FocusWatcher::atom(const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : static_cast<uint32_t>(XCB_ATOM_NONE);
}

bool X11FocusWatcher::start(std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "no X display (DISPLAY is not set)";
        return false;
    }
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_)) {
        error = std::string("cannot open the X display ") + display;
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen_number && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) {
        error = std::string("the X display ") + display + " has no screen " +
                std::to_string(screen_number);
        return false;
    }
    root_ = screens.data->root;
    active_window_atom_ = atom("_NET_ACTIVE_WINDOW");
    pid_atom_ = atom("_NET_WM_PID");
    const uint32_t supported = atom("_NET_SUPPORTED");

    // Only a window manager that lists _NET_ACTIVE_WINDOW as supported keeps it up to date.
    bool names_active = false;
    if (active_window_atom_ != XCB_ATOM_NONE && supported != XCB_ATOM_NONE) {
        const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, root_, supported, XCB_ATOM_ATOM, 0, 4096),
            nullptr));
        if (reply && reply->format == 32) {
            const auto* atoms = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
            const int count = xcb_get_property_value_length(reply.get()) / 4;
            for (int i = 0; i < count; ++i) names_active |= atoms[i] == active_window_atom_;
        }
    }
    if (!names_active) {
        error = std::string("the window manager of ") + display + " does not name the active window";
        return false;
    }
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    return true;
}

int X11FocusWatcher::fd() const {
    return connection_ ? xcb_get_file_descriptor(connection_) : -1;
}

bool X11FocusWatcher::take_events(bool& alive) {
    bool changed = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            changed |= notify->window == root_ && notify->atom == active_window_atom_;
        }
        std::free(event);
    }
    alive = !xcb_connection_has_error(connection_);
    return changed;
}

std::optional<uint32_t> X11FocusWatcher::cardinal_property(uint32_t window, uint32_t property,
                                                           uint32_t type) {
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

std::optional<ProgramIdentity> X11FocusWatcher::focused() {
    const auto window = cardinal_property(root_, active_window_atom_, XCB_ATOM_WINDOW);
    if (!window || *window == XCB_WINDOW_NONE) return std::nullopt;
    // Both asked at once: one round trip.
    const auto pid_cookie = xcb_get_property(connection_, 0, *window, pid_atom_, XCB_ATOM_CARDINAL, 0, 1);
    const auto class_cookie =
        xcb_get_property(connection_, 0, *window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    const Reply<xcb_get_property_reply_t> pid(xcb_get_property_reply(connection_, pid_cookie, nullptr));
    const Reply<xcb_get_property_reply_t> wm_class(
        xcb_get_property_reply(connection_, class_cookie, nullptr));

    ProgramIdentity program;
    if (pid && pid->format == 32 && xcb_get_property_value_length(pid.get()) >= 4)
        program.executable =
            executable_of(static_cast<int>(*static_cast<const uint32_t*>(xcb_get_property_value(pid.get()))));
    if (wm_class && wm_class->format == 8) {
        // "instance\0class\0"
        const char* text = static_cast<const char*>(xcb_get_property_value(wm_class.get()));
        const std::string both(text, static_cast<size_t>(xcb_get_property_value_length(wm_class.get())));
        const size_t nul = both.find('\0');
        program.window_instance = both.substr(0, nul);
        if (nul != std::string::npos) {
            const std::string rest = both.substr(nul + 1);
            program.window_class = rest.substr(0, rest.find('\0'));
        }
    }
    return program;
}

}  // namespace kv::platform
