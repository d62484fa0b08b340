// ColorPalette: a field of colours, hue across and lightness down (white at the
// top, the pure hue in the middle, black at the bottom). A press or drag picks
// the colour under the pointer and sends "colorchanged".
#pragma once

#include <QImage>

#include "ui/control.h"

namespace kv::ui {

// The palette colour at (x, y) of a palette of `size`, as ARGB.
quint32 paletteColourAt(const QPoint& p, const QSize& size);

class ColorPalette : public Control {
    Q_OBJECT
  public:
    explicit ColorPalette(QWidget* parent = nullptr);
    QString className() const override { return "ColorPalette"; }
    bool blocksCaptionDrag() const override { return true; }

    quint32 selectedColour() const { return m_selected; }  // ARGB
    QPoint selectedPoint() const { return m_point; }

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintStatusImage(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QRect paletteRect() const;
    void pick(const QPoint& p);
    int m_paletteHeight = 0;  // 0: the whole control less the bar
    int m_barHeight = 0;      // a strip below the palette showing the chosen colour
    ImageSpec m_thumbImage;
    QImage m_field;
    quint32 m_selected = 0xFFFF0000u;
    QPoint m_point;
    bool m_dragging = false;
};

}  // namespace kv::ui
