// Plain Windows bitmaps read from their bytes.
#include "ui/bmp_file.h"

#include <sys/mman.h>

#include <QFile>
#include <cstdint>

namespace kv::ui {

namespace {

uint32_t little_endian(QByteArrayView bytes, qsizetype at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | uint8_t(bytes[at + i]);
    return value;
}

// Asks the system to back `size` bytes of fresh memory at once, instead of a page at a time as
// they are first written: a page background is a few megabytes, and taking its pages one by
// one costs more than decoding it. Only a hint: where it is not known, nothing happens.
void back_memory_at_once(uchar* bytes, qsizetype size) {
#ifdef MADV_POPULATE_WRITE
    constexpr uintptr_t kPage = 4096;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(bytes) + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(bytes) + uintptr_t(size)) & ~(kPage - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)bytes;
    (void)size;
#endif
}

}  // namespace

const uint8_t* BmpLayout::row(QByteArrayView file, int y) const {
    const int stored = topDown ? y : height - 1 - y;
    return reinterpret_cast<const uint8_t*>(file.data()) + pixelsAt + qsizetype(stored) * stride;
}

std::optional<BmpLayout> plainBmpLayout(QByteArrayView file) {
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
    BmpLayout layout;
    layout.width = width;
    layout.height = signed_height < 0 ? -signed_height : signed_height;
    layout.topDown = signed_height < 0;
    layout.bytesPerPixel = int(bits / 8);
    layout.stride = (qsizetype(width) * bits + 31) / 32 * 4;
    layout.pixelsAt = pixels_at;
    if (pixels_at < kFileHeader + info_size || qsizetype(pixels_at) > file.size() ||
        (file.size() - layout.pixelsAt) / layout.stride < layout.height)
        return std::nullopt;
    return layout;
}

QImage imageOfPlainBmp(QByteArrayView file, const std::optional<QRect>& part) {
    const std::optional<BmpLayout> layout = plainBmpLayout(file);
    if (!layout) return {};
    const QRect whole(0, 0, layout->width, layout->height);
    const QRect area = part ? part->intersected(whole) : whole;
    if (area.isEmpty()) return {};
    QImage picture(area.size(), QImage::Format_RGB32);
    if (picture.isNull()) return {};  // no memory for it
    back_memory_at_once(picture.bits(), picture.sizeInBytes());
    for (int y = 0; y < area.height(); ++y) {
        const uint8_t* from =
            layout->row(file, area.top() + y) + qsizetype(area.left()) * layout->bytesPerPixel;
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < area.width(); ++x, from += layout->bytesPerPixel)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return picture;
}

namespace {

// The picture decoded from the bytes of the file at `path` by `decode`; null when the file
// cannot be mapped.
template <typename Decode>
QImage decodeMapped(const QString& path, Decode decode) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const uchar* bytes = file.map(0, file.size());
    return bytes ? decode(QByteArrayView(bytes, file.size())) : QImage();
}

}  // namespace

QImage readPicture(const QString& path) {
    QImage picture =
        decodeMapped(path, [](QByteArrayView bytes) { return imageOfPlainBmp(bytes); });
    return picture.isNull() ? QImage(path) : picture;
}

QImage readPlainBmpPart(const QString& path, const QRect& part) {
    return decodeMapped(path, [&](QByteArrayView bytes) { return imageOfPlainBmp(bytes, part); });
}

}  // namespace kv::ui
