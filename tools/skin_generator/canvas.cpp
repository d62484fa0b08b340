// Drawing helpers of the skin.
#include "canvas.h"

#include <QFontMetrics>

namespace kv::skin {

// Paints the reusable pieces of the skin with the painter it is handed: text, boxes, button faces,
// glyphs and the popup frame. Text goes through fittedText, which builds its font with skinFont
// for the canvas language. Larger faces are laid down from back to front, first the box, then the
// glyph or word over it. Changes to pen, brush or font sit between save and restore, so pieces can
// be drawn one after another; popupFrame is the exception and leaves its pen set. Some offsets
// count from 0,0 instead of from c.rect, so a canvas has to start at the origin.
QFont skinFont(Lang lang, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(fontFamilies(lang));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void fittedText(Canvas& c, const QRect& r, const QString& text, int pixelSize, const QColor& colour,
                int align, bool bold) {
    const QStringList lines = text.split('\n');
    QFont font = skinFont(c.lang, pixelSize, bold);
    // Tries the requested size first and goes down one pixel at a time, so 14 is tested before 13.
    // When nothing fits, the font stays at 8 and the text is drawn all the same; a request below 8
    // skips the loop and keeps its size.
    for (int size = pixelSize; size >= 8; --size) {
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        // Width is judged by the widest line, height by the line count: two lines in a box 24 high
        // need a font whose height is at most 12.
        if (widest <= r.width() && metrics.height() * lines.size() <= r.height()) break;
    }
    c.p.save();
    c.p.setFont(font);
    c.p.setPen(colour);
    c.p.drawText(r, align, text);
    c.p.restore();
}

void roundedBox(QPainter& p, const QRectF& r, const QColor& fill, const QColor& border,
                qreal radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid colour, such as a default QColor(), means no outline.
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    // The half-pixel inset puts the 1-pixel pen on pixel centres: a 50 by 22 box is stroked along
    // 0.5 to 49.5 and 0.5 to 21.5, which fills the outermost pixels sharply and stays inside r.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.restore();
}

void section(Canvas& c, const QRect& r, W title) {
    roundedBox(c.p, r, colour::box, colour::line, 6);
    c.p.fillRect(QRect(r.left() + 12, r.top() + 10, 3, 16), colour::accent);
    fittedText(c, QRect(r.left() + 22, r.top() + 6, r.width() - 34, 24), c.word(title), 14,
               colour::text, Qt::AlignLeft | Qt::AlignVCenter, true);
}

void wordButtonText(Canvas& c, const QString& text, Look look, bool hot) {
    const QRectF r = QRectF(c.rect).adjusted(1, 1, -1, -1);
    QColor fill = colour::boxHot, border = colour::faint, ink = colour::text;
    // A primary button shows hot by a brighter fill, with its border derived from that fill; the
    // other looks change both fill and border.
    if (look == Look::Primary) {
        fill = hot ? colour::accentHot : colour::accent;
        border = fill.darker(130);
    } else if (hot) {
        fill = QColor(0x32, 0x37, 0x40);
        border = colour::accent;
    }
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0, fill.lighter(112));
    shade.setColorAt(1, fill.darker(108));
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(border, 1));
    c.p.setBrush(shade);
    c.p.drawRoundedRect(r, 5, 5);
    c.p.restore();
    QRect textArea = c.rect.adjusted(8, 2, -8, -2);
    // The dot shrinks with low buttons and takes room from the text: at height 34 it is 12 wide,
    // covers x 12 to 24, and the text area starts at 30. The height must exceed 14 for the dot to
    // have a size.
    if (look == Look::Record) {
        const int d = std::min(12, c.rect.height() - 14);
        c.p.save();
        c.p.setRenderHint(QPainter::Antialiasing);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(hot ? colour::accentHot : colour::accent);
        c.p.drawEllipse(QRectF(12, (c.rect.height() - d) / 2.0, d, d));
        c.p.restore();
        textArea.setLeft(12 + d + 6);
    }
    fittedText(c, textArea, text, 13, ink, Qt::AlignCenter, look == Look::Primary);
}

void wordButton(Canvas& c, W w, Look look, bool hot) {
    wordButtonText(c, c.word(w), look, hot);
}

void crossGlyph(QPainter& p, const QRectF& r, const QColor& colour, qreal width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
    p.restore();
}

void chevronDown(QPainter& p, const QPointF& centre, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF({centre + QPointF(-4, -2), centre + QPointF(0, 2), centre + QPointF(4, -2)}));
    p.restore();
}

void checkGlyph(QPainter& p, const QRectF& r, const QColor& colour, qreal width) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The stroke starts at the left edge at half height, turns at the bottom 38% across and ends
    // in the top-right corner.
    p.drawPolyline(QPolygonF({QPointF(r.left(), r.center().y()),
                              QPointF(r.left() + r.width() * 0.38, r.bottom()), r.topRight()}));
    p.restore();
}

void clockGlyph(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The pen grows with the icon but never gets thinner than 1.2, so small icons stay readable:
    // at 12 pixels wide it is 1.2, at 20 it is 2.
    p.setPen(QPen(colour, std::max(1.2, r.width() / 10)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
    const QPointF c = r.center();
    p.drawLine(c, c + QPointF(0, -r.height() * 0.3));
    p.drawLine(c, c + QPointF(r.width() * 0.22, 0));
    p.restore();
}

void mouseGlyph(QPainter& p, const QRectF& r, const QColor& colour) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, std::max(1.2, r.width() / 10)));
    p.setBrush(Qt::NoBrush);
    const QRectF body = r.adjusted(r.width() * 0.18, 0.5, -r.width() * 0.18, -0.5);
    // A corner radius of half the width turns both ends of the body into semicircles.
    p.drawRoundedRect(body, body.width() / 2, body.width() / 2);
    p.drawLine(QPointF(body.center().x(), body.top()),
               QPointF(body.center().x(), body.top() + body.height() * 0.4));
    p.restore();
}

void arrowGlyph(QPainter& p, const QRectF& r, const QColor& colour, bool up) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(
        QPen(colour, std::max(1.4, r.width() / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const qreal x = r.center().x(), top = r.top() + 1, bottom = r.bottom() - 1,
                arm = r.width() * 0.32;
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    // The head's arms point back from the tip into the shaft, hence the sign: y grows downwards,
    // so an up arrow adds to the top and a down arrow subtracts from the bottom.
    const qreal tip = up ? top : bottom, dir = up ? 1 : -1;
    p.drawPolyline(QPolygonF(
        {QPointF(x - arm, tip + dir * arm), QPointF(x, tip), QPointF(x + arm, tip + dir * arm)}));
    p.restore();
}

void stepButton(Canvas& c, bool up, bool hot) {
    roundedBox(c.p, c.rect, hot ? colour::accent : colour::boxHot,
               hot ? colour::accentHot : colour::faint, 4);
    // Converting to QRectF first gives the true middle: 10 for a 20-pixel button, where the
    // integer centre would be 9.
    const QPointF m = QRectF(c.rect).center();
    const qreal arm = c.rect.width() * 0.22;
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::text, 1.8, Qt::SolidLine, Qt::RoundCap));
    c.p.drawLine(m - QPointF(arm, 0), m + QPointF(arm, 0));
    if (up) c.p.drawLine(m - QPointF(0, arm), m + QPointF(0, arm));
    c.p.restore();
}

void comboFace(Canvas& c, bool hot, bool enabled) {
    roundedBox(c.p, c.rect,
               enabled ? (hot ? colour::boxHot : QColor(0x0c, 0x0e, 0x11)) : colour::box,
               hot ? colour::accent : colour::line, 4);
    // QRect::right() is the last pixel, not the width: at 115 wide the chevron is centred on 102
    // and spans 98 to 106. The added 1 makes up for the integer centre rounding down on even
    // heights.
    chevronDown(c.p, QPointF(c.rect.right() - 12, c.rect.center().y() + 1),
                enabled ? colour::text : colour::faint);
}

void popupFrame(Canvas& c, int titleHeight, const QString& title) {
    c.p.fillRect(c.rect, colour::box);
    QLinearGradient band(0, 0, 0, titleHeight);
    band.setColorAt(0, QColor(0x22, 0x25, 0x2c));
    band.setColorAt(1, QColor(0x17, 0x1a, 0x1f));
    c.p.fillRect(QRect(0, 0, c.rect.width(), titleHeight), band);
    // The accent stripe takes the last two rows of the title bar, so content can start exactly at
    // titleHeight.
    c.p.fillRect(QRect(0, titleHeight - 2, c.rect.width(), 2), colour::accent);
    c.p.setPen(colour::line);
    // An outline drawn with a 1-pixel pen is one pixel larger than its QRect, hence the -1. It
    // comes after the fills, which would otherwise cover it.
    c.p.drawRect(c.rect.adjusted(0, 0, -1, -1));
    if (!title.isEmpty())
        fittedText(c, QRect(16, 2, c.rect.width() - 60, titleHeight - 4), title, 15, colour::text,
                   Qt::AlignLeft | Qt::AlignVCenter, true);
}

}  // namespace kv::skin
