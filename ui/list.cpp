// Lists, list rows and item colours.
#include "ui/list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/accessible_control.h"

namespace kv::ui {

// The list keeps the current, hot and pressed row indexes and one item style, and paints the row
// backgrounds itself; a text row asks its parent list for colours and font when it draws. A left
// press and the movement keys both go through selectItem, which scrolls to the row, repaints and
// sends "itemselect". "itemclick" is sent through the row itself, on a matching release or on
// Space or Enter.
bool ItemStyle::apply(const QString& name, const QString& value, bool& ok) {
    // Returns true even for an unreadable colour, since the result only says that the name was
    // recognised. The old colour then stays and ok is false, which applyAttribute turns into
    // BadValue.
    auto colour = [&](std::optional<quint32>& target) {
        const auto c = parseColour(value);
        ok = c.has_value();
        if (ok) target = c;
        return true;
    };
    if (name == "itemtextcolor") return colour(textColor);
    if (name == "itemhottextcolor") return colour(hotTextColor);
    if (name == "itemselectedtextcolor") return colour(selectedTextColor);
    if (name == "itemdisabledtextcolor") return colour(disabledTextColor);
    if (name == "itembkcolor") return colour(bkColor);
    if (name == "itemhotbkcolor") return colour(hotBkColor);
    if (name == "itemselectedbkcolor") return colour(selectedBkColor);
    if (name == "itemfont") {
        const auto v = parseInt(value);
        ok = v.has_value();
        if (ok) font = *v;
        return true;
    }
    if (name == "itemtextpadding") {
        const auto v = parseEdges(value);
        ok = v.has_value();
        if (ok) textPadding = v->margins();
        return true;
    }
    if (name == "itemalign") {
        const auto v = parseAlign(value);
        ok = v.has_value();
        // Only the horizontal bits are replaced: with the default left and vertically centred, a
        // value of right and top gives right and vertically centred.
        if (ok) align = (align & ~Qt::AlignHorizontal_Mask) | (*v & Qt::AlignHorizontal_Mask);
        return true;
    }
    return false;
}

// An unset colour falls through to the next choice, so a selected row under the pointer with only
// a hot colour set gets the hot one. An empty result means nothing is filled.
std::optional<quint32> ItemStyle::background(bool selected, bool hot) const {
    if (selected && selectedBkColor) return selectedBkColor;
    if (hot && hotBkColor) return hotBkColor;
    return bkColor;
}

QColor ItemStyle::text(bool selected, bool hot, bool enabled) const {
    std::optional<quint32> argb = textColor;
    if (!enabled && disabledTextColor)
        argb = disabledTextColor;
    else if (selected && selectedTextColor)
        argb = selectedTextColor;
    else if (hot && hotTextColor)
        argb = hotTextColor;
    // Text is drawn opaque whatever alpha was given: 0x00FF0000 becomes 0xFFFF0000, and with no
    // colour set the text is black.
    return QColor::fromRgb(argb.value_or(0xFF000000u) | 0xFF000000u);
}

ListLabelElement::ListLabelElement(QWidget* parent) : Control(parent) {}

void ListLabelElement::paintText(QPainter& painter) {
    auto* list = qobject_cast<List*>(parentWidget());
    if (!list) return Control::paintText(painter);
    const ItemStyle& style = list->itemStyle();
    const int row = list->indexOf(this);
    TextStyle text = textStyle();
    // A font or text colour set on the row itself wins over the list's item style.
    if (style.font >= 0 && m_fontIndex < 0) text.font = fontAt(style.font);
    if (!m_textColor)
        text.colour = style.text(row == list->currentIndex(), row == list->hotIndex(), isEnabled());
    // Qualified because the member function of the same name hides the free one.
    kv::ui::paintText(painter, textRect().marginsRemoved(style.textPadding), m_text, text);
}

List::List(QWidget* parent) : VerticalLayout(parent) {
    setFocusPolicy(Qt::TabFocus);
}

namespace {
// A row shows the focus of its list: the selected row, or the first while none is.
bool isFocusedRow(const Control* row) {
    auto* list = qobject_cast<const List*>(row->parentWidget());
    // Climbs to the nearest enclosing list, so a row inside a nested container is found too.
    for (QWidget* up = row->parentWidget(); !list && up; up = up->parentWidget())
        list = qobject_cast<const List*>(up);
    return list && Control::keyboardNavigation() && list->hasFocus() &&
           list->rowOf(row) == std::max(0, list->currentIndex());
}
}  // namespace

bool ListLabelElement::showsFocus() const {
    return isFocusedRow(this);
}

bool ListElement::showsFocus() const {
    return isFocusedRow(this);
}

void List::focusInEvent(QFocusEvent* event) {
    VerticalLayout::focusInEvent(event);
    for (Control* row : m_items) row->update();
}

void List::focusOutEvent(QFocusEvent* event) {
    VerticalLayout::focusOutEvent(event);
    for (Control* row : m_items) row->update();
}

void List::keyPressEvent(QKeyEvent* event) {
    const int last = count() - 1;
    // The target may run past either end and is clamped below: with five rows and row 2 selected,
    // Page Down gives 12 and then 4, Page Up gives -8 and then 0.
    int next = m_current;
    switch (event->key()) {
        case Qt::Key_Up:
            next = m_current < 0 ? last : m_current - 1;
            break;
        case Qt::Key_Down:
            next = m_current + 1;
            break;
        case Qt::Key_PageUp:
            next = m_current - 10;
            break;
        case Qt::Key_PageDown:
            next = m_current + 10;
            break;
        case Qt::Key_Home:
            next = 0;
            break;
        case Qt::Key_End:
            next = last;
            break;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held key clicks only once.
            if (m_current >= 0 && !event->isAutoRepeat())
                m_items[m_current]->notify("itemclick", m_current);
            return;
        default:
            return event->ignore();
    }
    // Must come before the clamp, whose bounds would be 0 and -1 in an empty list.
    if (last < 0) return;
    selectItem(std::clamp(next, 0, last));
}

bool List::selectItem(int index, bool notify) {
    if (index < -1 || index >= count()) return false;
    if (index == m_current) return true;
    const int old = m_current;
    m_current = index;
    if (index >= 0) scrollTo(itemAt(index));
    update();
    for (Control* row : m_items) row->update();
    if (index >= 0) announceState(m_items[index]);
    // Sent last, so a handler already sees the new selection.
    if (notify) this->notify("itemselect", index, old);
    return true;
}

int List::rowOf(const QWidget* control) const {
    // Climbs from a nested control to the direct child of this list; the list itself or an outside
    // control gives -1.
    for (const QWidget* w = control; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this) return indexOf(qobject_cast<const Control*>(w));
    }
    return -1;
}

int List::rowAt(const QPoint& p) const {
    for (int i = 0; i < count(); ++i) {
        Control* row = m_items[i];
        if (row->isVisible() && row->geometry().contains(p)) return i;
    }
    return -1;
}

Control::Applied List::applyAttribute(const QString& name, const QString& value) {
    bool ok = false;
    if (m_itemStyle.apply(name, value, ok)) {
        for (Control* row : m_items) row->update();
        return ok ? Applied::Yes : Applied::BadValue;
    }
    if (name == "header" || name == "itemshowhtml" || name == "multiexpanding") return Applied::Yes;
    return VerticalLayout::applyAttribute(name, value);
}

void List::paint(QPainter& painter) {
    Control::paint(painter);
    for (int i = 0; i < count(); ++i) {
        Control* row = m_items[i];
        if (!row->isVisible()) continue;
        // Filled before the child rows paint, so their content lies on top; unlike text,
        // backgrounds keep their alpha.
        if (const auto bk = m_itemStyle.background(i == m_current, i == m_hot))
            painter.fillRect(row->geometry(), QColor::fromRgba(*bk));
    }
}

void List::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_pressed = rowAt(event->position().toPoint());
    if (m_pressed >= 0) selectItem(m_pressed);
}

void List::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const int row = rowAt(event->position().toPoint());
    // Cleared on every left release, so an old press cannot match a later one.
    const int pressed = std::exchange(m_pressed, -1);
    // The check for row 0 or above matters: a press and release both on empty space would match as
    // -1.
    if (row >= 0 && row == pressed) m_items[row]->notify("itemclick", row);
}

void List::mouseMoveEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    if (row == m_hot) return;
    m_hot = row;
    update();
    for (Control* r : m_items) r->update();
}

void List::leaveEvent(QEvent*) {
    // No further move arrives once the pointer has left, so the hot row is cleared here.
    m_hot = -1;
    update();
}

}  // namespace kv::ui
