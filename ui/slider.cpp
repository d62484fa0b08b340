// The slider control.
#include "ui/slider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/accessible_control.h"

namespace kv::ui {

Slider::Slider(QWidget* parent) : Control(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void Slider::setRange(int min, int max) {
    m_min = min;
    // A maximum below the minimum is raised to it, because std::clamp in setValue needs its bounds
    // in order.
    m_max = std::max(min, max);
    setValue(m_value);
}

void Slider::setValue(int value) {
    const int was = m_value;
    m_value = std::clamp(value, m_min, m_max);
    update();
    if (m_value != was) announceValue(this, m_value);
}

void Slider::setValueByUser(int value) {
    const int stepped = m_min + (std::clamp(value, m_min, m_max) - m_min) / m_step * m_step;
    if (stepped == m_value) return;
    setValue(stepped);
    notify("valuechanged", m_value);
}

void Slider::stepByUser(int steps) {
    setValueByUser(m_value + steps * m_step);
}

void Slider::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down:
            return stepByUser(-1);
        case Qt::Key_Right:
        case Qt::Key_Up:
            return stepByUser(1);
        case Qt::Key_PageDown:
            return stepByUser(-10);
        case Qt::Key_PageUp:
            return stepByUser(10);
        case Qt::Key_Home:
            return setValueByUser(m_min);
        case Qt::Key_End:
            return setValueByUser(m_max);
        default:
            event->ignore();
    }
}

// Scales the value to the travel, the track less the thumb. At width 110 with a thumb of 10 and
// range 0 to 100, value 25 gives x = 25. An empty range puts the thumb at the start.
QRect Slider::thumbRect() const {
    const int span = m_max - m_min;
    if (m_horizontal) {
        const int travel = width() - m_thumbSize.width();
        const int x = span > 0 ? travel * (m_value - m_min) / span : 0;
        return QRect(QPoint(x, (height() - m_thumbSize.height()) / 2), m_thumbSize);
    }
    const int travel = height() - m_thumbSize.height();
    const int y = span > 0 ? travel * (m_max - m_value) / span : 0;  // minimum at the bottom
    return QRect(QPoint((width() - m_thumbSize.width()) / 2, y), m_thumbSize);
}

int Slider::valueAt(const QPoint& p) const {
    const int span = m_max - m_min;
    const int travel =
        m_horizontal ? width() - m_thumbSize.width() : height() - m_thumbSize.height();
    // Without travel or range there is nothing to divide by, and the minimum is the answer.
    if (travel <= 0 || span <= 0) return m_min;
    const int offset = m_horizontal ? p.x() - m_thumbSize.width() / 2
                                    : height() - m_thumbSize.height() / 2 - p.y();
    // Half a divisor is added before each division to round to the nearest. With travel 100, range
    // 0 to 100 and step 5, offset 32 gives raw 32, then (32 + 2) / 5 * 5 = 30, while 33 gives 35.
    const int raw = m_min + (offset * span + travel / 2) / travel;
    const int stepped = m_min + (raw - m_min + m_step / 2) / m_step * m_step;
    // The pointer may be outside the track, and rounding to a step can pass the maximum.
    return std::clamp(stepped, m_min, m_max);
}

Control::Applied Slider::applyAttribute(const QString& name, const QString& value) {
    // A new minimum above the maximum pulls the maximum up with it, and a new maximum below the
    // minimum pulls that down. The step must be positive, since valueAt divides by it.
    if (name == "min" || name == "max" || name == "value" || name == "step") {
        const auto v = parseInt(value);
        if (!v) return Applied::BadValue;
        if (name == "min")
            setRange(*v, std::max(*v, m_max));
        else if (name == "max")
            setRange(std::min(m_min, *v), *v);
        else if (name == "value")
            setValue(*v);
        else if (*v > 0)
            m_step = *v;
        else
            return Applied::BadValue;
        return Applied::Yes;
    }
    if (name == "hor") {
        const auto v = parseBool(value);
        if (!v) return Applied::BadValue;
        m_horizontal = *v;
        return Applied::Yes;
    }
    if (name == "thumbsize") {
        const auto v = parseSize(value);
        if (!v) return Applied::BadValue;
        m_thumbSize = *v;
        return Applied::Yes;
    }
    if (name == "foreimage") return setImage(m_foreImage, value);
    if (name == "thumbimage") return setImage(m_thumbImage, value);
    if (name == "thumbhotimage") return setImage(m_thumbHotImage, value);
    if (name == "thumbpushedimage") return setImage(m_thumbPushedImage, value);
    return Control::applyAttribute(name, value);
}

void Slider::paintStatusImage(QPainter& painter) {
    // The fore picture covers the track up to the thumb.
    const QRect thumb = thumbRect();
    // The filled part ends at the thumb's centre. A vertical slider fills from the bottom, where
    // its minimum lies.
    QRect filled = m_horizontal
                       ? QRect(0, 0, thumb.center().x(), height())
                       : QRect(0, thumb.center().y(), width(), height() - thumb.center().y());
    if (!m_foreImage.empty()) {
        painter.save();
        // The picture is laid out over the whole control and clipped, so it is uncovered as the
        // value grows and not stretched.
        painter.setClipRect(filled);
        paintImage(painter, m_foreImage, rect());
        painter.restore();
    }
    const ImageSpec& image = m_dragging && !m_thumbPushedImage.empty() ? m_thumbPushedImage
                             : m_thumbHot && !m_thumbHotImage.empty()  ? m_thumbHotImage
                                                                       : m_thumbImage;
    paintImage(painter, image, thumb);
}

void Slider::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_dragging = true;
    // A press anywhere brings the thumb's centre to the pointer, without notifying.
    setValue(valueAt(event->position().toPoint()));
}

void Slider::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (m_dragging) setValue(valueAt(p));
    // Tested after the value is set, so it is the thumb's new place that counts.
    const bool hot = thumbRect().contains(p);
    if (hot != m_thumbHot) {
        m_thumbHot = hot;
        update();
    }
}

void Slider::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_dragging) return event->ignore();
    m_dragging = false;
    // The release point gives the final value, and only now is the owner told; moves during the
    // drag stay silent.
    setValue(valueAt(event->position().toPoint()));
    notify("valuechanged", m_value);
}

void Slider::leaveEvent(QEvent*) {
    m_thumbHot = false;
    update();
}

void Slider::wheelEvent(QWheelEvent* event) {
    // One wheel notch is 120 in Qt, so 240 gives two steps. A smaller turn gives 0 and is left to
    // the parent.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return event->ignore();
    setValue(m_value + steps * m_step);
    notify("valuechanged", m_value);
}

}  // namespace kv::ui
