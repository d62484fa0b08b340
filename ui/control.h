// Control: the base of every toolkit control. One QWidget painted from its
// attributes (colours, images, text), with a name, attributes settable from
// their text form, and notifications sent through its window's paint manager.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "ui/attribute_text.h"
#include "ui/image_spec.h"
#include "ui/notification.h"
#include "ui/text_markup.h"

namespace kv::ui {

class PaintManager;
class Window;

class Control : public QWidget {
    Q_OBJECT
  public:
    explicit Control(QWidget* parent = nullptr);

    QString name() const { return objectName(); }
    void setName(const QString& name) { setObjectName(name); }
    // The tag this kind of control has in layouts ("Button", "Label", ...).
    virtual QString className() const { return "Control"; }

    // Sets one attribute from its text form and redraws. Returns false, and records
    // the reason with the window's paint manager, for an unknown name or bad value.
    bool setAttribute(const QString& name, const QString& value);
    using QWidget::setAttribute;  // the Qt widget attributes stay reachable
    // Applies 'name="x" height="18"'; stops at the first attribute that fails.
    bool applyAttributeList(const QString& list);

    virtual QString text() const { return m_text; }
    virtual void setText(const QString& text);
    void setBkColor(quint32 argb);
    void setTextColor(quint32 argb);
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    // Geometry as layouts see it.
    bool isFloat() const { return m_float; }
    QPoint floatPos() const { return m_floatPos; }
    int fixedWidth() const { return m_fixedWidth; }
    int fixedHeight() const { return m_fixedHeight; }
    QSize minSize() const { return m_minSize; }
    QSize maxSize() const { return m_maxSize; }
    QMargins padding() const { return m_padding; }
    QMargins inset() const { return m_inset; }
    // The control's rectangle in its window's client coordinates.
    QRect position() const;

    Control* parentControl() const;
    // The paint manager of the window holding this control; null when in none.
    PaintManager* manager() const;
    // This control or the first control of its subtree with that name.
    Control* find(const QString& name);

    // Sends a notification from this control now, or posts it for later.
    void notify(const QString& type, qintptr wparam = 0, qintptr lparam = 0);
    void post(const QString& type, qintptr wparam = 0, qintptr lparam = 0);
    // A handler that sees this control's notifications before the window does;
    // returning true ends the delivery.
    using NotifyHandler = std::function<bool(const Notification&)>;
    void setNotifyHandler(NotifyHandler handler) { m_handler = std::move(handler); }
    const NotifyHandler& notifyHandler() const { return m_handler; }

    // Containers take children; other controls refuse.
    virtual bool addChild(Control* child);
    // Whether pressing on this control in a caption band must not drag the window.
    virtual bool blocksCaptionDrag() const { return false; }

    // Whether this control draws the focus mark: it (or its part that takes keys) has the
    // keyboard, and the user moves through the controls with keys rather than the pointer.
    virtual bool showsFocus() const;
    static bool keyboardNavigation();

    // The background picture, drawn whatever the control's state, with the colour key it is
    // drawn with; empty for none.
    ImageSpec backgroundPicture() const;

  protected:
    enum class Applied { Yes, UnknownName, BadValue };
    // Subclasses handle their own attributes and fall back to the base class.
    virtual Applied applyAttribute(const QString& name, const QString& value);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    virtual void paint(QPainter& painter);
    void paintFocusMark(QPainter& painter) const;
    virtual void paintStatusImage(QPainter&) {}
    virtual void paintText(QPainter& painter);
    // Draws an image attribute, reading its picture through the paint manager.
    void paintImage(QPainter& painter, const ImageSpec& spec, const QRect& rect) const;
    Applied setImage(ImageSpec& target, const QString& value);
    static Applied setColour(std::optional<quint32>& target, const QString& value);

    QFont controlFont() const;
    QFont fontAt(int index) const;
    TextStyle textStyle() const;
    QColor textColour() const;
    QRect textRect() const { return rect().marginsRemoved(m_textPadding); }
    // Asks the parent container to place its children again.
    void relayoutParent();
    void applyVisibility();

    QString m_text;
    std::optional<quint32> m_bkColor, m_bkColor2, m_borderColor, m_textColor, m_disabledTextColor,
        m_nativeBkColor;
    std::optional<quint32> m_imageMask;  // default colour key of this control's images
    quint32 m_focusColor;                // the mark around a control that has the keyboard
    ImageSpec m_bkImage;
    int m_fontIndex = -1;
    int m_borderSize = 0;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignVCenter;
    QMargins m_textPadding;
    bool m_markup = false;
    bool m_wrap = false;

  private:
    friend class Container;
    friend class TabLayout;
    bool m_shown = true;
    bool m_float = false;
    QPoint m_floatPos;
    int m_fixedWidth = 0, m_fixedHeight = 0;
    QSize m_minSize{0, 0}, m_maxSize{9999, 9999};
    QMargins m_padding, m_inset;
    NotifyHandler m_handler;
};

}  // namespace kv::ui
