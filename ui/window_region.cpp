// Window regions from mask bitmaps and rounded corners.
#include "ui/window_region.h"

#include <QFile>
#include <QPainterPath>
#include <cstdint>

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

namespace {

uint32_t little_endian(QByteArrayView bytes, qsizetype at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

}  // namespace

std::optional<std::vector<QRect>> maskRowsOfBmp(QByteArrayView file) {
    // File header (14 bytes), then an information header of at least 40 bytes.
    constexpr qsizetype kFileHeader = 14, kInfoHeader = 40;
    constexpr int kLargestSide = 1 << 15;
    if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M')
        return std::nullopt;
    const uint32_t pixels_at = little_endian(file, 10, 4);
    const uint32_t info_size = little_endian(file, 14, 4);
    const auto width = int32_t(little_endian(file, 18, 4));
    const auto signed_height = int32_t(little_endian(file, 22, 4));
    const uint32_t planes = little_endian(file, 26, 2);
    const uint32_t bits = little_endian(file, 28, 2);
    const uint32_t compression = little_endian(file, 30, 4);
    if (info_size < kInfoHeader || planes != 1 || (bits != 24 && bits != 32) || compression != 0)
        return std::nullopt;
    if (width <= 0 || width > kLargestSide || signed_height == 0 || signed_height < -kLargestSide ||
        signed_height > kLargestSide)
        return std::nullopt;
    const int height = signed_height < 0 ? -signed_height : signed_height;
    const qsizetype pixel_size = bits / 8;
    const qsizetype stride = (qsizetype(width) * bits + 31) / 32 * 4;  // rows pad to 4 bytes
    if (pixels_at < kFileHeader + info_size || qsizetype(pixels_at) > file.size() ||
        (file.size() - pixels_at) / stride < height)
        return std::nullopt;

    std::vector<QRect> rects;
    for (int y = 0; y < height; ++y) {
        // Rows are stored from the bottom up unless the height is negative.
        const int stored = signed_height > 0 ? height - 1 - y : y;
        const auto* row =
            reinterpret_cast<const uint8_t*>(file.data()) + pixels_at + qsizetype(stored) * stride;
        const auto white = [&](int x) {
            const uint8_t* p = row + x * pixel_size;
            return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF;
        };
        int x = 0;
        while (x < width) {
            while (x < width && white(x)) ++x;
            const int start = x;
            while (x < width && !white(x)) ++x;
            if (x > start) rects.emplace_back(start, y, x - start, 1);
        }
    }
    return rects;
}

std::vector<QRect> maskRowsOfFile(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        if (const uchar* bytes = file.map(0, file.size())) {
            const QByteArrayView view(bytes, file.size());
            if (auto rows = maskRowsOfBmp(view)) return std::move(*rows);
        }
    }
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
