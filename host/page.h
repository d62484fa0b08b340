// A page of the main window (or a set of controls with their popups): what the
// main window routes to it. Each page says once which controls, popup answers,
// menu commands and timers are its own; the main window keeps one table of them.
#pragma once

#include <QPoint>
#include <QStringList>
#include <utility>
#include <vector>

#include "host/raw_input.h"
#include "host/screenshots.h"
#include "profiles/profile_store.h"
#include "ui/notification.h"
#include "ui/window.h"

namespace kv::host {

struct PageRoutes {
    // Notifications ("click", "selectchanged", "itemclick", "edit_return", "valuechanged")
    // whose sender carries one of these names.
    QStringList controls;
    // Popup answers by their type text (compared ignoring case) and the popup bit each clears
    // after the page has taken it (0: none).
    std::vector<std::pair<QString, uint32_t>> answers;
    // Menu commands, inclusive ranges.
    std::vector<std::pair<int, int>> commands;
    std::vector<int> timers;
    // Raw keyboard and mouse input while macro recording runs.
    bool raw_input = false;
};

class Page {
  public:
    virtual ~Page() = default;

    virtual PageRoutes routes() const = 0;
    // Once, after the main window's layout is built: the page's own control set-up.
    virtual void set_up() {}

    virtual void notify(const ui::Notification&) {}
    virtual void answer(const ui::Notification&) {}
    virtual void command(int /*id*/) {}
    virtual void timer(int /*id*/) {}
    virtual void raw_input(const RawInput&) {}
    // Mouse input of the main window before anything else sees it; true swallows it.
    virtual bool filter_input(const ui::Message&) { return false; }

    // Profile `index` is shown: the page shows its settings.
    virtual void show_profile(int /*index*/) {}
    // The language changed and the profile has been shown again.
    virtual void language_switched() {}
    // The unsaved edits of profile `index` were dropped: the store holds the profile as last
    // read or saved again, `dropped` is the record as the user had edited it. A page whose
    // edits went to the mouse at once gives the mouse the profile's values again.
    virtual void edits_discarded(int /*index*/, const profiles::ProfileRecord& /*dropped*/) {}

    // The page's tab and the popups it opens, for `--screenshot`.
    virtual void add_screenshots(Screenshots&) {}

    // The play options of a macro for the button being assigned (PageHost::open_play_options):
    // the page that offers them opens them and returns true.
    virtual bool open_play_options(ui::Control* /*owner*/, int /*macro_number*/) { return false; }
};

}  // namespace kv::host
