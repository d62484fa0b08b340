// Window: a frameless top-level window built from an XML layout, with its paint
// manager. A main window or a popup owned by another window (no taskbar entry,
// rounded corners, centred over its owner). Input passes through onMessage first,
// where the program may swallow it; the caption band drags the window.
#pragma once

#include <QEnterEvent>
#include <QRegion>
#include <QWidget>
#include <array>

#include "ui/layout_builder.h"
#include "ui/paint_manager.h"

namespace kv::ui {

// Input as the program's message hook sees it; points in client coordinates.
struct Message {
    enum class Type {
        MouseMove,
        LeftDown,
        LeftUp,
        LeftDoubleClick,
        RightDown,
        RightUp,
        MiddleDown,
        MiddleUp,
        XDown,  // side buttons: xButton 1 back, 2 forward
        XUp,
        Wheel,
        KeyDown,
        KeyUp,
    };
    Message(Type type, const QPoint& point = {}) : type(type), point(point) {}
    Type type;
    QPoint point;
    int xButton = 0;
    int wheelDelta = 0;        // multiples of 120 per notch
    int virtualKey = 0;        // Windows virtual-key code of a key message
    bool extendedKey = false;  // bit 24 of a key message's key data
    bool autoRepeat = false;
    // A MouseMove for the pointer entering a control without moving (a window above it opened
    // or closed): swallowing it keeps the control from lighting up, and it is no user action.
    bool entering = false;
    Qt::KeyboardModifiers modifiers{};
};

// True when the program is a Wayland client: windows cannot be placed on the screen, shaped
// for the eye or handed the keyboard by the program, only by the compositor.
bool isWaylandSession();

class Window : public QWidget {
    Q_OBJECT
  public:
    // A main window when `owner` is null, else a popup owned by `owner`'s window.
    explicit Window(QWidget* owner = nullptr);
    ~Window() override;

    PaintManager& manager() { return m_manager; }
    Control* root() const { return m_root; }
    bool isPopup() const { return m_popup; }

    // Builds layout `id` (see LayoutBuilder::resourcePath) and shows it in this window.
    bool loadLayout(int id, const Factory& factory = {});
    // Shows an already built control tree; the window takes its size from the layout.
    void setContent(Control* root);
    QStringList layoutErrors() const { return m_layoutErrors; }

    // Centres over the owner window (the screen for a main window), inside the work area. A
    // popup is a transient child of its owner: a Wayland compositor, which ignores where a
    // client puts its windows, places it over the owner itself.
    void showCentred();
    // Raises the window and gives it the keyboard where the program may ask for that (not on
    // Wayland, where the compositor gives a new window the keyboard).
    void takeKeyboard();

    // Cuts the window to the non-white pixels of a mask picture. False, and no
    // region, when the picture is missing or wholly white.
    bool setMaskBitmap(const QString& path);
    QRegion region() const { return mask(); }

    // A client point on the screen, from the window's own geometry: on X11 the toolkit's
    // mapToGlobal() was seen to keep the window at 0,0 after the window manager framed it (on a
    // 2560x1600 screen with openbox), so popups opened at the window's coordinates.
    QPoint toScreen(const QPoint& clientPoint) const { return geometry().topLeft() + clientPoint; }

    QRect captionBand() const;
    // True where a press starts dragging the window: in the caption band, not on a
    // control that takes input.
    bool isCaptionPoint(const QPoint& clientPoint) const;
    Control* controlAt(const QPoint& clientPoint) const;

    // Key state tracked from this window's own key events: 0x80 while down, else 0.
    quint8 keyState(int virtualKey) const;
    bool isKeyDown(int virtualKey) const { return keyState(virtualKey) & 0x80; }

    // Colour of the window's pixel at a client point, as drawn now.
    QColor pixelColour(const QPoint& clientPoint);
    bool saveScreenshot(const QString& path);

  protected:
    // What the program overrides.
    virtual void onNotify(const Notification&) {}
    virtual bool onMessage(const Message&) { return false; }  // true swallows the input
    virtual void onTimer(int) {}
    virtual void onCommand(int) {}  // popup menu choices, then 1999 on close

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    friend class PaintManager;
    friend class PopupMenu;
    bool isSameEventAsLast(const QEvent* event);
    bool handleInput(QWidget* target, QEvent* event);
    bool enterSwallowed(QObject* watched, QEnterEvent* event);
    void trackKey(const Message& message, int sideCode);
    // Cuts the window to `shape` (none when empty), for the eye as well as for the pointer.
    void applyShape(const QRegion& shape);

    PaintManager m_manager;
    Control* m_root = nullptr;
    bool m_popup = false;
    bool m_initSent = false;
    bool m_hasMaskBitmap = false;
    QStringList m_layoutErrors;
    std::array<bool, 256> m_keysDown{};
    bool m_dragging = false;
    QPoint m_dragOffset;
    struct SeenEvent {
        int type = 0;
        quint64 timestamp = 0;
        QPointF global;
        int detail = 0;
        quint64 native = 0;  // a key's scan code and keysym
    } m_lastEvent;
};

}  // namespace kv::ui
