// The colour palette control.
#include "ui/color_palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::ui {

// Maps points to colours, paints that map and lets the pointer pick from it. One formula serves
// both the painted field and the picked colour, so the two agree. Mouse events lead to pick(),
// which stores the point and colour before it notifies. The painted field is cached in m_field,
// since a drag repaints for every move while the field stays the same.
quint32 paletteColourAt(const QPoint& p, const QSize& size) {
    if (size.isEmpty()) return 0xFF000000u;
    const double hue = std::clamp(double(p.x()) / size.width(), 0.0, 1.0 - 1e-9);
    // Dividing by the height less one lets the last row reach black: in a height of 101, row 50
    // gives 0.5 and row 100 gives 0. A height of one divides by 1 instead of 0.
    const double lightness =
        1.0 - std::clamp(double(p.y()) / (size.height() - 1 > 0 ? size.height() - 1 : 1), 0.0, 1.0);
    return QColor::fromHslF(float(hue), 1.0f, float(lightness)).rgba();
}

ColorPalette::ColorPalette(QWidget* parent) : Control(parent) {}

QRect ColorPalette::paletteRect() const {
    // A set palette height is capped at the control's own; otherwise the bar is taken off, so a
    // height of 200 with a bar of 20 leaves 180.
    const int h =
        m_paletteHeight > 0 ? std::min(m_paletteHeight, height()) : height() - m_barHeight;
    return QRect(0, 0, width(), std::max(0, h));
}

Control::Applied ColorPalette::applyAttribute(const QString& name, const QString& value) {
    if (name == "palletheight" || name == "barheight") {
        const auto v = parseInt(value);
        if (!v || *v < 0) return Applied::BadValue;
        (name == "palletheight" ? m_paletteHeight : m_barHeight) = *v;
        // An empty cache no longer matches the field's size, which makes the next paint rebuild
        // it.
        m_field = QImage();
        return Applied::Yes;
    }
    if (name == "thumbimage") return setImage(m_thumbImage, value);
    return Control::applyAttribute(name, value);
}

void ColorPalette::paintStatusImage(QPainter& painter) {
    const QRect field = paletteRect();
    if (m_field.size() != field.size()) {
        m_field = QImage(field.size(), QImage::Format_RGB32);
        for (int y = 0; y < field.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(m_field.scanLine(y));
            for (int x = 0; x < field.width(); ++x) row[x] = paletteColourAt({x, y}, field.size());
        }
    }
    painter.drawImage(field.topLeft(), m_field);
    if (m_barHeight > 0)
        painter.fillRect(QRect(0, field.bottom() + 1, width(), m_barHeight),
                         QColor::fromRgba(m_selected));
    if (!m_thumbImage.empty() && !m_point.isNull()) {
        // Six pixels on either side of the point: x = 20 gives a thumb from 14 to 26.
        const QRect thumb(m_point - QPoint(6, 6), QSize(13, 13));
        paintImage(painter, m_thumbImage, thumb);
    }
}

void ColorPalette::pick(const QPoint& p) {
    const QRect field = paletteRect();
    // A drag may leave the palette; the nearest edge is picked then. In a width of 100, x = 130
    // becomes 99.
    const QPoint inside(std::clamp(p.x(), 0, std::max(0, field.width() - 1)),
                        std::clamp(p.y(), 0, std::max(0, field.height() - 1)));
    m_point = inside;
    m_selected = paletteColourAt(inside, field.size());
    update();
    // The point travels in window coordinates, like every notification's point.
    const QPoint inWindow = mapTo(window(), inside);
    notify("colorchanged", inWindow.x(), inWindow.y());
}

void ColorPalette::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !paletteRect().contains(event->position().toPoint()))
        return event->ignore();
    // Set only by a left press inside the palette, so moves that follow any other press pick
    // nothing.
    m_dragging = true;
    pick(event->position().toPoint());
}

void ColorPalette::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) pick(event->position().toPoint());
}

void ColorPalette::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
}

}  // namespace kv::ui
