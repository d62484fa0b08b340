// Frameless windows: layout attachment, shape, caption dragging, the message
// hook and key state.
#include "ui/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QtMath>

#include "ui/container.h"
#include "ui/control.h"
#include "ui/key_codes.h"
#include "ui/layout_read_ahead.h"
#include "ui/picture_log.h"
#include "ui/scroll_bar.h"
#include "ui/window_region.h"

namespace kv::ui {

bool isWaylandSession() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Window::Window(QWidget* owner)
    : QWidget(owner ? owner->window() : nullptr,
              (owner ? Qt::Tool : Qt::Window) | Qt::FramelessWindowHint),
      m_manager(*this),
      m_popup(owner != nullptr) {
    if (m_popup) setAttribute(Qt::WA_DeleteOnClose);
    // A Wayland compositor takes the shape for input only and shows the whole buffer: what lies
    // outside the shape must be see-through there, so the window has an alpha channel, paints
    // its own background inside the shape (paintEvent) and clips its content to the shape
    // (applyShape). Set before the native window exists, which is made with or without one.
    if (isWaylandSession()) setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    qApp->installEventFilter(this);
}

Window::~Window() {
    qApp->removeEventFilter(this);
}

bool Window::loadLayout(int id, const Factory& factory) {
    LayoutBuilder builder(&m_manager);
    Control* built = builder.buildResource(id, factory);
    m_layoutErrors = builder.errors();
    if (!built) return false;
    setContent(built);
    return true;
}

void Window::setContent(Control* root) {
    delete m_root;
    m_root = root;
    if (!root) return;
    root->setParent(this);
    if (!mask().isEmpty()) applyShape(mask());
    root->show();
    // Pages build their own layouts without this window's manager; the window's scroll-bar
    // styles reach their lists and containers here.
    const QString vertical = m_manager.defaultAttributes("VScrollBar");
    const QString horizontal = m_manager.defaultAttributes("HScrollBar");
    QList<Container*> containers = root->findChildren<Container*>();
    if (auto* top = qobject_cast<Container*>(root)) containers << top;
    for (Container* c : containers) {
        if (c->verticalScrollBar() && !vertical.isEmpty())
            c->verticalScrollBar()->applyAttributeList(vertical);
        if (c->horizontalScrollBar() && !horizontal.isEmpty())
            c->horizontalScrollBar()->applyAttributeList(horizontal);
    }
    if (m_manager.initialSize().isValid() && !m_manager.initialSize().isEmpty())
        resize(m_manager.initialSize());
    root->setGeometry(rect());
}

void Window::showCentred() {
    // Placed before it is mapped: a window moved once on the screen is drawn twice.
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner ? owner->screen() : this->screen();
    const QRect avail = screen ? screen->availableGeometry() : QRect();
    QRect frame = geometry();
    frame.moveCenter(owner ? owner->geometry().center() : avail.center());
    if (avail.isValid()) {
        frame.moveRight(std::min(frame.right(), avail.right()));
        frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
        frame.moveLeft(std::max(frame.left(), avail.left()));
        frame.moveTop(std::max(frame.top(), avail.top()));
    }
    move(frame.topLeft());
    // A main window is mapped before its controls are shown: the first control shown starts
    // the toolkit's accessibility bridge (round trips to the session bus), which need not hold
    // up the window's appearing. Nothing is painted before the controls are shown again.
    Control* content = m_popup || isVisible() ? nullptr : m_manager.root();
    if (content && content->isHidden()) content = nullptr;
    if (content) content->hide();
    show();
    if (content) {
        content->show();
        // The pictures the first paint draws whatever the state of the controls are read while
        // the window is mapped and that paint prepared.
        std::vector<ImageSpec> pictures{content->backgroundPicture()};
        for (const Control* control : content->findChildren<Control*>())
            if (control->isVisibleTo(this)) pictures.push_back(control->backgroundPicture());
        m_manager.readAhead(pictures);
    }
    // A window manager gives a new window the keyboard only when asked: a popup must take it
    // from its owner, or Enter and Escape go to the window behind. A Wayland compositor gives
    // a new window the keyboard itself and refuses the request (with a warning on the console).
    if (m_popup) takeKeyboard();
}

void Window::takeKeyboard() {
    if (isWaylandSession()) return;
    raise();
    activateWindow();
}

bool Window::setMaskBitmap(const QString& path) {
    const QRegion* ahead = LayoutReadAhead::outline(path);
    const QRegion shape = ahead ? *ahead : regionFromRects(maskRowsOfFile(path));
    m_hasMaskBitmap = !shape.isEmpty();
    applyShape(shape);
    return m_hasMaskBitmap;
}

void Window::applyShape(const QRegion& shape) {
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
    // The toolkit clips what a child draws to the child's own mask, not to the window's.
    if (m_root && testAttribute(Qt::WA_TranslucentBackground)) {
        if (shape.isEmpty())
            m_root->clearMask();
        else
            m_root->setMask(shape.translated(-m_root->pos()));
    }
}

QRect Window::captionBand() const {
    const Edges c = m_manager.caption();
    return QRect(QPoint(c.left, c.top), QPoint(width() - c.right - 1, c.bottom - 1));
}

Control* Window::controlAt(const QPoint& clientPoint) const {
    for (QWidget* w = childAt(clientPoint); w; w = w->parentWidget()) {
        if (auto* control = qobject_cast<Control*>(w)) return control;
    }
    return nullptr;
}

bool Window::isCaptionPoint(const QPoint& clientPoint) const {
    if (!captionBand().contains(clientPoint)) return false;
    const Control* control = controlAt(clientPoint);
    return control && !control->blocksCaptionDrag();
}

quint8 Window::keyState(int virtualKey) const {
    return virtualKey >= 0 && virtualKey < 256 && m_keysDown[size_t(virtualKey)] ? 0x80 : 0;
}

QColor Window::pixelColour(const QPoint& clientPoint) {
    // The picture has the screen's pixels: at scale 2 a point covers four of them.
    const QImage shot = grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    const QPoint pixel(qFloor((clientPoint.x() + 0.5) * scale), qFloor((clientPoint.y() + 0.5) * scale));
    return shot.valid(pixel) ? shot.pixelColor(pixel) : QColor();
}

bool Window::saveScreenshot(const QString& path) {
    if (!grab().save(path, "PNG")) return false;
    log_picture(path, *this);
    return true;
}

void Window::paintEvent(QPaintEvent* event) {
    if (testAttribute(Qt::WA_TranslucentBackground)) {
        // The background the toolkit leaves out for a see-through window; the shape clips it.
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!mask().isEmpty()) painter.setClipRegion(mask());
        painter.fillRect(event->rect(), palette().window());
    }
    if (m_initSent) return;
    // "windowinit" comes once, right after the first paint.
    m_initSent = true;
    m_manager.post({"windowinit", m_root, {}, {}, 0, 0});
}

void Window::resizeEvent(QResizeEvent*) {
    // A layout with a size of its own keeps it, also in a maximised window.
    const QSize layout = m_manager.initialSize();
    if (m_root)
        m_root->setGeometry(layout.isValid() && !layout.isEmpty() ? QRect({}, layout) : rect());
    const QSize corner = m_manager.roundCorner();
    if (!m_hasMaskBitmap && !corner.isEmpty()) applyShape(roundedRegion(size() + QSize(1, 1), corner));
}

// Qt hands an ignored mouse event on to the parent widgets; the hook sees it once.
bool Window::isSameEventAsLast(const QEvent* event) {
    SeenEvent seen{int(event->type()), 0, {}, 0, 0};
    if (auto* mouse = dynamic_cast<const QSinglePointEvent*>(event)) {
        seen.timestamp = mouse->timestamp();
        seen.global = mouse->globalPosition();
        seen.detail = int(mouse->buttons());
    }
    if (auto* key = dynamic_cast<const QKeyEvent*>(event)) {
        seen.timestamp = key->timestamp();
        seen.detail = key->key();
        // Both Ctrl keys are one Qt key: released in the same millisecond they differ here only.
        seen.native = quint64(key->nativeScanCode()) << 32 | key->nativeVirtualKey();
    }
    const bool same = seen.type == m_lastEvent.type && seen.timestamp == m_lastEvent.timestamp &&
                      seen.global == m_lastEvent.global && seen.detail == m_lastEvent.detail &&
                      seen.native == m_lastEvent.native;
    m_lastEvent = seen;
    return same;
}

bool Window::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            break;
        case QEvent::WindowDeactivate:
            if (watched == this) m_keysDown.fill(false);
            return false;
        case QEvent::Enter:
            // A control lights up on entering; where the hook swallows the pointer it must not.
            return enterSwallowed(watched, static_cast<QEnterEvent*>(event));
        default:
            return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this) return false;
    if (isSameEventAsLast(event)) return false;
    return handleInput(target, event);
}

bool Window::enterSwallowed(QObject* watched, QEnterEvent* event) {
    auto* control = qobject_cast<Control*>(watched);
    if (!control || control->window() != this) return false;
    Message m(Message::Type::MouseMove, control->mapTo(this, event->position().toPoint()));
    m.entering = true;
    m.modifiers = event->modifiers();
    return onMessage(m);
}

static Message mouseMessage(QEvent::Type type, Qt::MouseButton button, bool& known) {
    known = true;
    using T = Message::Type;
    const bool down = type == QEvent::MouseButtonPress;
    const bool dbl = type == QEvent::MouseButtonDblClick;
    Message m(T::MouseMove);
    if (type == QEvent::MouseMove) return m;
    switch (button) {
        case Qt::LeftButton:
            m.type = dbl ? T::LeftDoubleClick : down ? T::LeftDown : T::LeftUp;
            break;
        case Qt::RightButton:
            m.type = down || dbl ? T::RightDown : T::RightUp;
            break;
        case Qt::MiddleButton:
            m.type = down || dbl ? T::MiddleDown : T::MiddleUp;
            break;
        case Qt::BackButton:
        case Qt::ForwardButton:
            m.type = down || dbl ? T::XDown : T::XUp;
            m.xButton = button == Qt::BackButton ? 1 : 2;
            break;
        default:
            known = false;
    }
    return m;
}

bool Window::handleInput(QWidget* target, QEvent* event) {
    if (auto* key = dynamic_cast<QKeyEvent*>(event)) {
        const VirtualKey vk = virtualKeyFor(key->key(), key->modifiers(), key->nativeVirtualKey());
        Message m(event->type() == QEvent::KeyPress ? Message::Type::KeyDown
                                                    : Message::Type::KeyUp);
        m.virtualKey = vk.code;
        m.extendedKey = vk.extended;
        m.autoRepeat = key->isAutoRepeat();
        m.modifiers = key->modifiers();
        trackKey(m, vk.sideCode);
        return onMessage(m);
    }
    if (auto* wheel = dynamic_cast<QWheelEvent*>(event)) {
        Message m(Message::Type::Wheel, target->mapTo(this, wheel->position().toPoint()));
        m.wheelDelta = wheel->angleDelta().y();
        m.modifiers = wheel->modifiers();
        return onMessage(m);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    bool known = false;
    Message m = mouseMessage(event->type(), mouse->button(), known);
    if (!known) return false;
    m.point = target == this ? mouse->position().toPoint()
                             : target->mapTo(this, mouse->position().toPoint());
    m.modifiers = mouse->modifiers();
    m_manager.setLastPointer(m.point);
    if (onMessage(m)) return true;

    // Dragging by the caption band: the window manager or compositor moves the window where it
    // can (a Wayland client cannot place its own window), else the window follows the pointer.
    // It starts with the first move, so a double-click on the caption stays the window's.
    if (m.type == Message::Type::LeftDown && isCaptionPoint(m.point)) {
        m_dragging = true;
        m_dragOffset = mouse->globalPosition().toPoint() - pos();
    } else if (m.type == Message::Type::MouseMove && m_dragging &&
               (mouse->buttons() & Qt::LeftButton)) {
        if (windowHandle() && windowHandle()->startSystemMove()) {
            m_dragging = false;
            return false;
        }
        move(mouse->globalPosition().toPoint() - m_dragOffset);
    } else if (m.type == Message::Type::LeftUp) {
        m_dragging = false;
    }
    return false;
}

void Window::trackKey(const Message& message, int sideCode) {
    const bool down = message.type == Message::Type::KeyDown;
    if (sideCode > 0) {
        // Shift, Ctrl and Alt stay down while either side is held.
        m_keysDown[size_t(sideCode)] = down;
        const int otherSide = sideCode ^ 1;
        m_keysDown[size_t(message.virtualKey)] = down || m_keysDown[size_t(otherSide)];
    } else if (message.virtualKey > 0 && message.virtualKey < 256) {
        m_keysDown[size_t(message.virtualKey)] = down;
    }
}

}  // namespace kv::ui
