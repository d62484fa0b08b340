// The pictures of the skin as tables: each entry names a file, its size and how it is drawn.
#pragma once

#include <QSize>
#include <functional>
#include <vector>

#include "canvas.h"
#include "languages.h"

namespace kv::skin {

struct Picture {
    QString name;
    int width = 0, height = 0;
    std::function<void(Canvas&)> draw;
    // Pictures with words that run longer in some languages take their width from the
    // language's table.
    texts::WidthOf width_of = nullptr;

    QSize size(Lang lang) const { return {width_of ? info(lang).widths.*width_of : width, height}; }
};

// Window-sized backgrounds (one per selected tab), the hover picture of the mouse and the outline.
std::vector<Picture> windowPictures();
// Controls of the main window and its pages: bars, boxes, sliders, profiles, macro page.
std::vector<Picture> pagePictures();
// The popup windows: confirmations, message box, key popup, play options, colour, pads,
// calibration.
std::vector<Picture> popupPictures();

}  // namespace kv::skin
