// Screenshots of the main control page's popups: the function menu of a button box, open over
// the page with its Game Function sub-menu, and the single-key popup with a key chosen. The
// pages add them, and their tabs, to the program's screenshots (add_screenshots).
#pragma once

#include <QString>
#include <functional>

#include "host/page_host.h"

namespace kv::buttons {

// Writes function_menu.png and single_key.png into `folder`, opening both as a user does (a
// click on button 5, then "Single Key"); `settle` lets the windows paint. The popup is cancelled.
void shoot_buttons_popups(host::PageHost& host, const QString& folder,
                          const std::function<void()>& settle);

}  // namespace kv::buttons
