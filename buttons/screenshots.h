// Screenshots of the main control page's popups: the function menu of a button box, open over
// the page with its Game Function sub-menu, and the single-key popup with a key chosen. The
// pages add them, and their tabs, to the program's screenshots (add_screenshots).
#pragma once

#include <QString>
#include <functional>

#include "host/page_host.h"
#include "host/screenshots.h"

namespace kv::buttons {

// Writes function_menu.png and single_key.png, opening both as a user does (a click on
// button 5, then "Single Key"). The popup is cancelled.
void shoot_buttons_popups(const host::ShotRun& run);

}  // namespace kv::buttons
