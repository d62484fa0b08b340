// Drawing helpers shared by the picture tables: the skin's colours, fitted text,
// panels, button faces and a few small icons.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "words.h"

namespace kv::skin {

// The dark skin. Pure white is avoided on purpose: several pictures are drawn with
// white as their transparent colour key.
namespace colour {
inline const QColor window{0x10, 0x12, 0x16};
inline const QColor page{0x16, 0x19, 0x1e};
inline const QColor box{0x1d, 0x20, 0x26};
inline const QColor boxHot{0x26, 0x2a, 0x31};
inline const QColor line{0x2e, 0x32, 0x3a};
inline const QColor text{0xec, 0xec, 0xec};
inline const QColor dim{0x8c, 0x92, 0x9c};
inline const QColor faint{0x4a, 0x4f, 0x57};
inline const QColor accent{0xe8, 0x33, 0x3f};
inline const QColor accentHot{0xff, 0x55, 0x5f};
inline const QColor keyMagenta{0xff, 0x00, 0xff};
}  // namespace colour

// One picture being drawn: the painter, its language and its full rectangle.
struct Canvas {
    QPainter& p;
    Lang lang;
    QRect rect;
    QString word(W w) const { return kv::skin::word(w, lang); }
};

QFont skinFont(Lang lang, int pixelSize, bool bold = false);

// Draws `text` in `r`, shrinking the font until every line fits (down to 8 pixels).
void fittedText(Canvas& c, const QRect& r, const QString& text, int pixelSize, const QColor& colour,
                int align = Qt::AlignCenter, bool bold = false);

void roundedBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border,
                qreal radius);
// A section frame of a page with its title in the top-left corner.
void section(Canvas& c, const QRect& r, W title);

enum class Look { Primary, Plain, Record };
// A rounded button face with a word on it, filling the whole canvas.
void wordButton(Canvas& c, W w, Look look, bool hot);
void wordButtonText(Canvas& c, const QString& text, Look look, bool hot);

// Small glyphs, each drawn centred in `r`.
void crossGlyph(QPainter& p, const QRectF& r, const QColor& colour, qreal width);
void chevronDown(QPainter& p, const QPointF& centre, const QColor& colour);
void checkGlyph(QPainter& p, const QRectF& r, const QColor& colour, qreal width);
void clockGlyph(QPainter& p, const QRectF& r, const QColor& colour);
void mouseGlyph(QPainter& p, const QRectF& r, const QColor& colour);
void arrowGlyph(QPainter& p, const QRectF& r, const QColor& colour, bool up);

// A small square button with a plus (up) or a minus.
void stepButton(Canvas& c, bool up, bool hot);
// A combo box face with its drop-down chevron.
void comboFace(Canvas& c, bool hot, bool enabled = true);
// The frame of a popup window with its title bar; `title` may be empty.
void popupFrame(Canvas& c, int titleHeight, const QString& title);

}  // namespace kv::skin
