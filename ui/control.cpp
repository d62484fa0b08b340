// The base control: attributes, painting from attributes, notifications.
#include "ui/control.h"

#include <QFocusEvent>
#include <QPainter>

#include "ui/accessible_control.h"
#include "ui/container.h"
#include "ui/paint_manager.h"
#include "ui/window.h"

namespace kv::ui {

using namespace Qt::StringLiterals;  // attribute names compare by length first

// The skins' accent colour (the hot red of their buttons and outlines): a control with the
// keyboard is outlined in it unless its layout gives "focusbordercolor".
constexpr quint32 kSkinFocusColour = 0xFFFF555Fu;

Control::Control(QWidget* parent) : QWidget(parent), m_focusColor(kSkinFocusColour) {
    setMouseTracking(true);
    setAttribute(Qt::WA_NoSystemBackground);
}

bool Control::setAttribute(const QString& name, const QString& value) {
    const Applied result = applyAttribute(name, value);
    if (result == Applied::Yes) {
        update();
        return true;
    }
    // Names the control in the report, such as <Container list>, or <Container> when it has no
    // name.
    const QString who =
        QString("<%1%2>").arg(className(), objectName().isEmpty() ? "" : " " + objectName());
    const QString reason = result == Applied::UnknownName
                               ? QString("unknown attribute \"%1\" on %2").arg(name, who)
                               : QString("bad value \"%1\" for \"%2\" on %3").arg(value, name, who);
    PaintManager::reportError(manager(), reason);
    return false;
}

bool Control::applyAttributeList(const QString& list) {
    const auto pairs = parseAttributeList(list);
    // A list that cannot be parsed changes nothing; its pairs are applied only once the whole text
    // has been read.
    if (!pairs) {
        PaintManager::reportError(manager(), QString("malformed attribute list \"%1\"").arg(list));
        return false;
    }
    bool all = true;
    // The call stands left of && so that it runs even after an earlier failure. One bad value
    // makes the result false, but the attributes after it are still applied.
    for (const auto& [name, value] : *pairs) all = setAttribute(name, value) && all;
    return all;
}

void Control::setText(const QString& text) {
    if (m_text == text) return;
    m_text = text;
    update();
    announceName(this);
}

void Control::setBkColor(quint32 argb) {
    m_bkColor = argb;
    update();
}

void Control::setTextColor(quint32 argb) {
    m_textColor = argb;
    update();
}

// m_shown records what was asked for, apart from what Qt shows. It must change before the parent
// lays out, because the container reads it to choose the children that take up room.
void Control::setShown(bool shown) {
    if (m_shown == shown) return;
    m_shown = shown;
    applyVisibility();
    relayoutParent();
}

void Control::applyVisibility() {
    // A control without a parent would become a top-level window if shown.
    if (!parentWidget()) return;
    auto* container = qobject_cast<Container*>(parentWidget());
    const bool tabShown = container ? container->isChildShown(this) : true;
    // Both must agree: a control on a tab page that is not current stays hidden but keeps its own
    // flag, and appears when the page is selected.
    QWidget::setVisible(m_shown && tabShown);
}

// For a control that is itself the top-level widget, the origin is (0, 0).
QRect Control::position() const {
    const QWidget* top = window();
    return QRect(mapTo(top, QPoint(0, 0)), size());
}

Control* Control::parentControl() const {
    return qobject_cast<Control*>(parentWidget());
}

// Null while the control is not yet inside a Window, for example while a layout is being built, so
// callers check before using it.
PaintManager* Control::manager() const {
    auto* host = qobject_cast<Window*>(window());
    return host ? &host->manager() : nullptr;
}

// The control itself is tried first, then its descendants at any depth. Widgets that are not a
// Control are passed over, and null means no match.
Control* Control::find(const QString& name) {
    if (objectName() == name) return this;
    return findChild<Control*>(name);
}

void Control::notify(const QString& type, qintptr wparam, qintptr lparam) {
    // Without a manager the notification is dropped, not kept for later.
    if (auto* pm = manager()) pm->send({type, this, {}, pm->lastPointer(), wparam, lparam});
}

void Control::post(const QString& type, qintptr wparam, qintptr lparam) {
    if (auto* pm = manager()) pm->post({type, this, {}, pm->lastPointer(), wparam, lparam});
}

bool Control::addChild(Control*) {
    return false;
}

// Parses into a temporary, so a bad value leaves the previous image in place.
Control::Applied Control::setImage(ImageSpec& target, const QString& value) {
    const ImageSpecResult parsed = parseImageSpec(value);
    if (!parsed.error.isEmpty()) return Applied::BadValue;
    target = parsed.spec;
    return Applied::Yes;
}

Control::Applied Control::setColour(std::optional<quint32>& target, const QString& value) {
    const auto colour = parseColour(value);
    if (!colour) return Applied::BadValue;
    target = colour;
    return Applied::Yes;
}

Control::Applied Control::applyAttribute(const QString& name, const QString& value) {
    auto withInt = [&](auto apply) {
        const auto v = parseInt(value);
        if (!v) return Applied::BadValue;
        apply(*v);
        return Applied::Yes;
    };
    auto withBool = [&](auto apply) {
        const auto v = parseBool(value);
        if (!v) return Applied::BadValue;
        apply(*v);
        return Applied::Yes;
    };
    auto withEdges = [&](auto apply) {
        const auto v = parseEdges(value);
        if (!v) return Applied::BadValue;
        apply(*v);
        return Applied::Yes;
    };
    auto geometry = [&](auto apply) {
        return [this, apply](auto v) {
            apply(v);
            relayoutParent();
        };
    };

    if (name == "name"_L1) return setName(value), Applied::Yes;
    if (name == "text"_L1) return setText(value), Applied::Yes;
    if (name == "tooltip"_L1) return setToolTip(value), Applied::Yes;
    if (name == "userdata"_L1) return setProperty("userdata", value), Applied::Yes;
    if (name == "bkcolor"_L1 || name == "bkcolor1"_L1) return setColour(m_bkColor, value);
    if (name == "bkcolor2"_L1) return setColour(m_bkColor2, value);
    if (name == "bordercolor"_L1) return setColour(m_borderColor, value);
    if (name == "textcolor"_L1) return setColour(m_textColor, value);
    if (name == "disabledtextcolor"_L1) return setColour(m_disabledTextColor, value);
    if (name == "nativebkcolor"_L1) return setColour(m_nativeBkColor, value);
    if (name == "focusbordercolor"_L1) {
        std::optional<quint32> colour;
        const Applied applied = setColour(colour, value);
        if (colour) m_focusColor = *colour;
        return applied;
    }
    if (name == "mask"_L1) return setColour(m_imageMask, value);
    if (name == "bkimage"_L1) return setImage(m_bkImage, value);
    if (name == "bordersize"_L1) return withInt([&](int v) { m_borderSize = std::max(0, v); });
    if (name == "font"_L1) return withInt([&](int v) { m_fontIndex = v; });
    if (name == "textpadding"_L1) return withEdges([&](Edges e) { m_textPadding = e.margins(); });
    if (name == "showhtml"_L1) return withBool([&](bool v) { m_markup = v; });
    if (name == "wordbreak"_L1 || name == "multiline"_L1)
        return withBool([&](bool v) { m_wrap = v; });
    if (name == "visible"_L1) return withBool([&](bool v) { setShown(v); });
    if (name == "enabled"_L1) return withBool([&](bool v) { setEnabled(v); });
    if (name == "mouse"_L1)
        return withBool(
            [&](bool v) { QWidget::setAttribute(Qt::WA_TransparentForMouseEvents, !v); });
    if (name == "keyboard"_L1)
        return withBool([&](bool v) { setFocusPolicy(v ? focusPolicy() : Qt::NoFocus); });
    if (name == "align"_L1 || name == "valign"_L1) {
        const auto align = parseAlign(value);
        if (!align) return Applied::BadValue;
        // Each word replaces only its own direction: "left" keeps the vertical alignment.
        for (const Qt::Alignment part :
             {Qt::Alignment(Qt::AlignHorizontal_Mask), Qt::Alignment(Qt::AlignVertical_Mask)}) {
            if (*align & part) m_align = (m_align & ~part) | (*align & part);
        }
        return Applied::Yes;
    }
    if (name == "float"_L1) return withBool(geometry([this](bool v) { m_float = v; }));
    if (name == "width"_L1)
        return withInt(geometry([this](int v) { m_fixedWidth = std::max(0, v); }));
    if (name == "height"_L1)
        return withInt(geometry([this](int v) { m_fixedHeight = std::max(0, v); }));
    if (name == "minwidth"_L1) return withInt(geometry([this](int v) { m_minSize.setWidth(v); }));
    if (name == "minheight"_L1) return withInt(geometry([this](int v) { m_minSize.setHeight(v); }));
    if (name == "maxwidth"_L1) return withInt(geometry([this](int v) { m_maxSize.setWidth(v); }));
    if (name == "maxheight"_L1) return withInt(geometry([this](int v) { m_maxSize.setHeight(v); }));
    if (name == "padding"_L1)
        return withEdges(geometry([this](Edges e) { m_padding = e.margins(); }));
    if (name == "inset"_L1) return withEdges(geometry([this](Edges e) { m_inset = e.margins(); }));
    if (name == "pos"_L1) {
        // Moves to (left, top); a right and bottom of 0 keep the size.
        return withEdges(geometry([this](Edges e) {
            m_floatPos = QPoint(e.left, e.top);
            if (e.right != 0 || e.bottom != 0) {
                m_fixedWidth = std::max(0, e.right - e.left);
                m_fixedHeight = std::max(0, e.bottom - e.top);
            }
        }));
    }
    return Applied::UnknownName;
}

// Does nothing under a parent that is not a container. Under a held container the request is
// covered by the layout made when the hold ends.
void Control::relayoutParent() {
    if (auto* container = qobject_cast<Container*>(parentWidget())) container->layoutChildren();
}

namespace {
// Set by the first move with Tab or Shift+Tab, cleared by a click that gives a control the
// keyboard: a mark on a control the user just clicked tells nothing.
bool s_keyboardNavigation = false;
}  // namespace

bool Control::keyboardNavigation() {
    return s_keyboardNavigation;
}

bool Control::showsFocus() const {
    return s_keyboardNavigation && hasFocus();
}

void Control::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
        s_keyboardNavigation = true;
    else if (reason == Qt::MouseFocusReason)
        s_keyboardNavigation = false;
    QWidget::focusInEvent(event);
}

// Only the reaction is skipped. The enabled state has already changed, and textColour reads it at
// painting time, so the control has the right colour once shown.
void Control::changeEvent(QEvent* event) {
    // A control off the screen has nothing to redraw and nobody to tell: telling the
    // accessibility bridge would start it (and its session bus connection) while the window is
    // still being built, before it can appear.
    if (event->type() == QEvent::EnabledChange && !isVisible()) return;
    QWidget::changeEvent(event);
}

void Control::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter);
}

void Control::paint(QPainter& painter) {
    if (m_bkColor) {
        const QColor top = QColor::fromRgba(*m_bkColor);
        if (m_bkColor2) {
            QLinearGradient gradient(0, 0, 0, height());
            gradient.setColorAt(0, top);
            gradient.setColorAt(1, QColor::fromRgba(*m_bkColor2));
            painter.fillRect(rect(), gradient);
        } else {
            painter.fillRect(rect(), top);
        }
    }
    paintImage(painter, m_bkImage, rect());
    paintStatusImage(painter);
    paintText(painter);
    if (m_borderSize > 0 && m_borderColor) {
        painter.setPen(QPen(QColor::fromRgba(*m_borderColor), m_borderSize));
        painter.setBrush(Qt::NoBrush);
        const int half = m_borderSize / 2;
        painter.drawRect(rect().adjusted(half, half, -half - 1, -half - 1));
    }
    if (showsFocus()) paintFocusMark(painter);
}

// Two pixels inside the edge, so that controls placed side by side do not cover each other's.
void Control::paintFocusMark(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(m_focusColor | 0xFF000000u), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    painter.restore();
}

void Control::paintText(QPainter& painter) {
    // The qualified name reaches the free function, which the method of the same name would
    // otherwise hide.
    kv::ui::paintText(painter, textRect(), m_text, textStyle());
}

// Works on a copy, so the control's default colour key is filled in for the caller without
// altering the stored attribute.
ImageSpec Control::backgroundPicture() const {
    ImageSpec picture = m_bkImage;
    if (!picture.mask) picture.mask = m_imageMask;
    return picture;
}

void Control::paintImage(QPainter& painter, const ImageSpec& spec, const QRect& rect) const {
    if (spec.empty()) return;
    PaintManager* pm = manager();
    if (!pm) return;
    std::optional<QRect> source = spec.source;
    const QImage& picture =
        pm->image(spec.file, spec.mask ? spec.mask : m_imageMask, source, artScaleOf(painter));
    ImageSpec drawn = spec;
    drawn.source = source;  // the part of the picture read alone, when it was
    drawImage(painter, picture, drawn, rect);
}

// Outside a window there is no font table, so the widget's own Qt font is used.
QFont Control::fontAt(int index) const {
    if (auto* pm = manager()) return pm->font(index);
    return font();
}

QFont Control::controlFont() const {
    return fontAt(m_fontIndex);
}

// Text colours are drawn opaque whatever their alpha, as layouts write white as "#00FFFFFF".
QColor Control::textColour() const {
    // A disabled control with no disabled colour keeps its normal one, and with neither set the
    // text is black.
    const quint32 argb = !isEnabled() && m_disabledTextColor ? *m_disabledTextColor
                                                             : m_textColor.value_or(0xFF000000u);
    // Sets the alpha bits and keeps the rest: 0x00FFFFFF becomes 0xFFFFFFFF.
    return QColor::fromRgb(argb | 0xFF000000u);
}

// Built anew at each call, so changes of font, colour or enabled state need only a repaint.
TextStyle Control::textStyle() const {
    return TextStyle{controlFont(), textColour(), m_align, m_wrap, m_markup};
}

}  // namespace kv::ui
