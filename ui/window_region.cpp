// Window regions from mask bitmaps and rounded corners.
#include "ui/window_region.h"

#include <QFile>
#include <QPainterPath>
#include <cstdint>

#include "ui/bmp_file.h"

namespace kv::ui {

std::vector<QRect> maskRows(const QImage& mask) {
    std::vector<QRect> rects;
    if (mask.isNull()) return rects;
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            while (x < width && (row[x] & 0xFFFFFF) == 0xFFFFFF) ++x;
            const int start = x;
            while (x < width && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    return rects;
}

std::optional<std::vector<QRect>> maskRowsOfBmp(QByteArrayView file) {
    const std::optional<BmpLayout> layout = plainBmpLayout(file);
    if (!layout) return std::nullopt;
    std::vector<QRect> rects;
    for (int y = 0; y < layout->height; ++y) {
        const uint8_t* row = layout->row(file, y);
        const auto white = [&](int x) {
            const uint8_t* p = row + x * layout->bytesPerPixel;
            return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
        };
        int x = 0;
        while (x < layout->width) {
            while (x < layout->width && white(x)) ++x;
            const int start = x;
            while (x < layout->width && !white(x)) ++x;
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    return rects;
}

std::optional<std::vector<QRect>> maskRowsOfPlainBmpFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const uchar* bytes = file.map(0, file.size());
    if (!bytes) return std::nullopt;
    return maskRowsOfBmp(QByteArrayView(bytes, file.size()));
}

std::vector<QRect> maskRowsOfFile(const QString& path) {
    if (auto rows = maskRowsOfPlainBmpFile(path)) return std::move(*rows);
    return maskRows(QImage(path));
}

namespace {

// Rows of one-pixel-high runs, top to bottom, become bands: a row with the same runs as the
// row right above it makes that row's rectangles taller. A window outline has few distinct
// rows, so its region is a few hundred rectangles given to Qt at once instead of a union of
// every row. Empty when `rows` are not such rows.
std::vector<QRect> bandsOfRows(const std::vector<QRect>& rows) {
    std::vector<QRect> bands;
    size_t band = 0;  // where the last row's rectangles start in `bands`
    for (size_t row = 0; row < rows.size();) {
        const int y = rows[row].top();
        size_t end = row;
        while (end < rows.size() && rows[end].top() == y) {
            if (rows[end].height() != 1 ||
                (end > row && rows[end].left() <= rows[end - 1].right() + 1))
                return {};
            ++end;
        }
        if (!bands.empty() && y <= bands.back().bottom()) return {};
        bool same =
            !bands.empty() && bands.back().bottom() == y - 1 && bands.size() - band == end - row;
        for (size_t k = 0; same && k < end - row; ++k)
            same = bands[band + k].left() == rows[row + k].left() &&
                   bands[band + k].right() == rows[row + k].right();
        if (same) {
            for (size_t k = band; k < bands.size(); ++k) bands[k].setBottom(y);
        } else {
            band = bands.size();
            bands.insert(bands.end(), rows.begin() + long(row), rows.begin() + long(end));
        }
        row = end;
    }
    return bands;
}

}  // namespace

QRegion regionFromRects(const std::vector<QRect>& rects) {
    if (const std::vector<QRect> bands = bandsOfRows(rects); !bands.empty()) {
        QRegion shape;
        shape.setRects(bands.data(), int(bands.size()));
        return shape;
    }
    constexpr size_t kBatch = 2000;
    QRegion result;
    for (size_t first = 0; first < rects.size(); first += kBatch) {
        const size_t count = std::min(kBatch, rects.size() - first);
        QRegion batch;
        batch.setRects(rects.data() + first, int(count));
        result += batch;
    }
    return result;
}

QRegion roundedRegion(const QSize& size, const QSize& corner) {
    QPainterPath path;
    path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), corner.width() / 2.0,
                        corner.height() / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}

}  // namespace kv::ui
