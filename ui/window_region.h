// The outline of a shaped window from its mask bitmap: every pixel that is not
// pure white (255,255,255) belongs to the window.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QRegion>
#include <optional>
#include <vector>

namespace kv::ui {

// One rectangle per run of non-white pixels in a row, rows from top to bottom.
std::vector<QRect> maskRows(const QImage& mask);

// The same rows straight from the bytes of an uncompressed 24- or 32-bit BMP file, without
// decoding a picture first (the start-up reads the main window's outline this way). Nothing
// when the file is another kind of BMP or its lengths do not add up.
std::optional<std::vector<QRect>> maskRowsOfBmp(QByteArrayView file);

// The rows of a mask file: the quick way for plain BMP files, any picture Qt reads otherwise.
// Empty when the file cannot be read.
std::vector<QRect> maskRowsOfFile(const QString& path);
// The same for a plain BMP file only, read from its bytes without the toolkit's picture readers
// (which must not be used before the application object exists); nothing for any other file.
std::optional<std::vector<QRect>> maskRowsOfPlainBmpFile(const QString& path);

// The region of those rectangles: rows with the same runs joined into bands, or (for other
// rectangles) built in batches so each step stays small.
QRegion regionFromRects(const std::vector<QRect>& rects);

// A rounded rectangle of `size` with corners of `corner` (width and height of the ellipse).
QRegion roundedRegion(const QSize& size, const QSize& corner);

}  // namespace kv::ui
