#include "app/busy_indicator.h"

#include <QPainter>

namespace kv::app {

namespace {

constexpr int kSize = 72;
constexpr int kTurnMs = 40;
constexpr int kStepDegrees = 18;

}  // namespace

BusyIndicator::BusyIndicator(QWidget* window) : QWidget(window) {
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
}

void BusyIndicator::set_busy(bool busy) {
    if (busy) {
        if (!isVisible() && !m_delay.isActive()) m_delay.start();
        return;
    }
    m_delay.stop();
    m_turn.stop();
    hide();
}

void BusyIndicator::appear() {
    // In the middle of the window as it is now (it may have been maximised).
    const QWidget* window = parentWidget();
    move((window->width() - width()) / 2, (window->height() - height()) / 2);
    raise();
    show();
    m_turn.start();
}

void BusyIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 20, 200));
    p.drawRoundedRect(rect(), 12, 12);
    const QRectF ring = QRectF(rect()).adjusted(18, 18, -18, -18);
    p.setPen(QPen(QColor(90, 90, 90), 5));
    p.drawEllipse(ring);
    p.setPen(QPen(QColor(0, 174, 239), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(ring, -m_angle * 16, 100 * 16);  // a quarter and a bit, turning clockwise
}

}  // namespace kv::app
