// Window regions from mask bitmaps and rounded corners.
#include "ui/window_region.h"

#include <QPainterPath>

namespace kv::ui {

std::vector<QRect> maskRows(const QImage& mask) {
    std::vector<QRect> rects;
    if (mask.isNull()) return rects;
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (row[x] & 0xFFFFFF) == 0xFFFFFF) ++x;
            const int start = x;
            while (x < image.width() && (row[x] & 0xFFFFFF) != 0xFFFFFF) ++x;
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    return rects;
}

QRegion regionFromRects(const std::vector<QRect>& rects) {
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
