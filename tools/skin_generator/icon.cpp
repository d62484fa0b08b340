#include "icon.h"

#include <QPainterPath>

#include "canvas.h"

namespace kv::skin {

// The program's icon for the desktop: the mouse from above on the skin's dark tile, its wheel
// lit in the accent colour, with the V of the logo below the buttons.
QImage drawIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    roundedBox(p, QRectF(8, 8, 240, 240), colour::window, colour::line, 44);

    QPainterPath body;
    body.addRoundedRect(QRectF(72, 30, 112, 196), 54, 58);
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x48), 4));
    p.setBrush(QColor(0x24, 0x27, 0x2e));
    p.drawPath(body);
    p.setPen(QPen(QColor(0x3a, 0x3f, 0x48), 3));
    p.drawLine(QPointF(128, 32), QPointF(128, 104));
    p.drawLine(QPointF(76, 104), QPointF(180, 104));
    p.setPen(Qt::NoPen);
    p.setBrush(colour::accent);
    p.drawRoundedRect(QRectF(119, 50, 18, 38), 9, 9);

    QPainterPath v;
    v.moveTo(100, 136);
    v.lineTo(128, 196);
    v.lineTo(156, 136);
    p.setPen(QPen(colour::accent, 14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(v);
    return image;
}

}  // namespace kv::skin
