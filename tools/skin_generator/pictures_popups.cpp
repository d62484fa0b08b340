// Pictures of the popup windows. The question and notice pictures carry their words
// inside the source rectangles that layouts 221 and 177 show; the other positions
// follow layouts 220, 179, 216, 212 and 222.
#include "pictures.h"

namespace kv::skin {

namespace {

// Goes to popupFrame as the title without passing through c.word, so it reads the same in every
// language.
const QString kProduct = "Kestro V";

// A full confirmation dialog whose question lies in `area`, centred on the window's middle.
void confirmationText(Canvas& c, const QString& question, const QRect& area) {
    // The frame goes down first; the question is painted over it.
    popupFrame(c, 36, kProduct);
    // The text box has to be symmetric about x 330, half of the 660 pixel picture, yet stay inside
    // the area, so the nearer edge of the area decides its half width, less a 12 pixel margin. For
    // QRect(0, 81, 580, 49), right() is 579, so half is min(249, 330) - 12 = 237 and the box
    // starts at x 93 and is 474 wide. An area must reach more than 12 pixels past x 330 on both
    // sides, or the width drops to zero or below.
    const int half = std::min(area.right() - 330, 330 - area.left()) - 12;
    fittedText(c, QRect(330 - half, area.top(), 2 * half, area.height()), question, 17,
               colour::text, Qt::AlignCenter);
}

// Serves the questions that need nothing but a lookup in the canvas's language. The question about
// unsaved changes has a number filled in first, so it calls confirmationText directly.
void confirmation(Canvas& c, W question, const QRect& area) {
    confirmationText(c, c.word(question), area);
}

// Draws no frame: the whole picture is one flat colour, so the text rectangle can be shown alone
// without an edge or shading being cut.
void notice(Canvas& c, W text, const QRect& area) {
    c.p.fillRect(c.rect, colour::box);
    fittedText(c, area, c.word(text), 14, colour::text, Qt::AlignCenter);
}

void keyCap(Canvas& c) {
    QLinearGradient shade(0, 0, 0, c.rect.height());
    shade.setColorAt(0, QColor(0x8a, 0x90, 0x9a));
    shade.setColorAt(1, QColor(0x6a, 0x70, 0x7a));
    // The save and restore pair keeps the antialiasing hint, pen and brush from reaching whatever
    // is drawn next on the same painter.
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(QColor(0x4a, 0x4f, 0x57), 1));
    c.p.setBrush(shade);
    // A one pixel pen is centred on its path, so the half pixel inset puts the outline on the
    // middle of the outermost pixels. Without it, antialiasing would spread the line over two rows
    // and the outer half would fall off the picture.
    c.p.drawRoundedRect(QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    c.p.restore();
}

// The title picture sits on the title band at y 4, so it repeats the band's shading.
void titleOnBand(Canvas& c, W title) {
    // The gradient starts at -4 because row 0 of this picture is row 4 of the band. It spans 34
    // rows, so the picture begins 4/34, about 12 percent, into the shading. If the picture moves
    // on the band, both end points must move by the same amount.
    QLinearGradient band(0, -4, 0, 30);
    band.setColorAt(0, QColor(0x22, 0x25, 0x2c));
    band.setColorAt(1, QColor(0x17, 0x1a, 0x1f));
    c.p.fillRect(c.rect, band);
    // Taking 2 pixels off the bottom lifts the vertically centred text by one pixel.
    fittedText(c, c.rect.adjusted(0, 0, 0, -2), c.word(title), 15, colour::text,
               Qt::AlignLeft | Qt::AlignVCenter, true);
}

// ---- colour window: the preset swatches lie under layout 216's swatch options.
const QPoint kFrames[] = {{38, 96},  {142, 96},  {246, 96}, {350, 96},
                          {90, 190}, {194, 190}, {298, 190}};
// Paired with kFrames by index: the fourth colour, pure green, lands in the frame at (350, 96).
// Both arrays and the loop bound of 7 in colourPanel have to change together.
const QColor kPresets[] = {QColor(255, 0, 0),  QColor(255, 96, 0),  QColor(255, 200, 0),
                           QColor(0, 255, 0),  QColor(0, 200, 255), QColor(0, 0, 255),
                           QColor(160, 0, 255)};
// Base x of the custom colour half. The divider stands at 462, the channel letters at 506, the
// heading at 516 and the preview caption at 700, all derived from it, so the half moves as one.
constexpr int kCustomLeft = 470;

void colourPanel(Canvas& c) {
    popupFrame(c, 36, c.word(W::ColourTitle));
    fittedText(c, QRect(56, 47, 380, 24), c.word(W::Presets), 14, colour::text,
               Qt::AlignLeft | Qt::AlignVCenter, true);
    for (int i = 0; i < 7; ++i) {
        // The frame is 74 pixels square and the swatch 60, set in by 7, which leaves an even
        // border of 7 on every side. The first frame at (38, 96) gets its swatch at (45, 103).
        roundedBox(c.p, QRectF(kFrames[i], QSize(74, 74)), QColor(0x12, 0x14, 0x18), colour::line,
                   6);
        c.p.fillRect(QRect(kFrames[i] + QPoint(7, 7), QSize(60, 60)), kPresets[i]);
    }
    c.p.fillRect(QRect(kCustomLeft - 8, 50, 1, 250), colour::line);
    fittedText(c, QRect(kCustomLeft + 46, 47, 380, 24), c.word(W::Custom), 14, colour::text,
               Qt::AlignLeft | Qt::AlignVCenter, true);
    const char* const channels[] = {"R", "G", "B"};
    // One letter per colour channel, 38 pixels apart, at y 176, 214 and 252.
    for (int j = 0; j < 3; ++j)
        fittedText(c, QRect(kCustomLeft + 36, 176 + 38 * j, 20, 24), channels[j], 13, colour::text,
                   Qt::AlignCenter, true);
    fittedText(c, QRect(kCustomLeft + 230, 246, 122, 20), c.word(W::Preview), 12, colour::dim);
}

void selectionRing(Canvas& c) {
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::text, 3));
    // drawRoundedRect also fills with the current brush, so without this the ring could become a
    // solid block.
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRoundedRect(QRectF(c.rect).adjusted(2.5, 2.5, -2.5, -2.5), 6, 6);
    c.p.restore();
}

void targetMarker(Canvas& c) {
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setBrush(Qt::NoBrush);
    // The wide black ring must come first. The 1.5 pixel light ring then follows the same ellipse
    // and leaves 0.75 pixels of black on either side, so the marker shows up on both bright and
    // dark colours.
    c.p.setPen(QPen(Qt::black, 3));
    c.p.drawEllipse(QRectF(c.rect).adjusted(2, 2, -2, -2));
    c.p.setPen(QPen(colour::text, 1.5));
    c.p.drawEllipse(QRectF(c.rect).adjusted(2, 2, -2, -2));
    c.p.restore();
}

// ---- pad selection: words beside the controls of layout 212.
bool chinese(Lang lang) {
    return lang == Lang::TraditionalChinese || lang == Lang::SimplifiedChinese;
}

void padPanel(Canvas& c) {
    popupFrame(c, 36, c.word(W::PadTitle));
    // The label runs from checkLeft + 24 to a fixed end at x 286. Russian therefore gets 209
    // pixels of room where the other languages get 179.
    const int checkLeft = c.lang == Lang::Russian ? 53 : 83;
    // The two pad labels start at x 318 and end 8 pixels before the field: 90 pixels wide for
    // Chinese, 130 otherwise.
    const int fieldLeft = chinese(c.lang) ? 416 : 456;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    fittedText(c, QRect(checkLeft + 24, 62, 286 - checkLeft - 24, 24), c.word(W::CalibrationOn), 13,
               colour::text, left);
    fittedText(c, QRect(318, 62, fieldLeft - 326, 24), c.word(W::MakerPad), 13, colour::text, left);
    fittedText(c, QRect(318, 116, fieldLeft - 326, 24), c.word(W::CustomPad), 13, colour::text,
               left);
    c.p.fillRect(QRect(60, 176, 640, 1), colour::line);
    fittedText(c, QRect(83, 212, 200, 24), c.word(W::LiftOff), 13, colour::text, left);
    fittedText(c, QRect(294, 238, 150, 16), c.word(W::Low), 11, colour::dim, left);
    // Right aligned, so the word ends at the same place whatever its length in each language.
    fittedText(c, QRect(526, 238, 150, 16), c.word(W::High), 11, colour::dim,
               Qt::AlignRight | Qt::AlignVCenter);
    // The mouse held above its pad: the gap is the lift-off distance.
    roundedBox(c.p, QRectF(716, 210, 190, 20), QColor(0x26, 0x2a, 0x31), colour::line, 4);
    roundedBox(c.p, QRectF(770, 120, 80, 56), QColor(0x24, 0x27, 0x2e), QColor(0x45, 0x4a, 0x54),
               26);
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(colour::accent, 2, Qt::DashLine));
    // The mouse body ends at y 176 and the pad starts at y 210, so this line fills the gap with 2
    // pixels spare at each end. Moving either box means moving the line and both arrows.
    c.p.drawLine(QPointF(880, 178), QPointF(880, 208));
    c.p.restore();
    arrowGlyph(c.p, QRectF(872, 176, 16, 16), colour::accent, true);
    arrowGlyph(c.p, QRectF(872, 194, 16, 16), colour::accent, false);
}

// ---- calibration pictures, 446 by 286: a pad and the mouse's zigzag over it.
const QRectF kPad(40, 20, 366, 196);

// Maps progress along the track to a point. The six points make five legs of equal length, so
// equal steps of t are equal distances. For t = 0.5, scaled is 2.5, the leg is the third one and
// the result is halfway from (70, 104) to (376, 134), which is (223, 119).
QPointF zigzagPoint(double t) {
    const QPointF points[] = {{70, 44}, {376, 74}, {70, 104}, {376, 134}, {70, 164}, {376, 194}};
    // Progress below 0 or above 1 is held at the ends of the track.
    const double scaled = std::clamp(t, 0.0, 1.0) * 5;
    // At t = 1 scaled is 5, and an index of 5 would make the next lookup read past the array.
    // Holding it at 4 gives a fraction of 1 on the last leg, which is exactly the end point.
    const int i = std::min(4, int(scaled));
    return points[i] + (points[i + 1] - points[i]) * (scaled - i);
}

// Fills the whole picture, so each calibration picture has to call it before drawing anything
// else.
void padScene(Canvas& c) {
    c.p.fillRect(c.rect, QColor(0x0f, 0x11, 0x14));
    roundedBox(c.p, kPad, QColor(0x1a, 0x1d, 0x23), colour::line, 10);
    c.p.setPen(QColor(0x20, 0x23, 0x29));
    // Surface lines every 12 pixels, from x 52 to x 400. They stop 4 pixels short of the pad's top
    // and bottom, which keeps them off its border.
    for (int x = int(kPad.left()) + 12; x < kPad.right(); x += 12)
        c.p.drawLine(x, kPad.top() + 4, x, kPad.bottom() - 4);
}

// Draws the track from its start up to `progress` and a mouse body centred on the point reached.
// With progress 0 no line is added and just the mouse appears.
void zigzag(Canvas& c, double progress, bool dashed) {
    QPainterPath path(zigzagPoint(0));
    const int steps = 60;
    // Sixty steps give each of the five legs twelve, so every corner falls on a step and is drawn
    // sharp. A step count that is not a multiple of five would cut the corners.
    for (int i = 1; i <= steps * progress; ++i) path.lineTo(zigzagPoint(double(i) / steps));
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(dashed ? colour::dim : colour::accent, 2.5,
                    dashed ? Qt::DashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    c.p.drawPath(path);
    c.p.restore();
    const QPointF at = zigzagPoint(progress);
    roundedBox(c.p, QRectF(at - QPointF(14, 20), QSizeF(28, 40)), QColor(0x30, 0x34, 0x3c),
               colour::text, 13);
    // The highlight spans 12 to 1 pixels left of the centre, so it marks the left mouse button.
    c.p.fillRect(QRectF(at.x() - 12, at.y() - 18, 11, 14), colour::accent);
}

// The default top of 232 puts the words below the pad, which ends at y 216. Result pictures pass a
// smaller value to place them on the pad.
void caption(Canvas& c, const QString& text, int top = 232) {
    fittedText(c, QRect(20, top, c.rect.width() - 40, 40), text, 15, colour::text, Qt::AlignCenter,
               true);
}

void calibrationIdle(Canvas& c) {
    padScene(c);
    mouseGlyph(c.p, QRectF(203, 86, 40, 60), colour::dim);
}

void calibrationArmed(Canvas& c) {
    padScene(c);
    // The dashed full track goes first so that the solid pass is drawn over it.
    zigzag(c, 1.0, true);
    zigzag(c, 0.0, false);
    caption(c, c.word(W::Hold));
}

void calibrationRunning(Canvas& c, int frame) {
    padScene(c);
    zigzag(c, 1.0, true);
    // Frames 0 to 5 become progress 1/6 to 1, so the first frame already shows movement and the
    // last one covers the whole track. Frame 0 ends near (325, 69), five sixths along the first
    // leg.
    zigzag(c, (frame + 1) / 6.0, false);
    caption(c, c.word(W::Measuring));
}

// A new value needs both an icon and a word in calibrationOutcome: the word choice falls back to
// W::Error, while the icon tests have no fallback.
enum class Outcome { Done, Timeout, Error };

void calibrationOutcome(Canvas& c, Outcome outcome) {
    padScene(c);
    // Centred on x 223, the middle of the 446 pixel picture. It ends at y 128, above the caption
    // at 150.
    const QRectF icon(188, 58, 70, 70);
    if (outcome == Outcome::Done)
        checkGlyph(c.p, icon.adjusted(6, 12, -6, -12), QColor(0x2e, 0xcc, 0x71), 8);
    if (outcome == Outcome::Timeout) clockGlyph(c.p, icon, QColor(0xff, 0xb0, 0x20));
    if (outcome == Outcome::Error)
        crossGlyph(c.p, icon.adjusted(12, 12, -12, -12), colour::accentHot, 8);
    const W text = outcome == Outcome::Done      ? W::Done
                   : outcome == Outcome::Timeout ? W::Timeout
                                                 : W::Error;
    caption(c, c.word(text), 150);
}

// Adds the normal and highlighted pictures of one button, which differ only in the last argument
// to wordButton. Both file names are passed whole because the endings vary: some pairs use 1 and
// 3, others 1 and 2.
void addPair(std::vector<Picture>& out, const QString& normal, const QString& hot, int w, int h,
             W word, Look look) {
    // The word and look are captured by value since the function stored in the list outlives this
    // call; references to the parameters would dangle.
    out.push_back({normal, w, h, [word, look](Canvas& c) { wordButton(c, word, look, false); }});
    out.push_back({hot, w, h, [word, look](Canvas& c) { wordButton(c, word, look, true); }});
}

}  // namespace

// Builds a list and paints nothing itself. Each entry holds a file name, a width, a height and a
// function that paints onto a canvas. The drawing code above relies on the sizes given here, so a
// changed size usually needs changed coordinates too.
std::vector<Picture> popupPictures() {
    std::vector<Picture> p = {
        // Confirmations (layout 221): the questions lie where the labels show them.
        {"ApplySetting_Dialog.bmp", 660, 294,
         [](Canvas& c) { confirmation(c, W::QSave, QRect(0, 81, 580, 49)); }},
        {"MasterReset_Dialog.bmp", 660, 294,
         [](Canvas& c) { confirmation(c, W::QReset, QRect(0, 81, 620, 49)); }},
        {"ExitProgram_Dialog.bmp", 660, 294,
         [](Canvas& c) { confirmation(c, W::QExit, QRect(0, 81, 640, 49)); }},
        {"APDetection_Dialog.bmp", 660, 294,
         [](Canvas& c) { confirmation(c, W::QNotDetected, QRect(0, 40, 652, 75)); }},
        // Message box (layout 177).
        {"MessageBox_Dialog .png", 305, 206, [](Canvas& c) { popupFrame(c, 26, QString()); }},
        {"MacroOverMax_box.png", 305, 206,
         [](Canvas& c) { notice(c, W::MacroLimit, QRect(22, 42, 260, 56)); }},
        {"MacroRepeat1_99_box.png", 305, 206,
         [](Canvas& c) { notice(c, W::Repeat99, QRect(26, 50, 240, 50)); }},
        // Single key popup (layout 220).
        {"KeysPopup_Dialog.png", 627, 296,
         [](Canvas& c) {
             popupFrame(c, 34, QString());
             // Margins of 30 pixels on both sides fill the 627 pixel width exactly.
             fittedText(c, QRect(30, 194, 567, 32), c.word(W::KeysHint), 12, colour::dim);
         }},
        {"KeyCap.png", 90, 30, keyCap},
        // Macro play options (layout 179).
        {"MacroPlayOption_Dialog.png", 658, 294,
         [](Canvas& c) {
             // The title stays empty here because MacroPlayTitle.png carries it as a separate
             // picture for the band.
             popupFrame(c, 34, QString());
             fittedText(c, QRect(20, 84, 166, 30), c.word(W::PlayMode), 14, colour::text,
                        Qt::AlignRight | Qt::AlignVCenter);
         }},
        {"MacroPlayTitle.png", 580, 26, [](Canvas& c) { titleOnBand(c, W::PlayTitle); }},
        {"PlayModeCombo.png", 400, 30, [](Canvas& c) { comboFace(c, false); }},
        {"PlayModeComboHot.png", 400, 30, [](Canvas& c) { comboFace(c, true); }},
        // Colour setting (layout 216).
        {"ColorSettingPanel.png", 935, 373, colourPanel},
        {"ColorSettingSel.png", 74, 74, selectionRing},
        {"ColorSettingTarget.png", 13, 13, targetMarker},
        // Pad selection (layout 212).
        {"Calibration_surface.png", 936, 373, padPanel},
        {"PadCombo.png", 220, 30, [](Canvas& c) { comboFace(c, false); }},
        {"PadComboHot.png", 220, 30, [](Canvas& c) { comboFace(c, true); }},
        {"PadComboDisabled.png", 220, 30, [](Canvas& c) { comboFace(c, false, false); }},
        {"OtherPad1.png", 216, 30,
         [](Canvas& c) { roundedBox(c.p, c.rect, QColor(0x0c, 0x0e, 0x11), colour::line, 4); }},
        {"OtherPad2.png", 216, 30,
         [](Canvas& c) { roundedBox(c.p, c.rect, colour::boxHot, colour::accent, 4); }},
        {"OtherPadDisabled.png", 216, 30,
         [](Canvas& c) { roundedBox(c.p, c.rect, colour::box, colour::line, 4); }},
        // Calibration (layout 222).
        {"Calibration_manual.PNG", 936, 373,
         [](Canvas& c) {
             // Just the title and a divider are painted; the calibration scenes are separate
             // pictures of 446 by 286.
             popupFrame(c, 36, c.word(W::CalTitle));
             c.p.fillRect(QRect(458, 50, 1, 270), colour::line);
         }},
        {"Calibration-0.png", 446, 286, calibrationIdle},
        {"Calibration-1.png", 446, 286, [](Canvas& c) { calibrationOutcome(c, Outcome::Done); }},
        {"Calibration-2.png", 446, 286, calibrationArmed},
        {"Calibration_Timeout.png", 446, 286,
         [](Canvas& c) { calibrationOutcome(c, Outcome::Timeout); }},
        {"Calibration_Error.png", 446, 286,
         [](Canvas& c) { calibrationOutcome(c, Outcome::Error); }},
    };
    // The question about unsaved changes (layout 221), one per profile: it names the profile.
    for (int number = 1; number <= 5; ++number) {
        p.push_back(
            {QString("UnsavedProfile%1_Dialog.png").arg(number), 660, 294, [number](Canvas& c) {
                 // The translated text must contain %1 in every language, as arg() has nothing to
                 // replace without it and the profile number would be lost.
                 confirmationText(c, c.word(W::QUnsaved).arg(number), QRect(0, 40, 652, 75));
             }});
    }
    for (int frame = 0; frame < 6; ++frame) {
        // The first frame has no digit in its name; the following ones are numbered 1 to 5.
        const QString name =
            frame == 0 ? "Calibration_Ing.png" : QString("Calibration_Ing%1.png").arg(frame);
        p.push_back({name, 446, 286, [frame](Canvas& c) { calibrationRunning(c, frame); }});
    }
    addPair(p, "DialogOKButton1.png", "DialogOKButton3.png", 131, 34, W::Ok, Look::Primary);
    addPair(p, "DialogCancelButton1.png", "DialogCancelButton3.png", 131, 34, W::Cancel,
            Look::Plain);
    addPair(p, "DialogSaveButton1.png", "DialogSaveButton3.png", 131, 34, W::Save, Look::Primary);
    addPair(p, "DialogDiscardButton1.png", "DialogDiscardButton3.png", 131, 34, W::Discard,
            Look::Plain);
    for (int hot = 0; hot < 2; ++hot) {
        // The file number is one more than the flag: 1 is the normal picture and 2 the highlighted
        // one.
        p.push_back({QString("ColorUp%1.png").arg(hot + 1), 22, 24,
                     [hot](Canvas& c) { stepButton(c, true, hot); }});
        p.push_back({QString("ColorDown%1.png").arg(hot + 1), 22, 24,
                     [hot](Canvas& c) { stepButton(c, false, hot); }});
    }
    addPair(p, "Calibrate1.png", "Calibrate2.png", 150, 36, W::Calibrate, Look::Primary);
    addPair(p, "Recalibrate1.png", "Recalibrate2.png", 150, 36, W::Recalibrate, Look::Primary);
    addPair(p, "AddPad1.png", "AddPad2.png", 120, 30, W::AddPad, Look::Plain);
    addPair(p, "DeletePad1.png", "DeletePad2.png", 120, 30, W::DeletePad, Look::Plain);
    return p;
}

}  // namespace kv::skin
