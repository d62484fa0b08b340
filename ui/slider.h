// Slider: a value between min and max chosen by dragging a thumb along a track;
// "valuechanged" when the user lets go.
#pragma once

#include "ui/control.h"

namespace kv::ui {

class Slider : public Control {
    Q_OBJECT
  public:
    explicit Slider(QWidget* parent = nullptr);
    QString className() const override { return "Slider"; }
    bool blocksCaptionDrag() const override { return true; }

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const { return m_value; }
    void setRange(int min, int max);
    // Sets the value (limited to the range) without notifying.
    void setValue(int value);
    int step() const { return m_step; }
    // As the user sets it: the value (limited to the range and on a step) and "valuechanged"
    // when it changed.
    void setValueByUser(int value);
    void stepByUser(int steps);
    bool isHorizontal() const { return m_horizontal; }
    QRect thumbRect() const;
    // The value the thumb shows when its centre is at `p`.
    int valueAt(const QPoint& p) const;

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintStatusImage(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // Arrows move a step, Page Up and Page Down ten, Home and End to the ends.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    int m_min = 0, m_max = 100, m_value = 0, m_step = 1;
    bool m_horizontal = true;
    QSize m_thumbSize{10, 10};
    ImageSpec m_foreImage, m_thumbImage, m_thumbHotImage, m_thumbPushedImage;
    bool m_dragging = false;
    bool m_thumbHot = false;
};

}  // namespace kv::ui
