// The text form of an image attribute: "file='a.png' source='l,t,r,b' mask='0xAARRGGBB'",
// or a bare file name; parsing it and drawing the image it names into a control.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <optional>

#include "ui/attribute_text.h"

namespace kv::ui {

struct ImageSpec {
    QString file;                 // relative to the skin folder
    std::optional<QRect> source;  // part of the picture to draw; whole picture when absent
    std::optional<QRect> dest;    // where inside the control; the whole control when absent
    std::optional<quint32> mask;  // pixels of exactly this ARGB value become transparent
    Edges corner;                 // borders kept unstretched (nine-patch)
    int fade = 255;               // opacity 0..255

    bool empty() const { return file.isEmpty(); }
};

struct ImageSpecResult {
    ImageSpec spec;
    QString error;  // empty when the text was understood
};

// An empty text gives an empty spec (no image).
ImageSpecResult parseImageSpec(const QString& text);

// Draws `picture` (already masked) as `spec` says into `target`, the control's rectangle. The
// spec's source rectangle and corners are in 1x pixels: of 2x art (a device pixel ratio of 2)
// twice as many pixels are drawn.
void drawImage(QPainter& painter, const QImage& picture, const ImageSpec& spec,
               const QRect& target);

// The scale of the art `painter` needs: 2 when it paints onto more pixels than it is given
// (a screen or a picture at a scale above 1), else 1.
int artScaleOf(const QPainter& painter);

}  // namespace kv::ui
