// The version bar at the bottom of the main window: the program's and the
// mouse's versions in the current language, and the three support links.
#pragma once

#include <QString>

#include "host/app_context.h"

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

// At window set-up: fills both labels (with their attributes) and disables `techsupportbtn`.
void set_up_version_bar(ui::PaintManager& main, host::AppContext& app);
// After a profile is shown or the language changed: fills both labels again; the firmware
// label once the mouse has answered (a device job).
void refresh_version_bar(ui::PaintManager& main, host::AppContext& app);
// On "click" of `main_web_link_btn`, `main_qv_link_btn` or `main_fw_link_btn`: opens that page
// of the current language. False for any other sender.
bool open_support_link(const QString& sender_name, host::AppContext& app);

}  // namespace kv::app
