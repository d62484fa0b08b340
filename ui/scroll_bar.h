// ScrollBar: the vertical or horizontal scroll bar of a scrolling container,
// painted from its attributes (track, thumb, rail and optional end buttons).
#pragma once

#include "ui/control.h"

namespace kv::ui {

// Values run from 0 to m_range, and setValue keeps m_value inside. Both mouse input and calls from
// the owner go through setValue, so painting and the callback follow from one place.
class ScrollBar : public Control {
    Q_OBJECT
  public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);
    QString className() const override { return "ScrollBar"; }

    Qt::Orientation orientation() const { return m_orientation; }
    int thickness() const;
    int range() const { return m_range; }  // largest value
    int value() const { return m_value; }
    void setRange(int range, int pageSize);
    void setValue(int value);
    int lineSize() const { return m_lineSize; }
    // Called after the new value is stored, and only when it differs from the old one. It may be
    // left empty.
    std::function<void(int)> onValueChanged;

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    // Picks the coordinate that runs along the bar, so the drag and hit code serves both
    // orientations.
    int along(const QPoint& p) const { return m_orientation == Qt::Vertical ? p.y() : p.x(); }
    int length() const { return m_orientation == Qt::Vertical ? height() : width(); }
    int buttonLength() const;
    QRect button1Rect() const;
    QRect button2Rect() const;
    QRect trackRect() const;
    QRect thumbRect() const;

    Qt::Orientation m_orientation;
    // The range is the largest value, not the content's length: content of 400 with a page of 100
    // has range 300.
    int m_range = 0, m_pageSize = 0, m_value = 0, m_lineSize = 20;
    bool m_showButton1 = false, m_showButton2 = false;
    ImageSpec m_button1Image, m_button2Image, m_thumbImage, m_thumbHotImage, m_thumbPushedImage,
        m_railImage, m_bkNormalImage;
    std::optional<quint32> m_thumbColor;
    bool m_thumbHot = false;
    bool m_dragging = false;
    int m_dragOffset = 0;
};

}  // namespace kv::ui
