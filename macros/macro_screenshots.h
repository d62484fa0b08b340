// Screenshots of the macro manager: the page with a recorded macro, its name being edited, the
// mouse event menu and the play options window. The working set is put back as it was; nothing is
// written.
#pragma once

#include "host/page_host.h"
#include "host/screenshots.h"

namespace kv::macros {

// Writes macro_recorded.png, macro_rename.png (its name open for editing),
// macro_mouse_event_menu.png and macro_play_options.png.
void shoot_macro_page(const host::ShotRun& run);

}  // namespace kv::macros
