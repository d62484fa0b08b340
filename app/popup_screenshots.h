// Screenshots of the pages' popups: the colour window, the pad window and the calibration
// window with a run under way, each over the control that opens it.
#pragma once

#include <QString>
#include <functional>

#include "host/app_context.h"

namespace kv::app {

class CPelkaMainWnd;

// Writes colour_window.png, pad_window.png and calibration_running.png into `folder`; `settle`
// lets the windows paint. The popups are taken down without answering.
void shoot_page_popups(host::AppContext& app, CPelkaMainWnd& main, const QString& folder,
                       const std::function<void()>& settle);

}  // namespace kv::app
