// Parsing and drawing of image attribute values.
#include "ui/image_spec.h"

#include <cmath>

#include "ui/skin_file_names.h"

namespace kv::ui {

// Reads an image attribute into an ImageSpec and draws a picture according to one. Text without an
// equals sign is a bare file name; anything else is a list of keys. Parsing stops at the first bad
// value and may leave the spec partly filled, so error has to be checked before the spec is used.
// Drawing cuts the source to the picture, then makes either one stretched draw or, when a corner
// is set, up to nine.
ImageSpecResult parseImageSpec(const QString& text) {
    ImageSpecResult result;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return result;
    if (!trimmed.contains('=')) {
        result.spec.file = trimmed;
        return result;
    }
    const auto pairs = parseAttributeList(trimmed);
    if (!pairs) {
        result.error = QString("malformed image text \"%1\"").arg(text);
        return result;
    }
    for (const auto& [key, value] : *pairs) {
        // Both keys fill the same field, so the later one wins when a text has both.
        if (key == "file" || key == "res") {
            result.spec.file = value.trimmed();
        } else if (key == "source" || key == "dest") {
            const auto edges = parseEdges(value);
            if (!edges) {
                result.error = QString("bad %1 rectangle \"%2\"").arg(key, value);
                return result;
            }
            (key == "source" ? result.spec.source : result.spec.dest) = edges->rect();
        } else if (key == "mask") {
            result.spec.mask = parseColour(value);
            if (!result.spec.mask) {
                result.error = QString("bad mask colour \"%1\"").arg(value);
                return result;
            }
        } else if (key == "corner") {
            const auto edges = parseEdges(value);
            if (!edges) {
                result.error = QString("bad corner \"%1\"").arg(value);
                return result;
            }
            result.spec.corner = *edges;
        } else if (key == "fade") {
            const auto fade = parseInt(value);
            if (!fade || *fade < 0 || *fade > 255) {
                result.error = QString("bad fade \"%1\"").arg(value);
                return result;
            }
            result.spec.fade = *fade;
        } else {
            result.error = QString("unknown image key \"%1\"").arg(key);
            return result;
        }
    }
    // Catches a list that parses well but names no picture, such as one with only a fade.
    if (result.spec.file.isEmpty())
        result.error = QString("image text without file: \"%1\"").arg(text);
    return result;
}

// Nine-patch: the corner borders keep their size, edges stretch one way, the middle both. The
// borders are `ratio` times as many pixels in the picture.
static void drawNinePatch(QPainter& painter, const QImage& picture, const QRect& src,
                          const QRect& dst, const Edges& c, qreal ratio) {
    const auto in_picture = [ratio](int border) { return qRound(border * ratio); };
    const int sx[4] = {src.left(), src.left() + in_picture(c.left),
                       src.right() + 1 - in_picture(c.right), src.right() + 1};
    const int sy[4] = {src.top(), src.top() + in_picture(c.top),
                       src.bottom() + 1 - in_picture(c.bottom), src.bottom() + 1};
    const int dx[4] = {dst.left(), dst.left() + c.left, dst.right() + 1 - c.right, dst.right() + 1};
    const int dy[4] = {dst.top(), dst.top() + c.top, dst.bottom() + 1 - c.bottom, dst.bottom() + 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect s(QPoint(sx[col], sy[row]), QPoint(sx[col + 1] - 1, sy[row + 1] - 1));
            const QRect d(QPoint(dx[col], dy[row]), QPoint(dx[col + 1] - 1, dy[row + 1] - 1));
            if (s.isValid() && d.isValid()) painter.drawImage(d, picture, s);
        }
    }
}

namespace {

QRect scaled(const QRect& r, qreal by) {
    return QRectF(r.x() * by, r.y() * by, r.width() * by, r.height() * by).toAlignedRect();
}

}  // namespace

void drawImage(QPainter& painter, const QImage& picture, const ImageSpec& spec,
               const QRect& target) {
    if (picture.isNull()) return;
    const qreal ratio = picture.devicePixelRatio();
    const QRect src =
        (spec.source ? scaled(*spec.source, ratio) : picture.rect()).intersected(picture.rect());
    if (src.isEmpty()) return;
    QRect dst = target;
    if (spec.dest) dst = spec.dest->translated(target.topLeft());
    const qreal opacity = painter.opacity();
    if (spec.fade != 255) painter.setOpacity(opacity * spec.fade / 255.0);
    if (spec.corner == Edges{}) {
        painter.drawImage(dst, picture, src);
    } else {
        drawNinePatch(painter, picture, src, dst, spec.corner, ratio);
    }
    painter.setOpacity(opacity);
}

int artScaleOf(const QPainter& painter) {
    const QTransform t = painter.deviceTransform();
    return artScaleFor(std::max(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22())));
}

}  // namespace kv::ui
