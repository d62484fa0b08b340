// Screenshots of the macro manager: the page with a recorded macro, the mouse event menu and
// the play options window. The working set is put back as it was; nothing is written.
#pragma once

#include <QString>
#include <functional>

#include "host/page_host.h"

namespace kv::macros {

// Writes macro_recorded.png, macro_mouse_event_menu.png and macro_play_options.png into
// `folder`; `settle` lets the windows paint.
void shoot_macro_page(host::PageHost& host, const QString& folder,
                      const std::function<void()>& settle);

}  // namespace kv::macros
