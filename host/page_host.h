// What a page may ask of the main window.
#pragma once

#include <QPoint>
#include <QString>

#include "host/app_context.h"
#include "host/main_state.h"

namespace kv::ui {
class Control;
class PaintManager;
class Window;
}  // namespace kv::ui

namespace kv::host {

class PageHost {
  public:
    // Confirmations of the main window (Enter answers the question, Escape cancels).
    enum class Confirmation { exit = 2, not_detected = 3, save = 4, reset = 5 };
    // Small notices: 0 no room for another macro, 1 repeat count outside 1..99.
    enum class MessageBox { macro_limit = 0, repeat_count = 1 };

    virtual ~PageHost() = default;

    virtual AppContext& app() = 0;
    virtual MainState& state() = 0;
    // The main window's controls by name; popups are owned by its window.
    virtual ui::PaintManager& controls() = 0;
    virtual ui::Window& window() = 0;
    // True when the named control is shown and holds client point `p` of the main window.
    virtual bool control_contains(const QString& name, const QPoint& p) = 0;

    // Opens a confirmation owned by `owner`; false when its guard keeps it closed.
    virtual bool confirm(Confirmation kind, ui::Control* owner, const QPoint& point) = 0;
    // Opens a small notice owned by `owner`.
    virtual void message_box(MessageBox kind, ui::Control* owner) = 0;

    // Window timers of the main window; ticks reach the page that routes the id.
    virtual void start_timer(int id, int interval_ms) = 0;
    virtual void stop_timer(int id) = 0;

    // Shows profile `index` on every page.
    virtual void show_profile(int index) = 0;
    // Redraws the profile pictures of every profile (after a colour change or a reset).
    virtual void refresh_profile_pictures() = 0;

    // The play options of macro `macro_number` for the button being assigned; the answer
    // comes back as "macro_playoption_ok" / "macro_playoption_cancel".
    virtual void open_play_options(ui::Control* owner, int macro_number) = 0;

    // Device work: pages never call the library themselves.
    DeviceAccess& device() { return app().device_access; }
};

}  // namespace kv::host
