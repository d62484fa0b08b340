// The outline of a shaped window from its mask bitmap: every pixel that is not
// pure white (255,255,255) belongs to the window.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

namespace kv::ui {

// One rectangle per run of non-white pixels in a row, rows from top to bottom.
std::vector<QRect> maskRows(const QImage& mask);

// The region of those rectangles: rows with the same runs joined into bands, or (for other
// rectangles) built in batches so each step stays small.
QRegion regionFromRects(const std::vector<QRect>& rects);

// A rounded rectangle of `size` with corners of `corner` (width and height of the ellipse).
QRegion roundedRegion(const QSize& size, const QSize& corner);

}  // namespace kv::ui
