// The colour window's arithmetic: hue and lightness of a colour, where its target marker
// sits over the palette, and how a typed component is read.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

namespace kv::colours {

struct Hsl {
    float h = 0;  // fraction of a turn, 0..1: red 0, green 1/3, blue 2/3
    float s = 0;
    float l = 0;
};

// The usual conversion in single precision, components 0..255.
Hsl RgbToHsl(int r, int g, int b);

// The palette point that shows the colour: hue across, lightness down (white at the top).
QPoint palette_point(int r, int g, int b, const QRect& palette);

// The marker's "pos" for pointer point `p` (window coordinates) over a panel whose left edge is
// `panel_left`: the 13-pixel marker centred on the point. Empty when `p` lies left of the panel.
QString marker_pos(const QPoint& p, int panel_left);

// A typed component: a decimal number (leading blanks and a sign allowed, an empty text is 0)
// limited to 0..255. Nothing when anything follows the number.
std::optional<int> parse_component(const QString& text);

}  // namespace kv::colours
