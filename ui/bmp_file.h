// Plain Windows bitmaps: uncompressed, 24 or 32 bits a pixel. The skins keep their large
// pictures (page backgrounds, the window outline) in this form; reading their bytes directly
// costs a small part of what the general picture reader spends on them.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>

namespace kv::ui {

// Where the pixels of a plain BMP lie in its file.
struct BmpLayout {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 0;  // 3 or 4: blue, green, red (and a byte unused)
    bool topDown = false;   // rows stored from the top (a negative height in the header)
    qsizetype stride = 0;   // bytes a stored row takes, padded to 4
    qsizetype pixelsAt = 0;

    // The stored bytes of row `y`, counted from the top of the picture.
    const uint8_t* row(QByteArrayView file, int y) const;
};

// The layout of `file`, when it is a plain BMP whose rows the file holds in full; nothing for
// any other file (compressed, paletted, other depths, lengths that do not add up).
std::optional<BmpLayout> plainBmpLayout(QByteArrayView file);

// The picture of a plain BMP file, opaque (RGB32); a null picture for any other file. With
// `part`, only that rectangle of it (as far as it lies on the picture).
QImage imageOfPlainBmp(QByteArrayView file, const std::optional<QRect>& part = std::nullopt);

// The picture in the file at `path`: plain BMPs straight from their bytes, every other kind
// through the toolkit's readers. A null picture when the file cannot be read.
QImage readPicture(const QString& path);

// Only `part` of the picture at `path`, when it is a plain BMP (whose rows can be read where
// they lie); a null picture for any other file, or a part off the picture.
QImage readPlainBmpPart(const QString& path, const QRect& part);

}  // namespace kv::ui
