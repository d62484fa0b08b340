// Buttons and options: state pictures, clicks, selection and groups.
#include "ui/button.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/accessible_control.h"
#include "ui/paint_manager.h"

namespace kv::ui {

// Buttons and options turn mouse and keyboard input into a few state flags, and the painting
// methods read those flags to choose a picture, fills and a text colour. A completed click or key
// press ends in activate(), which is virtual: a button only sends "click", while an option first
// updates its selection. Options find the other members of their group by searching the window for
// the same group name, so no separate group object holds the selection.
Button::Button(QWidget* parent) : Label(parent) {
    m_align = Qt::AlignCenter;
    setFocusPolicy(Qt::TabFocus);
}

void Button::activate() {
    if (isEnabled()) notify("click");
}

Button* Button::withKeyboard(const QWidget* window) {
    // Option derives from Button, so the cast to Button accepts options too and they have to be
    // ruled out separately.
    auto* focused = qobject_cast<Button*>(QApplication::focusWidget());
    if (!focused || qobject_cast<Option*>(focused) || focused->window() != window) return nullptr;
    return focused->showsFocus() ? focused : nullptr;
}

Control::Applied Button::applyAttribute(const QString& name, const QString& value) {
    if (name == "normalimage") return setImage(m_normalImage, value);
    if (name == "hotimage") return setImage(m_hotImage, value);
    if (name == "pushedimage") return setImage(m_pushedImage, value);
    if (name == "focusedimage") return setImage(m_focusedImage, value);
    if (name == "disabledimage") return setImage(m_disabledImage, value);
    if (name == "foreimage") return setImage(m_foreImage, value);
    if (name == "hotforeimage") return setImage(m_hotForeImage, value);
    if (name == "hottextcolor") return setColour(m_hotTextColor, value);
    if (name == "pushedtextcolor") return setColour(m_pushedTextColor, value);
    if (name == "focusedtextcolor") return setColour(m_focusedTextColor, value);
    if (name == "hotbkcolor") return setColour(m_hotBkColor, value);
    return Label::applyAttribute(name, value);
}

// A state without its own picture falls back to the normal one.
void Button::paintStatusImage(QPainter& painter) {
    // The first state that both applies and has a picture wins, in the order disabled, pushed,
    // hot, focused. A pressed button under the pointer without a "pushedimage" therefore shows its
    // "hotimage".
    const ImageSpec* image = &m_normalImage;
    if (!isEnabled() && !m_disabledImage.empty())
        image = &m_disabledImage;
    else if (m_pushed && !m_pushedImage.empty())
        image = &m_pushedImage;
    else if (m_hot && !m_hotImage.empty())
        image = &m_hotImage;
    else if (hasFocus() && !m_focusedImage.empty())
        image = &m_focusedImage;
    // The fill goes down before the pictures, so it shows through wherever they are transparent.
    if (m_hot && isEnabled() && m_hotBkColor)
        painter.fillRect(rect(), QColor::fromRgba(*m_hotBkColor));
    paintImage(painter, *image, rect());
    paintImage(painter, m_hot && !m_hotForeImage.empty() ? m_hotForeImage : m_foreImage, rect());
}

// Each state is asked only while no colour has been found, so a pressed button without
// "pushedtextcolor" takes "hottextcolor" when hot. A disabled button skips them all and uses
// textColour(). State colours are made opaque: 0x00112233 is drawn as 0xFF112233.
QColor Button::stateTextColour() const {
    std::optional<quint32> colour;
    if (isEnabled()) {
        if (m_pushed) colour = m_pushedTextColor;
        if (!colour && m_hot) colour = m_hotTextColor;
        if (!colour && hasFocus()) colour = m_focusedTextColor;
    }
    return colour ? QColor::fromRgb(*colour | 0xFF000000u) : textColour();
}

void Button::paintText(QPainter& painter) {
    TextStyle style = textStyle();
    style.colour = stateTextColour();
    // The qualified name is needed because the member paintText() hides the free function.
    kv::ui::paintText(painter, textRect(), m_text, style);
}

void Button::enterEvent(QEnterEvent*) {
    m_hot = true;
    update();
}

// m_pushed stays set here, so dragging off the button and back before the release still counts as
// a click.
void Button::leaveEvent(QEvent*) {
    m_hot = false;
    update();
}

void Button::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_pushed = true;
    update();
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    // The pushed state is cleared before activate() runs, so a handler of "click" already finds
    // the button released. A release outside the rectangle cancels the click.
    const bool wasPushed = m_pushed;
    m_pushed = false;
    update();
    if (wasPushed && rect().contains(event->position().toPoint())) activate();
}

// Space and Enter press. Auto-repeat does not: holding Enter on Save would ask again and again.
void Button::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) &&
        !event->isAutoRepeat())
        activate();
    else
        event->ignore();
}

// In a group the arrows move the selection to the option before or after, as on tabs and radio
// buttons, and the keyboard goes with it.
void Option::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool on = key == Qt::Key_Right || key == Qt::Key_Down;
    // Keys other than arrows, and all keys of an option without a group, take the button's path;
    // Space and Enter there still reach Option::activate(), as it is virtual.
    if (m_group.isEmpty() || (!back && !on)) return Button::keyPressEvent(event);
    QList<Option*> members;
    // Disabled and hidden options are left out, so the arrows step over them. The order is the one
    // findChildren() returns, not the position on screen.
    for (Option* other : window()->findChildren<Option*>())
        if (other->m_group == m_group && other->isEnabled() && other->isVisible()) members << other;
    const qsizetype at = members.indexOf(this);
    const qsizetype next = at + (back ? -1 : 1);
    // The selection does not wrap: with three members, Right on index 2 gives 3 and nothing
    // happens.
    if (at < 0 || next < 0 || next >= members.size()) return;
    Option* target = members[next];
    target->setFocus(Qt::TabFocusReason);
    target->activate();
}

Option::Option(QWidget* parent) : Button(parent) {}

void Option::activate() {
    if (!isEnabled()) return;
    // Inside a group a click only selects; alone it toggles. The new state is in place before
    // the click is told, so whatever the click's handler selects stays selected.
    const bool was = m_selected;
    // The change is made silently so that "click" goes out before "selectchanged".
    setSelected(m_group.isEmpty() ? !m_selected : true, false);
    notify("click");
    // Comparing with the earlier state means a click on an already selected group member sends
    // only "click", and so does one whose handler puts the old state back.
    if (m_selected != was) notify("selectchanged");
}

void Option::setSelected(bool selected, bool notify) {
    if (selected == m_selected) return;
    m_selected = selected;
    // Clearing an option leaves the rest of its group alone, so a group can end up with nothing
    // selected.
    if (selected && !m_group.isEmpty()) {
        QWidget* top = window();
        for (Option* other : top->findChildren<Option*>()) {
            if (other != this && other->m_group == m_group && other->m_selected) {
                // The flag is written directly rather than through setSelected(), which keeps the
                // others from being announced or notified.
                other->m_selected = false;
                other->update();
            }
        }
    }
    update();
    announceState(this);
    // The parameter hides the method of the same name, hence the explicit this.
    if (notify) this->notify("selectchanged");
}

Control::Applied Option::applyAttribute(const QString& name, const QString& value) {
    // Storing the name clears no other option. setSelected() uses the group known at that moment,
    // so "selected" applied before "group" leaves the other members selected.
    if (name == "group") return m_group = value, Applied::Yes;
    if (name == "selected") {
        const auto v = parseBool(value);
        if (!v) return Applied::BadValue;
        setSelected(*v, false);
        return Applied::Yes;
    }
    if (name == "selectedimage") return setImage(m_selectedImage, value);
    if (name == "selectedhotimage") return setImage(m_selectedHotImage, value);
    if (name == "selecteddisabledimage") return setImage(m_selectedDisabledImage, value);
    if (name == "selectedforeimage") return setImage(m_selectedForeImage, value);
    if (name == "selectedtextcolor") return setColour(m_selectedTextColor, value);
    if (name == "selectedbkcolor") return setColour(m_selectedBkColor, value);
    return Button::applyAttribute(name, value);
}

void Option::paintStatusImage(QPainter& painter) {
    if (!m_selected) return Button::paintStatusImage(painter);
    if (m_selectedBkColor) painter.fillRect(rect(), QColor::fromRgba(*m_selectedBkColor));
    // A selected option has no pushed or focused picture; without any selected picture that fits,
    // it shows the normal one.
    const ImageSpec* image = m_selectedImage.empty() ? &m_normalImage : &m_selectedImage;
    if (!isEnabled() && !m_selectedDisabledImage.empty())
        image = &m_selectedDisabledImage;
    else if (m_hot && !m_selectedHotImage.empty())
        image = &m_selectedHotImage;
    paintImage(painter, *image, rect());
    paintImage(painter, m_selectedForeImage.empty() ? m_foreImage : m_selectedForeImage, rect());
}

void Option::paintText(QPainter& painter) {
    TextStyle style = textStyle();
    // The selected colour takes precedence over the pushed, hot and focused ones, which apply only
    // when it is unset.
    style.colour = m_selected && m_selectedTextColor
                       ? QColor::fromRgb(*m_selectedTextColor | 0xFF000000u)
                       : stateTextColour();
    kv::ui::paintText(painter, textRect(), m_text, style);
}

}  // namespace kv::ui
