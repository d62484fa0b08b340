// Scroll bar painting and dragging.
#include "ui/scroll_bar.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::ui {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget* parent)
    : Control(parent), m_orientation(orientation) {
    // Opaque grey, so that a bar without any thumb picture still shows its thumb.
    m_thumbColor = 0xFF808080u;
}

// The fixed size across the bar counts when it is set, otherwise 12. The same number is the length
// of the end buttons and the shortest length of the thumb.
int ScrollBar::thickness() const {
    const int fixed = m_orientation == Qt::Vertical ? fixedWidth() : fixedHeight();
    return fixed > 0 ? fixed : 12;
}

void ScrollBar::setRange(int range, int pageSize) {
    // Taken before the fields change, since thumbRect computes from the current range, page and
    // value.
    const QRect thumb = thumbRect();
    m_range = std::max(0, range);
    m_pageSize = std::max(1, pageSize);
    // Fits the old value into the new range. With value 80 and a new range of 50 it becomes 50,
    // and onValueChanged is called from inside setRange.
    setValue(m_value);
    // Only where the thumb was and is now is drawn again: a list that grows by a row at a
    // time mostly leaves the bar as it was.
    if (thumbRect() != thumb) update(thumb.united(thumbRect()));
}

void ScrollBar::setValue(int value) {
    value = std::clamp(value, 0, m_range);
    // An unchanged value ends here without a callback, so a listener that writes the same value
    // back does not start a loop.
    if (value == m_value) return;
    m_value = value;
    update();
    if (onValueChanged) onValueChanged(m_value);
}

Control::Applied ScrollBar::applyAttribute(const QString& name, const QString& value) {
    if (name == "showbutton1" || name == "showbutton2") {
        const auto shown = parseBool(value);
        if (!shown) return Applied::BadValue;
        (name == "showbutton1" ? m_showButton1 : m_showButton2) = *shown;
        return Applied::Yes;
    }
    if (name == "linesize") {
        const auto v = parseInt(value);
        // Zero would leave the end buttons without effect and a negative size would reverse them,
        // so both are refused.
        if (!v || *v <= 0) return Applied::BadValue;
        m_lineSize = *v;
        return Applied::Yes;
    }
    if (name == "button1normalimage") return setImage(m_button1Image, value);
    if (name == "button2normalimage") return setImage(m_button2Image, value);
    if (name == "thumbnormalimage") return setImage(m_thumbImage, value);
    if (name == "thumbhotimage") return setImage(m_thumbHotImage, value);
    if (name == "thumbpushedimage") return setImage(m_thumbPushedImage, value);
    if (name == "railnormalimage") return setImage(m_railImage, value);
    if (name == "bknormalimage") return setImage(m_bkNormalImage, value);
    if (name == "thumbcolor") return setColour(m_thumbColor, value);
    return Control::applyAttribute(name, value);
}

int ScrollBar::buttonLength() const {
    return thickness();
}

QRect ScrollBar::button1Rect() const {
    // A hidden button has an empty rectangle, which contains no point, so the press handler needs
    // no check of its own.
    if (!m_showButton1) return {};
    return m_orientation == Qt::Vertical ? QRect(0, 0, width(), buttonLength())
                                         : QRect(0, 0, buttonLength(), height());
}

QRect ScrollBar::button2Rect() const {
    if (!m_showButton2) return {};
    return m_orientation == Qt::Vertical
               ? QRect(0, height() - buttonLength(), width(), buttonLength())
               : QRect(width() - buttonLength(), 0, buttonLength(), height());
}

QRect ScrollBar::trackRect() const {
    const int start = m_showButton1 ? buttonLength() : 0;
    const int end = length() - (m_showButton2 ? buttonLength() : 0);
    return m_orientation == Qt::Vertical ? QRect(0, start, width(), end - start)
                                         : QRect(start, 0, end - start, height());
}

// The thumb takes the share of the track that one page has in range plus page, and the value
// places it in the rest. With a track of 200, range 300 and page 100 it is 200 * 100 / 400 = 50
// long and can travel 150; value 100 puts it at 150 * 100 / 300 = 50.
QRect ScrollBar::thumbRect() const {
    const QRect track = trackRect();
    // The bottom right corner of a QRect is its last pixel inside, hence the + 1.
    const int trackLength = along(track.bottomRight()) - along(track.topLeft()) + 1;
    const int total = m_range + m_pageSize;
    // In a long list the share can shrink to a few pixels; the thumb then stays as long as the bar
    // is thick, so it can still be grabbed.
    const int thumbLength = std::max(thickness(), trackLength * m_pageSize / std::max(1, total));
    const int travel = trackLength - thumbLength;
    const int offset = m_range > 0 ? travel * m_value / m_range : 0;
    return m_orientation == Qt::Vertical ? QRect(0, track.top() + offset, width(), thumbLength)
                                         : QRect(track.left() + offset, 0, thumbLength, height());
}

void ScrollBar::paint(QPainter& painter) {
    Control::paint(painter);
    paintImage(painter, m_bkNormalImage, rect());
    paintImage(painter, m_button1Image, button1Rect());
    paintImage(painter, m_button2Image, button2Rect());
    const QRect thumb = thumbRect();
    // A state without a picture of its own falls back: dragging to hot if the pointer is over the
    // thumb, and then to the normal picture. The colour is used only if the chosen picture is
    // empty.
    const ImageSpec& image = m_dragging && !m_thumbPushedImage.empty() ? m_thumbPushedImage
                             : m_thumbHot && !m_thumbHotImage.empty()  ? m_thumbHotImage
                                                                       : m_thumbImage;
    if (image.empty() && m_thumbColor) painter.fillRect(thumb, QColor::fromRgba(*m_thumbColor));
    paintImage(painter, image, thumb);
    // The rail picture goes on top of the thumb and moves with it, so it must be painted last.
    paintImage(painter, m_railImage, thumb);
}

void ScrollBar::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (button1Rect().contains(p)) {
        setValue(m_value - m_lineSize);
    } else if (button2Rect().contains(p)) {
        setValue(m_value + m_lineSize);
    } else if (thumbRect().contains(p)) {
        m_dragging = true;
        // Remembers how far into the thumb it was grabbed, so that it does not jump to the pointer
        // on the first move.
        m_dragOffset = along(p) - along(thumbRect().topLeft());
    } else {
        // A press on the free track moves one page towards the pointer.
        setValue(m_value + (along(p) < along(thumbRect().topLeft()) ? -m_pageSize : m_pageSize));
    }
    update();
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const bool hot = thumbRect().contains(p);
    if (hot != m_thumbHot) {
        m_thumbHot = hot;
        update();
    }
    // The hot state above is kept up to date with or without a drag; only the value needs one.
    if (!m_dragging) return;
    const QRect track = trackRect();
    const int trackLength = along(track.bottomRight()) - along(track.topLeft()) + 1;
    const int thumbLength = along(thumbRect().bottomRight()) - along(thumbRect().topLeft()) + 1;
    // At least 1, because a thumb that fills the track has no travel and the division below would
    // fail.
    const int travel = std::max(1, trackLength - thumbLength);
    const int offset = along(p) - m_dragOffset - along(track.topLeft());
    // The reverse of thumbRect. With travel 150 and range 300, a thumb moved 75 along gives 75 *
    // 300 / 150 = 150. A pointer beyond either end is limited by setValue.
    setValue(offset * m_range / travel);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
    update();
}

void ScrollBar::leaveEvent(QEvent*) {
    m_thumbHot = false;
    update();
}

}  // namespace kv::ui
