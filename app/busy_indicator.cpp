/*
 * Draws a small overlay in the middle of its parent window, either a turning ring or a "Saved"
 * picture. Starting work arms a one-shot delay, whose end shows the ring and starts the repeating
 * turn timer; ending work stops both. The picture takes the ring's place until its own timer runs
 * out or new work starts. Whether m_saved_picture is null decides which of the two is painted and
 * whether the end of work hides the widget.
 */
#include "app/busy_indicator.h"

#include <QPainter>

#include "ui/paint_manager.h"

namespace kv::app {

namespace {

constexpr int kSize = 72;
constexpr int kTurnMs = 40;
// Twenty steps make a full turn, so at 40 ms a step the ring goes round in about 800 ms.
constexpr int kStepDegrees = 18;
constexpr const char* kSavedPicture = "SavedNotice.png";

}  // namespace

BusyIndicator::BusyIndicator(QWidget* window, ui::PaintManager* pictures)
    : QWidget(window), m_pictures(pictures) {
    setObjectName(QStringLiteral("busy_indicator"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(kSize, kSize);
    hide();
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &BusyIndicator::appear);
    m_turn.setInterval(kTurnMs);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + kStepDegrees) % 360;
        update();
    });
    m_saved.setSingleShot(true);
    m_saved.setInterval(kSavedMs);
    connect(&m_saved, &QTimer::timeout, this, [this] {
        end_saved();
        hide();
    });
}

void BusyIndicator::set_busy(bool busy) {
    if (busy) {
        // New work: the ring again, not a "Saved" that belongs to the work before.
        if (showing_saved()) {
            end_saved();
            hide();
        }
        // Repeated calls while the delay runs or the ring shows change nothing, so the delay
        // counts from the first one.
        if (!isVisible() && !m_delay.isActive()) m_delay.start();
        return;
    }
    m_delay.stop();
    m_turn.stop();
    if (!showing_saved()) hide();
}

void BusyIndicator::show_saved() {
    if (!m_pictures) return;
    const QImage& picture = m_pictures->image(kSavedPicture, std::nullopt);
    if (picture.isNull()) return;  // a skin without it: the ring's end says enough
    m_delay.stop();
    m_turn.stop();
    m_saved_picture = picture;
    setFixedSize(picture.size());
    centre();
    raise();
    show();
    update();
    m_saved.start();
    emit savedShown();
}

// Dropping the picture is what makes showing_saved() false. The size goes back to the ring's,
// since centre() works from the current width and height.
void BusyIndicator::end_saved() {
    m_saved.stop();
    m_saved_picture = QImage();
    setFixedSize(kSize, kSize);
}

void BusyIndicator::centre() {
    // In the middle of the window as it is now (it may have been maximised).
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
}

void BusyIndicator::appear() {
    centre();
    raise();
    show();
    m_turn.start();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (showing_saved()) {
        p.drawImage(rect(), m_saved_picture);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20, 200));
    p.drawRoundedRect(rect(), 12, 12);
    const QRectF ring = QRectF(rect()).adjusted(18, 18, -18, -18);
    p.setPen(QPen(QColor(90, 90, 90), 5));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0, 174, 239), 5, Qt::SolidLine, Qt::RoundCap));
    // QPainter takes sixteenths of a degree: at m_angle 18 the arc starts at -288 and spans 1600,
    // which is 100 degrees.
    p.drawArc(ring, -m_angle * 16, 100 * 16);  // a quarter and a bit, turning clockwise
}

}  // namespace kv::app
