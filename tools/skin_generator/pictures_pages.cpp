// Pictures of the main window's controls and pages: top and bottom bar, button boxes,
// DPI and sensor panels, sliders, check boxes, profile pictures and the macro page.
// Positions inside the panels follow layouts 234 to 237.
#include <QConicalGradient>
#include <QFontMetrics>

#include "pictures.h"
#include "profiles/default_colours.h"

namespace kv::skin {

namespace {

// ---- small controls

// Drawn without smoothing: blended edges would mix with the magenta colour key.
void closeGlyph(Canvas& c, bool hot) {
    c.p.fillRect(c.rect, colour::keyMagenta);
    // The hot square stays one pixel inside the picture, so an 18 by 18 button keeps a one pixel
    // rim of the key colour around its 16 by 16 red face.
    if (hot) c.p.fillRect(c.rect.adjusted(1, 1, -1, -1), colour::accent);
    c.p.setPen(QPen(hot ? colour::text : colour::dim, 2));
    c.p.drawLine(5, 5, 12, 12);
    c.p.drawLine(12, 5, 5, 12);
}

// A switch with the LED state beside it; drawn on the top bar's colours (bitmaps have no alpha).
void ledSwitch(Canvas& c, bool on) {
    // The gradient starts 2 pixels above the picture and ends 29 below its 34 pixel height, so the
    // picture holds just a slice of it: the bottom edge is at (34 + 2) / 65, about 55 percent of
    // the way to the darker colour.
    QLinearGradient bar(0, -2, 0, 63);
    bar.setColorAt(0, QColor(0x1e, 0x21, 0x27));
    bar.setColorAt(1, QColor(0x12, 0x14, 0x18));
    c.p.fillRect(c.rect, bar);
    const QRectF track(4, 8, 34, 18);
    roundedBox(c.p, track, on ? colour::accent : QColor(0x30, 0x34, 0x3c), QColor(), 9);
    // The canvas holds a reference to its painter, so without this pair of save and restore the
    // smoothing, pen and brush of the knob would carry over into the two texts drawn after it.
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(colour::text);
    // The 14 pixel knob keeps 2 pixels of track on every side it touches: on, it spans x 22 to 36
    // of a track ending at 38; off, x 6 to 20 of a track starting at 4.
    c.p.drawEllipse(QRectF(on ? track.right() - 16 : track.left() + 2, track.top() + 2, 14, 14));
    c.p.restore();
    fittedText(c, QRect(40, 2, 45, 14), "LED", 10, colour::dim, Qt::AlignCenter, true);
    fittedText(c, QRect(40, 15, 45, 17), c.word(on ? W::LedOn : W::LedOff), 12,
               on ? colour::text : colour::dim, Qt::AlignCenter, true);
}

void valueBox(Canvas& c) {
    roundedBox(c.p, c.rect, QColor(0x0c, 0x0e, 0x11), colour::line, 4);
}

void functionBox(Canvas& c, bool hot) {
    roundedBox(c.p, c.rect, hot ? colour::boxHot : QColor(0x0c, 0x0e, 0x11),
               hot ? colour::accent : colour::line, 5);
    // QRect's centre is in whole pixels and rounds down: in a box 28 high it gives 13, and the
    // added one puts the chevron on 14, the true middle.
    chevronDown(c.p, QPointF(c.rect.right() - 12, c.rect.center().y() + 1), colour::dim);
}

// Draws a 4 pixel band across the middle of the picture, y 8 to 12 of 20, and leaves the rest
// transparent. The empty track and the filled part both come from here at one size, so their bands
// line up when one is laid over the other.
void sliderTrack(Canvas& c, const QColor& fill) {
    roundedBox(c.p, QRectF(0, c.rect.height() / 2.0 - 2, c.rect.width(), 4), fill, QColor(), 2);
}

void sliderThumb(Canvas& c, bool hot) {
    roundedBox(c.p, QRectF(c.rect).adjusted(1, 1, -1, -1), hot ? colour::accentHot : colour::text,
               colour::window, 4);
    // The grip line is centred for a thumb 14 wide (6 + 2 + 6). Its height follows the picture but
    // its x does not, so a thumb of another width needs another x.
    c.p.fillRect(QRectF(6, 6, 2, c.rect.height() - 12), hot ? colour::text : colour::accent);
}

// Once the box is on, `hot` changes nothing: the fill depends on `on` alone and the border is the
// same for either flag. That is why the table has no picture for a box that is both on and hot.
void checkBox(Canvas& c, bool hot, bool on) {
    roundedBox(c.p, QRectF(c.rect).adjusted(1, 1, -1, -1),
               on ? colour::accent : QColor(0x0c, 0x0e, 0x11),
               hot || on ? colour::accentHot : colour::faint, 3);
    if (on) checkGlyph(c.p, QRectF(c.rect).adjusted(4.5, 5, -4.5, -5), colour::text, 2);
}

void radio(Canvas& c, bool hot, bool on) {
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(hot || on ? colour::accentHot : colour::faint, 1.5));
    c.p.setBrush(QColor(0x0c, 0x0e, 0x11));
    // In an 18 pixel picture the ring is 15 across and the dot 8. The inset of 1.5 leaves room for
    // the outer half of the 1.5 pixel pen, which would otherwise be cut off at the picture's edge.
    c.p.drawEllipse(QRectF(c.rect).adjusted(1.5, 1.5, -1.5, -1.5));
    if (on) {
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(colour::accent);
        c.p.drawEllipse(QRectF(c.rect).adjusted(5, 5, -5, -5));
    }
    c.p.restore();
}

// ---- bars

void linkIcon(Canvas& c, bool hot, bool home) {
    const QColor ink = hot ? colour::accentHot : colour::dim;
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.setBrush(Qt::NoBrush);
    // The insets are fixed, so the drawing area depends on the picture: 24 by 24 in the 36 by 40
    // home link, 16 by 13 in the 28 by 29 speech bubble.
    const QRectF r = QRectF(c.rect).adjusted(6, 8, -6, -8);
    if (home) {
        // The roof is left open at the bottom. The walls start one pixel above its lower ends and
        // stand 3 pixels in on each side; the extra pixel in their height brings them back down to
        // the bottom of the area.
        c.p.drawPolyline(
            QPolygonF({QPointF(r.left(), r.center().y()), QPointF(r.center().x(), r.top()),
                       QPointF(r.right(), r.center().y())}));
        c.p.drawRect(QRectF(r.left() + 3, r.center().y() - 1, r.width() - 6, r.height() / 2 + 1));
    } else {
        // The bubble gives up the lowest 4 pixels to its tail, a single slanted stroke from the
        // bubble's lower edge to the bottom of the area.
        const QRectF bubble = r.adjusted(0, 0, 0, -4);
        c.p.drawRoundedRect(bubble, 4, 4);
        c.p.drawLine(QPointF(bubble.left() + 4, bubble.bottom()),
                     QPointF(bubble.left() + 2, r.bottom()));
    }
    c.p.restore();
}

// Does its own fitting because fittedText has no way to ask for an underline. The font shrinks a
// pixel at a time from 12 while the words are wider than the picture and stops at 8, where they
// are drawn even if they are still too wide.
void supportLink(Canvas& c, bool hot) {
    QFont font = skinFont(c.lang, 12);
    font.setUnderline(true);
    while (font.pixelSize() > 8 &&
           QFontMetrics(font).horizontalAdvance(c.word(W::SupportLink)) > c.rect.width())
        font.setPixelSize(font.pixelSize() - 1);
    c.p.setFont(font);
    c.p.setPen(hot ? colour::accentHot : colour::dim);
    c.p.drawText(c.rect, Qt::AlignLeft | Qt::AlignVCenter, c.word(W::SupportLink));
}

// Scroll bar parts side by side: thumb, hot thumb, rail (12 by 24 each).
void verticalBarParts(Canvas& c) {
    // Each thumb is 8 wide with 2 pixels free on both sides of its 12 pixel cell, hence x 2 and 12
    // + 2. The rail fills its whole cell, so it leaves no gaps when repeated along the bar.
    roundedBox(c.p, QRectF(2, 1, 8, 22), QColor(0x4a, 0x4f, 0x57), QColor(), 4);
    roundedBox(c.p, QRectF(14, 1, 8, 22), colour::accent, QColor(), 4);
    c.p.fillRect(QRect(24, 0, 12, 24), QColor(0x0f, 0x11, 0x14));
}

// The same parts stacked for the horizontal bar, on the magenta colour key.
void horizontalBarParts(Canvas& c) {
    c.p.fillRect(c.rect, colour::keyMagenta);
    // Smoothing has to be off before the rounded corners are drawn: blended corner pixels would be
    // neither the thumb's colour nor the exact key colour, and would show as a pink fringe.
    c.p.setRenderHint(QPainter::Antialiasing, false);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(QColor(0x4a, 0x4f, 0x57));
    c.p.drawRoundedRect(QRect(1, 2, 22, 8), 3, 3);
    c.p.setBrush(colour::accent);
    c.p.drawRoundedRect(QRect(1, 14, 22, 8), 3, 3);
    c.p.fillRect(QRect(0, 24, 24, 12), QColor(0x0f, 0x11, 0x14));
}

// ---- panels

void dpiPanel(Canvas& c) {
    roundedBox(c.p, c.rect, colour::box, colour::line, 6);
    c.p.fillRect(QRect(12, 10, 3, 16), colour::accent);
    fittedText(c, QRect(22, 6, 260, 24), c.word(W::DpiTitle), 14, colour::text,
               Qt::AlignLeft | Qt::AlignVCenter, true);
    for (int level = 1; level <= 4; ++level) {
        const int top = 50 + (level - 1) * 76;
        // The first level has the panel's title above it and needs no dividing line.
        if (level > 1) c.p.fillRect(QRect(12, top - 25, c.rect.width() - 24, 1), colour::line);
        // The word must contain a %1 in every language; without one, arg leaves it unchanged and
        // the four levels would all be labelled alike.
        fittedText(c, QRect(14, top - 21, 200, 18), c.word(W::Level).arg(level), 12, colour::dim,
                   Qt::AlignLeft | Qt::AlignVCenter);
        for (int axis = 0; axis < 2; ++axis)
            fittedText(c, QRect(12, top + axis * 28, 16, 20), axis ? "Y" : "X", 12, colour::text,
                       Qt::AlignCenter, true);
    }
}

void panelTitle(Canvas& c, int y, W title) {
    fittedText(c, QRect(20, y, 270, 24), c.word(title), 13, colour::text,
               Qt::AlignLeft | Qt::AlignVCenter, true);
}

// The words get separate halves, x 20 to 150 and 160 to 290, so a long word in some language
// shrinks in its own half instead of running into the other one.
void scaleWords(Canvas& c, int y, W left, W right) {
    fittedText(c, QRect(20, y, 130, 16), c.word(left), 11, colour::dim,
               Qt::AlignLeft | Qt::AlignVCenter);
    fittedText(c, QRect(160, y, 130, 16), c.word(right), 11, colour::dim,
               Qt::AlignRight | Qt::AlignVCenter);
}

void sensorPanel(Canvas& c, bool liftOffSlider) {
    roundedBox(c.p, c.rect, colour::box, colour::line, 6);
    // The two sensor pictures differ only in this block above the first dividing line at 90;
    // everything below it is shared.
    if (liftOffSlider) {
        panelTitle(c, 22, W::LiftOff);
        scaleWords(c, 76, W::Low, W::High);
    } else {
        panelTitle(c, 8, W::LiftOff);
    }
    // A null entry stands for the translated word for off, looked up when the row is drawn. The
    // times are written the same way in every language.
    const char* const powerSave[] = {nullptr, "60 s", "120 s"};
    const char* const ambient[] = {nullptr, "20 s", "60 s"};
    struct Group {
        int top;
        W title;
        // Carries no length: the loop below reads exactly three entries, so each list needs three.
        const char* const* values;
    };
    for (const Group& g :
         {Group{96, W::PowerSave, powerSave}, Group{166, W::AmbientLight, ambient}}) {
        c.p.fillRect(QRect(12, g.top - 6, c.rect.width() - 24, 1), colour::line);
        panelTitle(c, g.top, g.title);
        // The columns are 96 apart with 24 pixels left free before each text: the texts start at x
        // 44, 140 and 236, and the last one ends at 304 of the panel's 310.
        for (int i = 0; i < 3; ++i) {
            const QString text = g.values[i] ? QString(g.values[i]) : c.word(W::Off);
            fittedText(c, QRect(20 + 96 * i + 24, g.top + 27, 68, 24), text, 12, colour::text,
                       Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    // These blocks continue the 70 pixel rhythm of the groups above (96, 166, 236, 306). The last
    // scale words end at 306 + 50 + 16 = 372 of the panel's 380.
    for (const auto& [top, title] :
         {std::pair{236, W::AngleSnap}, std::pair{306, W::Acceleration}}) {
        c.p.fillRect(QRect(12, top - 6, c.rect.width() - 24, 1), colour::line);
        panelTitle(c, top, title);
        scaleWords(c, top + 50, W::Off, W::High);
    }
}

// ---- profiles

// The LED bar shows the profile's factory colour, as the program paints it after a reset.
QColor profile_colour(int number) {
    // Profiles count from 1 and the table from 0. A number of 0 would wrap to a huge index, so
    // callers have to pass 1 or more; the picture table passes 1 to 5.
    const kv::profiles::LedColour& c = kv::profiles::kDefaultLedColours[size_t(number - 1)];
    return QColor(c[0], c[1], c[2]);
}
// The LED area of every profile picture: the mask marks exactly this bar.
const QRect kLedBar(18, 72, 76, 6);

// How the picture's frame and texts look. Whether the profile was changed is a separate flag,
// because a normal, hot or selected profile can each carry the pencil.
enum class ProfileState { Normal, Hot, Selected, Off };

void profilePicture(Canvas& c, int number, ProfileState state, bool changed) {
    const bool off = state == ProfileState::Off;
    const QColor fill = off                               ? QColor(0x14, 0x16, 0x1a)
                        : state == ProfileState::Hot      ? colour::boxHot
                        : state == ProfileState::Selected ? QColor(0x2a, 0x2e, 0x36)
                                                          : colour::box;
    const QColor border = state == ProfileState::Selected ? colour::text
                          : state == ProfileState::Hot    ? colour::dim
                                                          : colour::line;
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    // The frame is inset by one pixel, so the outer half of the 2 pixel pen of a selected profile
    // ends exactly at the picture's edge and is not cut off.
    c.p.setPen(QPen(border, state == ProfileState::Selected ? 2 : 1));
    c.p.setBrush(fill);
    c.p.drawRoundedRect(QRectF(c.rect).adjusted(1, 1, -1, -1), 8, 8);
    c.p.restore();
    fittedText(c, QRect(8, 6, 96, 16), c.word(W::Profile), 11, off ? colour::faint : colour::dim);
    fittedText(c, QRect(0, 20, 112, 46), QString::number(number), 34,
               off ? colour::faint : colour::text, Qt::AlignCenter, true);
    if (off) {
        // The word takes y 64 to 84, across the place of the LED bar (72 to 78), so a switched-off
        // profile shows the word instead of the bar.
        fittedText(c, QRect(8, 64, 96, 20), c.word(W::Off), 12, colour::dim);
    } else {
        c.p.fillRect(kLedBar, profile_colour(number));
    }
    // Off wins over `changed`: a switched-off profile gets no pencil whatever the flag says.
    if (changed && !off) {
        // A small pencil: the profile differs from its factory settings.
        c.p.save();
        c.p.setRenderHint(QPainter::Antialiasing);
        c.p.setPen(QPen(colour::dim, 2.2, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(QPointF(93, 19), QPointF(102, 10));
        // The red tip continues the grey shaft from (93, 19). Flat caps make the two strokes meet
        // there; round or square ones would run over each other.
        c.p.setPen(QPen(colour::accent, 2.2, Qt::SolidLine, Qt::FlatCap));
        c.p.drawLine(QPointF(91, 21), QPointF(93, 19));
        c.p.restore();
    }
}

// White everywhere and black on the bar. It shares kLedBar and the 112 by 88 size with the profile
// pictures, and must keep both, or recolouring would miss the bar or spill over its edge.
void profileMask(Canvas& c) {
    c.p.fillRect(c.rect, QColor(255, 255, 255));
    c.p.fillRect(kLedBar, Qt::black);
}

void colourButton(Canvas& c, bool hot) {
    roundedBox(c.p, QRectF(c.rect).adjusted(1, 1, -1, -1), hot ? colour::boxHot : colour::box,
               hot ? colour::accent : colour::line, 6);
    // A conical gradient runs counter-clockwise from its start angle, here from twelve o'clock.
    QConicalGradient wheel(QRectF(c.rect).center(), 90);
    // Red stands at both ends so that the circle closes without a visible seam.
    const QColor hues[] = {Qt::red,  Qt::yellow,  Qt::green, Qt::cyan,
                           Qt::blue, Qt::magenta, Qt::red};
    // Seven colours have six gaps between them, so the stops run 0, 1/6, 2/6 up to 1. The divisor
    // has to be a floating-point number: whole-number division would put the first six stops at 0.
    for (int i = 0; i < 7; ++i) wheel.setColorAt(i / 6.0, hues[i]);
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::window, 1));
    c.p.setBrush(wheel);
    c.p.drawEllipse(QRectF(c.rect).center(), 9, 9);
    // A smaller disc in the box colour covers the middle and turns the wheel into a ring.
    c.p.setBrush(colour::box);
    c.p.drawEllipse(QRectF(c.rect).center(), 3.5, 3.5);
    c.p.restore();
}

// Laid over a profile's option (at its top-left corner) while the profile has changes that are
// not saved; amber, so it is told apart from the accent red of the changed set's pencil.
void unsavedDot(Canvas& c) {
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    // The dark outline separates the dot from whatever lies under it.
    c.p.setPen(QPen(colour::window, 1.5));
    c.p.setBrush(QColor(0xff, 0xb0, 0x20));
    c.p.drawEllipse(QRectF(c.rect).adjusted(1, 1, -1, -1));
    c.p.restore();
}

// Shown for a moment over the main window when a save has reached the mouse.
void savedNotice(Canvas& c) {
    // The alpha of 220 out of 255 lets about 14 percent of the window show through. This relies on
    // the picture being a PNG, as those named .bmp are drawn on an image without alpha.
    roundedBox(c.p, QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5), QColor(20, 20, 20, 220),
               colour::line, 12);
    checkGlyph(c.p, QRectF(14, 16, 32, 24), QColor(0x2e, 0xcc, 0x71), 4);
    // The text gets what the tick leaves free, x 54 to 170 of 180, and shrinks from 18 pixels in
    // languages where the word is longer.
    fittedText(c, QRect(54, 8, c.rect.width() - 64, c.rect.height() - 16), c.word(W::Saved), 18,
               colour::text, Qt::AlignLeft | Qt::AlignVCenter, true);
}

std::vector<Picture> profilePictures() {
    std::vector<Picture> pictures;
    struct Variant {
        // The number after the dash in the file name, so the rows below decide which look each
        // file holds.
        int suffix;
        ProfileState state;
        bool changed;
    };
    // Suffixes 5 to 7 repeat 1 to 3 with the pencil added. Off has no such twin, since its picture
    // would look the same.
    const Variant variants[] = {{1, ProfileState::Normal, false},   {2, ProfileState::Hot, false},
                                {3, ProfileState::Selected, false}, {4, ProfileState::Off, false},
                                {5, ProfileState::Normal, true},    {6, ProfileState::Hot, true},
                                {7, ProfileState::Selected, true}};
    for (int n = 1; n <= 5; ++n) {
        // Gives 5 times 7 pictures, Profile01-1.png to Profile05-7.png. The drawing functions keep
        // copies of `n` and `v`, because they run long after these loops have ended.
        for (const Variant& v : variants)
            pictures.push_back({QString("Profile0%1-%2.png").arg(n).arg(v.suffix), 112, 88,
                                [n, v](Canvas& c) { profilePicture(c, n, v.state, v.changed); }});
    }
    pictures.push_back({"ProfileSetting.png", 112, 88, profileMask});
    pictures.push_back({"ProfileUnsaved.png", 12, 12, unsavedDot});
    pictures.push_back({"SavedNotice.png", 180, 56, savedNotice});
    return pictures;
}

// ---- macro page

// Event icons sit on the dark list; the timer's black is its colour key.
void eventIcon(Canvas& c, int kind) {
    // Because black is the key here, the clock must not use pure black itself; the other icons
    // bring the list's own dark colour as their background.
    c.p.fillRect(c.rect, kind == 0 ? QColor(Qt::black) : QColor(0x0f, 0x11, 0x14));
    const QRectF r = QRectF(c.rect).adjusted(1, 1, -1, -1);
    switch (kind) {
        case 0:
            clockGlyph(c.p, r, QColor(0xff, 0xb0, 0x20));
            break;
        case 1:
            arrowGlyph(c.p, r, colour::accentHot, false);
            break;
        case 2:
            arrowGlyph(c.p, r, QColor(0x2e, 0xcc, 0x71), true);
            break;
        // Kind 3 in the table, and the fallback for any other number.
        default:
            mouseGlyph(c.p, r, QColor(0x3a, 0x8d, 0xff));
            break;
    }
}

void macroNameRow(Canvas& c) {
    QLinearGradient shade(0, 0, c.rect.width(), 0);
    shade.setColorAt(0, QColor(0x0f, 0x11, 0x14));
    shade.setColorAt(1, QColor(0x1a, 0x1d, 0x23));
    c.p.fillRect(c.rect, shade);
    // The line under the row starts at x 123 and runs to the right edge, leaving the left part of
    // the row without one.
    c.p.fillRect(QRect(123, c.rect.height() - 1, c.rect.width() - 123, 1), colour::line);
}

void recordButton(Canvas& c, bool lit, bool hot) {
    // A lit button has the same face as a hot one; the ring drawn next is what tells them apart.
    wordButtonText(c, c.word(W::Record), Look::Record, hot || lit);
    if (lit) {
        // The blinking frame: a bright ring around the record dot.
        c.p.save();
        c.p.setRenderHint(QPainter::Antialiasing);
        c.p.setPen(QPen(colour::accentHot, 2));
        c.p.setBrush(Qt::NoBrush);
        // The circle is 18 across and centred at x 18, halfway down the button. It is placed from
        // the left edge, so it stays put when a language makes the button wider.
        c.p.drawEllipse(QRectF(9, c.rect.height() / 2.0 - 9, 18, 18));
        c.p.restore();
    }
}

// A button drawn twice: normal as "<stem>1.png", hot as "<stem>2.png".
void addButtonPair(std::vector<Picture>& out, const QString& stem, int w, int h, W word, Look look,
                   texts::WidthOf width_of = nullptr) {
    // `hot` serves both as the flag for the face and, plus one, as the number in the file name.
    // With no `width_of`, `w` holds for every language.
    for (int hot = 0; hot < 2; ++hot)
        out.push_back({QString("%1%2.png").arg(stem).arg(hot + 1), w, h,
                       [word, look, hot](Canvas& c) { wordButton(c, word, look, hot); }, width_of});
}

// One whose width is the language's: English's stands for it where no language is given.
void addButtonPair(std::vector<Picture>& out, const QString& stem, texts::WidthOf width_of, int h,
                   W word, Look look) {
    // The plain number in third place selects the overload above, so this does not call itself.
    // Picture::size takes the language's own width whenever `width_of` is set.
    addButtonPair(out, stem, info(Lang::English).widths.*width_of, h, word, look, width_of);
}

}  // namespace

// Only builds the list; nothing is painted here. The generator calls each entry's drawing function
// later, once for every language and scale, so these functions must not keep anything from one
// call to the next.
std::vector<Picture> pagePictures() {
    constexpr texts::WidthOf kRecordWidth = &texts::LanguageWidths::macro_record;
    const int record_width = info(Lang::English).widths.*kRecordWidth;
    // Names must stay distinct even when case is ignored, or the generator stops before drawing.
    // An entry named .bmp gets an opaque image and therefore has to paint its whole rectangle,
    // with a background or a key colour.
    std::vector<Picture> p = {
        // Top and bottom bar.
        {"LanguageCombo.png", 115, 18, [](Canvas& c) { comboFace(c, false); }},
        {"LanguageComboHot.png", 115, 18, [](Canvas& c) { comboFace(c, true); }},
        {"BlackOut_On.bmp", 87, 34, [](Canvas& c) { ledSwitch(c, true); }},
        {"BlackOut_Off.bmp", 87, 34, [](Canvas& c) { ledSwitch(c, false); }},
        {"CloseWindow.bmp", 18, 18, [](Canvas& c) { closeGlyph(c, false); }},
        {"CloseWindow2.bmp", 18, 18, [](Canvas& c) { closeGlyph(c, true); }},
        {"MasterResetButton1.png", 253, 42,
         [](Canvas& c) { wordButton(c, W::MasterReset, Look::Plain, false); }},
        {"MasterResetButton3.png", 253, 42,
         [](Canvas& c) { wordButton(c, W::MasterReset, Look::Plain, true); }},
        {"QuitButton1.png", 154, 42, [](Canvas& c) { wordButton(c, W::Quit, Look::Plain, false); }},
        {"QuitButton3.png", 154, 42,
         [](Canvas& c) { wordButton(c, W::Quit, Look::Primary, true); }},
        {"HomeLink1.png", 36, 40, [](Canvas& c) { linkIcon(c, false, true); }},
        {"HomeLink2.png", 36, 40, [](Canvas& c) { linkIcon(c, true, true); }},
        {"SocialLink1.png", 28, 29, [](Canvas& c) { linkIcon(c, false, false); }},
        {"SocialLink2.png", 28, 29, [](Canvas& c) { linkIcon(c, true, false); }},
        {"SupportLink1.png", 107, 17, [](Canvas& c) { supportLink(c, false); }},
        {"SupportLink2.png", 107, 17, [](Canvas& c) { supportLink(c, true); }},
        {"vscrollbar.png", 36, 24, verticalBarParts},
        {"scrollbar.bmp", 24, 36, horizontalBarParts},
        // Shared controls.
        {"FunctionBox1.png", 200, 28, [](Canvas& c) { functionBox(c, false); }},
        {"FunctionBox2.png", 200, 28, [](Canvas& c) { functionBox(c, true); }},
        {"ValueBox.png", 50, 22, valueBox},
        {"DpiUp1.png", 20, 20, [](Canvas& c) { stepButton(c, true, false); }},
        {"DpiUp2.png", 20, 20, [](Canvas& c) { stepButton(c, true, true); }},
        {"DpiDown1.png", 20, 20, [](Canvas& c) { stepButton(c, false, false); }},
        {"DpiDown2.png", 20, 20, [](Canvas& c) { stepButton(c, false, true); }},
        {"SliderTrack.png", 100, 20, [](Canvas& c) { sliderTrack(c, QColor(0x30, 0x34, 0x3c)); }},
        {"SliderFore.png", 100, 20, [](Canvas& c) { sliderTrack(c, colour::accent); }},
        {"SliderThumb.png", 14, 20, [](Canvas& c) { sliderThumb(c, false); }},
        {"SliderThumbHot.png", 14, 20, [](Canvas& c) { sliderThumb(c, true); }},
        {"CheckBox.png", 18, 18, [](Canvas& c) { checkBox(c, false, false); }},
        {"CheckBoxHot.png", 18, 18, [](Canvas& c) { checkBox(c, true, false); }},
        {"CheckBoxOn.png", 18, 18, [](Canvas& c) { checkBox(c, false, true); }},
        {"Radio.png", 18, 18, [](Canvas& c) { radio(c, false, false); }},
        {"RadioHot.png", 18, 18, [](Canvas& c) { radio(c, true, false); }},
        {"RadioOn.png", 18, 18, [](Canvas& c) { radio(c, false, true); }},
        // Panels.
        {"DpiPanel.png", 293, 348, dpiPanel},
        {"SensorPanel.png", 310, 380, [](Canvas& c) { sensorPanel(c, false); }},
        {"SensorPanel98.png", 310, 380, [](Canvas& c) { sensorPanel(c, true); }},
        // Profile bar.
        {"ColorSettingbutton1.png", 30, 88, [](Canvas& c) { colourButton(c, false); }},
        {"ColorSettingbutton2.png", 30, 88, [](Canvas& c) { colourButton(c, true); }},
        // Macro page.
        {"MacroName_hot.png", 318, 18, macroNameRow},
        {"MacroSignTimer.bmp", 14, 14, [](Canvas& c) { eventIcon(c, 0); }},
        {"MacroSignDown.bmp", 14, 14, [](Canvas& c) { eventIcon(c, 1); }},
        {"MacroSignUp.bmp", 14, 14, [](Canvas& c) { eventIcon(c, 2); }},
        {"MacroSignMouse2.bmp", 14, 14, [](Canvas& c) { eventIcon(c, 3); }},
        {"MacroRecord1.png", record_width, 34, [](Canvas& c) { recordButton(c, false, false); },
         kRecordWidth},
        {"MacroRecord2.png", record_width, 34, [](Canvas& c) { recordButton(c, true, false); },
         kRecordWidth},
        {"MacroRecordHot.png", record_width, 34, [](Canvas& c) { recordButton(c, false, true); },
         kRecordWidth},
    };
    // Pairs given a LanguageWidths member are as wide as each language needs; those given a number
    // have one width in all languages.
    addButtonPair(p, "LiftOffButton", &texts::LanguageWidths::lift_off, 36, W::SurfaceButton,
                  Look::Plain);
    addButtonPair(p, "ProfileSavebutton", 71, 32, W::Save, Look::Plain);
    addButtonPair(p, "ProfileDefaultbutton", &texts::LanguageWidths::profile_default, 32,
                  W::Default, Look::Plain);
    addButtonPair(p, "MacroNew", 108, 30, W::New, Look::Plain);
    addButtonPair(p, "MacroRename", 108, 30, W::Rename, Look::Plain);
    addButtonPair(p, "MacroDelete", 108, 30, W::Delete, Look::Plain);
    addButtonPair(p, "MacroImport", 165, 30, W::Import, Look::Plain);
    addButtonPair(p, "MacroExport", 165, 30, W::Export, Look::Plain);
    addButtonPair(p, "MacroStop", 100, 34, W::Stop, Look::Plain);
    addButtonPair(p, "InsertDelay", &texts::LanguageWidths::insert_delay, 30, W::InsertDelay,
                  Look::Plain);
    addButtonPair(p, "EditDelay", &texts::LanguageWidths::edit_delay, 30, W::EditDelay,
                  Look::Plain);
    addButtonPair(p, "InsertMouseEvent", 220, 30, W::InsertMouse, Look::Plain);
    addButtonPair(p, "DeleteEvent", 220, 30, W::DeleteEvent, Look::Plain);
    const std::vector<Picture> profiles = profilePictures();
    // The order of the list has no effect on the files, so the profile pictures can simply go at
    // the end.
    p.insert(p.end(), profiles.begin(), profiles.end());
    return p;
}

}  // namespace kv::skin
