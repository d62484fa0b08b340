// The window-sized pictures: the frame with the tab row in each of its states, the
// artwork behind each page (section frames, their words and the mouse), and the outline.
// Positions here follow layouts 219, 213, 214 and 211; pages start 105 pixels down.
#include "pictures.h"

namespace kv::skin {

namespace {

// Shared by all the pictures in the table at the end, including the mask, so that they line up
// pixel for pixel.
constexpr QSize kWindow{1025, 701};
constexpr int kPageTop = 105;
// Equals kPageTop plus the page height of 540 used in drawFrame; changing one alone would leave a
// gap or an overlap.
constexpr int kBottomBar = 645;
// Used for both the outline in drawFrame and the shape in drawMask. Different radii would let the
// drawn border and the masked corner part ways.
constexpr int kCorner = 10;

// None matches no entry of kTabs, so drawFrame then shows no tab as selected.
enum class Tab { Main, Performance, Macro, Support, None };
// Kept apart from Tab because the tab and the artwork do not always correspond: the Support
// pictures are drawn with the MainControl art.
enum class PageArt { MainControl, Performance, Macro };

struct TabSpot {
    Tab tab;
    int left, right;
    W title;
};
// Neighbouring spots touch or even overlap by a pixel, as at 768 and 769. drawTab takes 2 pixels
// off each side, which still leaves a gap between the drawn tabs.
const TabSpot kTabs[] = {
    {Tab::Main, 22, 268, W::TabMain},
    {Tab::Performance, 268, 528, W::TabPerformance},
    {Tab::Macro, 529, 769, W::TabMacro},
    {Tab::Support, 768, 1003, W::TabSupport},
};

// The seven button areas of the mouse picture; the hover picture lights exactly these.
const QRect kButtonAreas[] = {
    QRect(QPoint(393, 233), QPoint(438, 325)), QRect(QPoint(457, 233), QPoint(502, 325)),
    QRect(QPoint(439, 256), QPoint(456, 293)), QRect(QPoint(440, 306), QPoint(454, 323)),
    QRect(QPoint(438, 330), QPoint(456, 347)), QRect(QPoint(593, 331), QPoint(609, 362)),
    QRect(QPoint(593, 363), QPoint(609, 395)),
};
// Same order as kButtonAreas. The position plus one is the number shown beside the word in
// mainControlArt.
const W kButtonWords[] = {W::Btn1, W::Btn2, W::Btn3, W::Btn4, W::Btn5, W::Btn6, W::Btn7};

// Turns page coordinates into window coordinates by adding 105 to y; x is unchanged. onPage(20,
// 20, 660, 90) starts at (20, 125).
QRect onPage(int x, int y, int w, int h) {
    return QRect(x, kPageTop + y, w, h);
}

void drawTab(Canvas& c, const TabSpot& spot, bool selected, bool hot) {
    // Support is greyed just in its resting state; when selected or highlighted it looks like the
    // other tabs.
    const bool disabled = spot.tab == Tab::Support && !selected && !hot;
    const QRect r(spot.left + 2, 69, spot.right - spot.left - 4, 36);
    // A selected tab takes the page's colour, and its bottom edge at 69 + 36 = 105 meets the page,
    // so the two read as one surface.
    QColor fill = selected ? colour::page : hot ? colour::boxHot : QColor(0x17, 0x1a, 0x1f);
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The shape reaches 8 pixels below the tab and the clip on the next line cuts that off. With a
    // radius of 6 the lower corners lie wholly in the part removed, leaving the top round and the
    // bottom square.
    path.addRoundedRect(QRectF(r).adjusted(0, 0, 0, 8), 6, 6);
    c.p.setClipRect(QRect(r.left(), r.top(), r.width(), r.height()));
    c.p.fillPath(path, fill);
    c.p.restore();
    if (selected) c.p.fillRect(QRect(r.left() + 6, r.top(), r.width() - 12, 3), colour::accent);
    // The order decides: selected wins over everything, and hot brightens the tabs that remain.
    const QColor ink = selected   ? colour::text
                       : disabled ? colour::faint
                       : hot      ? colour::text
                                  : colour::dim;
    fittedText(c, r.adjusted(10, 3, -10, 0), c.word(spot.title), 15, ink, Qt::AlignCenter,
               selected);
}

// Paints from back to front: window colour, header, tabs, page, bottom bar and finally the
// outline, which would be covered by the fills if it came earlier. With allHot every tab that is
// not selected is highlighted.
void drawFrame(Canvas& c, Tab selected, bool allHot) {
    c.p.fillRect(c.rect, colour::window);
    QLinearGradient top(0, 0, 0, 65);
    top.setColorAt(0, QColor(0x1e, 0x21, 0x27));
    top.setColorAt(1, QColor(0x12, 0x14, 0x18));
    c.p.fillRect(QRect(0, 0, kWindow.width(), 65), top);
    // Logo.
    c.p.setFont(skinFont(Lang::English, 26, true));
    c.p.setPen(colour::text);
    c.p.drawText(QRect(26, 10, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, "KESTRO");
    c.p.setPen(colour::accent);
    // The letter's x is fixed to follow the logo word at this font size; a different size or word
    // needs a new position.
    c.p.drawText(QRect(152, 10, 40, 40), Qt::AlignLeft | Qt::AlignVCenter, "V");
    // Globe beside the language combo, and the minimise mark.
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::dim, 1.3));
    const QRectF globe(815, 41, 16, 16);
    c.p.drawEllipse(globe);
    // Narrowed by 4.5 on both sides to 7 pixels, this ellipse is the globe's meridian; the line
    // after it is the equator.
    c.p.drawEllipse(globe.adjusted(4.5, 0, -4.5, 0));
    c.p.drawLine(QPointF(globe.left(), globe.center().y()),
                 QPointF(globe.right(), globe.center().y()));
    c.p.restore();
    c.p.fillRect(QRect(977, 22, 10, 2), colour::dim);
    // Tab row.
    c.p.fillRect(QRect(0, 65, kWindow.width(), 40), colour::window);
    for (const TabSpot& spot : kTabs) drawTab(c, spot, spot.tab == selected, allHot);
    // Page area and bottom bar.
    c.p.fillRect(QRect(0, kPageTop, 1022, 540), colour::page);
    QLinearGradient bottom(0, kBottomBar, 0, kWindow.height());
    bottom.setColorAt(0, QColor(0x15, 0x17, 0x1c));
    bottom.setColorAt(1, QColor(0x0d, 0x0f, 0x12));
    c.p.fillRect(QRect(0, kBottomBar, kWindow.width(), kWindow.height() - kBottomBar), bottom);
    c.p.fillRect(QRect(0, kBottomBar, kWindow.width(), 1), colour::line);
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::line, 1));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRoundedRect(QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5), kCorner, kCorner);
    c.p.restore();
}

// The mouse from above (left) and from its left side (right), with the seven buttons
// inside their areas. `lit` draws the buttons highlighted for the hover picture.
void drawMouse(Canvas& c, bool lit) {
    QPainter& p = c.p;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QColor shell(0x24, 0x27, 0x2e), edge(0x3a, 0x3f, 0x48);
    // `lit` alters the key colours and the wheel's notch lines, all inside kButtonAreas, so the
    // normal and hover pictures are identical everywhere else.
    const QColor key = lit ? colour::accent : QColor(0x30, 0x34, 0x3c);
    const QColor keyEdge = lit ? colour::accentHot : QColor(0x45, 0x4a, 0x54);
    // Top view.
    QPainterPath body;
    body.addRoundedRect(QRectF(386, 224, 124, 226), 58, 62);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(shell);
    p.drawPath(body);
    // Draws one button inside its area, inset by 1.5 pixels, and cuts it to the shell's outline so
    // that no corner sticks out past the curved body. The first area includes both of its corner
    // points, making it 46 by 93 pixels, and the button is drawn 43 by 90.
    auto keyShape = [&](const QRect& area, qreal radius, const QPainterPath& within) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(area).adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
        p.setPen(QPen(keyEdge, 1));
        p.setBrush(key);
        p.drawPath(shape.intersected(within));
    };
    keyShape(kButtonAreas[0], 4, body);
    keyShape(kButtonAreas[1], 4, body);
    keyShape(kButtonAreas[2], 6, body);
    keyShape(kButtonAreas[3], 3, body);
    keyShape(kButtonAreas[4], 3, body);
    p.setPen(QPen(lit ? colour::text : colour::dim, 1));
    // Six notches, at y 262 to 287, on the wheel. They follow the key shapes because the wheel's
    // fill would hide them.
    for (int y = 262; y < 290; y += 5) p.drawLine(QPointF(444, y), QPointF(452, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3a, 0x3f, 0x48));
    p.drawRoundedRect(QRectF(430, 392, 36, 4), 2, 2);
    p.setFont(skinFont(Lang::English, 22, true));
    p.setPen(QColor(0x3a, 0x3f, 0x48));
    p.drawText(QRectF(386, 400, 124, 30), Qt::AlignCenter, "K");
    // Side view: nose to the left, the thumb buttons stacked on the flank.
    QPainterPath side;
    // The outline returns to this starting point with its last curve, so it is closed for filling
    // and for cutting the thumb buttons. In each cubicTo the last pair is the end point and the
    // first two pairs steer the curve.
    side.moveTo(530, 392);
    side.cubicTo(524, 340, 560, 300, 620, 298);
    side.cubicTo(670, 296, 694, 330, 692, 372);
    side.cubicTo(690, 404, 670, 420, 640, 420);
    side.lineTo(556, 420);
    side.cubicTo(540, 420, 532, 408, 530, 392);
    p.setPen(QPen(edge, 1.5));
    p.setBrush(shell);
    p.drawPath(side);
    p.setPen(QPen(edge, 1));
    p.drawLine(QPointF(536, 404), QPointF(686, 404));
    // The thumb buttons are cut against the side outline; the top view's body ends at x 510 and
    // would leave nothing of them.
    keyShape(kButtonAreas[5], 4, side);
    keyShape(kButtonAreas[6], 4, side);
    p.restore();
}

void mainControlArt(Canvas& c, bool lit) {
    for (int i = 0; i < 7; ++i) {
        // Rows are 52 pixels apart, the first at window y 125 and the last at y 437, which ends
        // above the profile band at y 497.
        const QRect row = onPage(16, 20 + 52 * i, 140, 28);
        c.p.save();
        c.p.setRenderHint(QPainter::Antialiasing);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(colour::accent);
        // A 20 pixel disc set 4 down is centred in the 28 pixel row, and the number uses the same
        // square.
        c.p.drawEllipse(QRectF(row.left(), row.top() + 4, 20, 20));
        c.p.restore();
        fittedText(c, QRect(row.left(), row.top() + 4, 20, 20), QString::number(i + 1), 12,
                   colour::text, Qt::AlignCenter, true);
        fittedText(c, row.adjusted(26, 0, 0, 0), c.word(kButtonWords[i]), 13, colour::text,
                   Qt::AlignLeft | Qt::AlignVCenter);
    }
    drawMouse(c, lit);
}

// Covers the lowest 148 of the page's 540 rows, so it ends exactly at the bottom bar.
void profileBand(Canvas& c) {
    c.p.fillRect(onPage(0, 392, 1022, 148), QColor(0x12, 0x14, 0x18));
    c.p.fillRect(onPage(0, 392, 1022, 1), colour::line);
}

void performanceArt(Canvas& c) {
    section(c, onPage(20, 20, 660, 90), W::ReportRate);
    const char* const rates[] = {"125 Hz", "250 Hz", "500 Hz", "1000 Hz"};
    // The labels start at x 70, 230, 390 and 550. The 26 pixels before each one are left free for
    // its control.
    for (int i = 0; i < 4; ++i)
        fittedText(c, onPage(44 + 160 * i + 26, 67, 120, 24), rates[i], 13, colour::text,
                   Qt::AlignLeft | Qt::AlignVCenter);
    section(c, onPage(20, 124, 660, 254), W::PointerTitle);
    const W captions[] = {W::WheelSpeed, W::DoubleClick, W::PointerSpeed};
    for (int i = 0; i < 3; ++i) {
        // The rows start at page y 176, 242 and 308. The words for the two ends of the scale sit
        // 22 pixels lower, the last pair ending at 346, inside the section that ends at 378.
        const int y = 176 + 66 * i;
        fittedText(c, onPage(40, y - 2, 250, 24), c.word(captions[i]), 13, colour::text,
                   Qt::AlignLeft | Qt::AlignVCenter);
        fittedText(c, onPage(300, y + 22, 150, 16), c.word(W::Slow), 11, colour::dim,
                   Qt::AlignLeft | Qt::AlignVCenter);
        fittedText(c, onPage(490, y + 22, 150, 16), c.word(W::Fast), 11, colour::dim,
                   Qt::AlignRight | Qt::AlignVCenter);
    }
    profileBand(c);
}

// The delay edits of the macro page sit where each language's words end.
int fixedDelayEditLeft(Lang lang) {
    // Relative to the left of the recording box in macroArt, which also uses it to set the width
    // of the label.
    return lang == Lang::German ? 291 : lang == Lang::Russian ? 296 : 221;
}

void macroArt(Canvas& c) {
    section(c, onPage(6, 6, 352, 370), W::Macros);
    // Goes over the section, leaving 8 pixels of it on both sides, so the section must be drawn
    // first.
    c.p.fillRect(onPage(14, 44, 336, 252), QColor(0x0f, 0x11, 0x14));
    section(c, onPage(6, 382, 352, 152), W::Recording);
    const QRect box = onPage(14, 384, 350, 146);
    fittedText(c, QRect(box.left() + 40, box.top() + 35, 300, 24), c.word(W::IgnoreDelays), 13,
               colour::text, Qt::AlignLeft | Qt::AlignVCenter);
    // The label starts 40 pixels into the box and ends 6 pixels before the edit. It is 175 pixels
    // wide for most languages, 245 for German and 250 for Russian.
    fittedText(c, QRect(box.left() + 40, box.top() + 67, fixedDelayEditLeft(c.lang) - 46, 24),
               c.word(W::FixedDelay), 13, colour::text, Qt::AlignLeft | Qt::AlignVCenter);
    section(c, onPage(366, 6, 650, 330), W::Events);
    c.p.fillRect(onPage(374, 44, 634, 286), QColor(0x0f, 0x11, 0x14));
    section(c, onPage(366, 342, 650, 192), W::EditEvents);
    fittedText(c, onPage(374 + 46, 344 + 128, 560, 40), c.word(W::MacroHint), 12, colour::dim,
               Qt::AlignLeft | Qt::AlignVCenter);
}

// The frame has to come first because its page fill would wipe out the artwork. `lit` has an
// effect only with PageArt::MainControl.
void drawWindow(Canvas& c, Tab selected, bool allHot, PageArt art, bool lit = false) {
    drawFrame(c, selected, allHot);
    switch (art) {
        case PageArt::MainControl:
            mainControlArt(c, lit);
            // performanceArt draws this band itself. The macro page goes without it, as its
            // sections reach down to page y 534 and would collide with it.
            profileBand(c);
            break;
        case PageArt::Performance:
            performanceArt(c);
            break;
        case PageArt::Macro:
            macroArt(c);
            break;
    }
}

void drawMask(Canvas& c) {
    c.p.fillRect(c.rect, QColor(255, 255, 255));
    // Smoothing would put grey pixels along the corners; without it the mask holds pure black
    // inside the outline and pure white outside.
    c.p.setRenderHint(QPainter::Antialiasing, false);
    // A pen would widen the black shape beyond the window's outline.
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(Qt::black);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(c.rect), kCorner, kCorner);
    c.p.drawPath(outline);
}

}  // namespace

std::vector<Picture> windowPictures() {
    const int w = kWindow.width(), h = kWindow.height();
    return {
        {"MCBox.bmp", w, h,
         [](Canvas& c) { drawWindow(c, Tab::Main, false, PageArt::MainControl); }},
        {"MCBox2.bmp", w, h,
         [](Canvas& c) { drawWindow(c, Tab::Main, false, PageArt::MainControl, true); }},
        {"PMBox.bmp", w, h,
         [](Canvas& c) { drawWindow(c, Tab::Performance, false, PageArt::Performance); }},
        {"MMBox.bmp", w, h, [](Canvas& c) { drawWindow(c, Tab::Macro, false, PageArt::Macro); }},
        {"SUPBox.bmp", w, h,
         [](Canvas& c) { drawWindow(c, Tab::Support, false, PageArt::MainControl); }},
        {"SUPBoxHot.bmp", w, h,
         [](Canvas& c) { drawWindow(c, Tab::None, true, PageArt::MainControl); }},
        {"Background_mask.bmp", w, h, drawMask},
    };
}

}  // namespace kv::skin
