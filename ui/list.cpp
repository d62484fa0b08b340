// Lists, list rows and item colours.
#include "ui/list.h"

#include <QMouseEvent>
#include <QPainter>

namespace kv::ui {

// The result says whether the name belongs here, `ok` whether its value could be read. `ok` is
// left untouched for a foreign name, and a bad value keeps the earlier setting.
bool ItemStyle::apply(const QString& name, const QString& value, bool& ok) {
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
        // Only the horizontal part is replaced: the default left and centred vertically, given a
        // right alignment, becomes right and still centred vertically.
        if (ok) align = (align & ~Qt::AlignHorizontal_Mask) | (*v & Qt::AlignHorizontal_Mask);
        return true;
    }
    return false;
}

// Selected goes before hot, but a state without a colour of its own falls through: a selected row
// under the pointer with only hotBkColor set gets that one. An empty result means no fill.
std::optional<quint32> ItemStyle::background(bool selected, bool hot) const {
    if (selected && selectedBkColor) return selectedBkColor;
    if (hot && hotBkColor) return hotBkColor;
    return bkColor;
}

// Disabled goes before selected, selected before hot, and a state whose colour is unset is passed
// over. The alpha is forced to opaque, so 0x00336699 is drawn as 0xFF336699; with nothing set the
// text is black.
QColor ItemStyle::text(bool selected, bool hot, bool enabled) const {
    std::optional<quint32> argb = textColor;
    if (!enabled && disabledTextColor)
        argb = disabledTextColor;
    else if (selected && selectedTextColor)
        argb = selectedTextColor;
    else if (hot && hotTextColor)
        argb = hotTextColor;
    return QColor::fromRgb(argb.value_or(0xFF000000u) | 0xFF000000u);
}

ListLabelElement::ListLabelElement(QWidget* parent) : Control(parent) {}

void ListLabelElement::paintText(QPainter& painter) {
    auto* list = qobject_cast<List*>(parentWidget());
    if (!list) return Control::paintText(painter);
    const ItemStyle& style = list->itemStyle();
    const int row = list->indexOf(this);
    TextStyle text = textStyle();
    // The list's item font steps in only where the label has no font index of its own; the text
    // colour below follows the same rule.
    if (style.font >= 0 && m_fontIndex < 0) text.font = fontAt(style.font);
    if (!m_textColor)
        text.colour = style.text(row == list->currentIndex(), row == list->hotIndex(), isEnabled());
    kv::ui::paintText(painter, textRect().marginsRemoved(style.textPadding), m_text, text);
}

List::List(QWidget* parent) : VerticalLayout(parent) {}

// With three rows, -1 to 2 are accepted and 3 is refused. Choosing the current row again succeeds
// without a notification. The new index is stored before the notification goes out, so a handler
// that asks currentIndex() sees the new row.
bool List::selectItem(int index, bool notify) {
    if (index < -1 || index >= count()) return false;
    if (index == m_current) return true;
    const int old = m_current;
    m_current = index;
    if (index >= 0) scrollTo(itemAt(index));
    update();
    // Row labels choose their text colour from the list's current row, so they need repainting as
    // well as the list.
    for (Control* row : m_items) row->update();
    if (notify) this->notify("itemselect", index, old);
    return true;
}

// Climbs from the control to the direct child of this list: a button inside the row at index 2
// gives 2. The list itself, null or a control elsewhere gives -1.
int List::rowOf(const QWidget* control) const {
    for (const QWidget* w = control; w && w != this; w = w->parentWidget()) {
        if (w->parentWidget() == this) return indexOf(qobject_cast<const Control*>(w));
    }
    return -1;
}

// `p` is in the list's own coordinates, as the row geometries are; hidden rows are passed over.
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
    // Accepted without being stored, so that layouts carrying them do not report an unknown
    // attribute.
    if (name == "header" || name == "itemshowhtml" || name == "multiexpanding") return Applied::Yes;
    return VerticalLayout::applyAttribute(name, value);
}

void List::paint(QPainter& painter) {
    Control::paint(painter);
    for (int i = 0; i < count(); ++i) {
        Control* row = m_items[i];
        if (!row->isVisible()) continue;
        // Filled here, in the list's own painting, so the colour lies beneath the row widgets,
        // which are drawn after their parent. Unlike the text colour, this one keeps its alpha.
        if (const auto bk = m_itemStyle.background(i == m_current, i == m_hot))
            painter.fillRect(row->geometry(), QColor::fromRgba(*bk));
    }
}

void List::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    m_pressed = rowAt(event->position().toPoint());
    // Selection happens on the press, the click only on release. A press on empty space keeps the
    // current selection.
    if (m_pressed >= 0) selectItem(m_pressed);
}

void List::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const int row = rowAt(event->position().toPoint());
    // Reset whatever the outcome, so one press gives at most one click, and only when the button
    // is released over the row it went down on.
    const int pressed = std::exchange(m_pressed, -1);
    if (row >= 0 && row == pressed) m_items[row]->notify("itemclick", row);
}

void List::mouseMoveEvent(QMouseEvent* event) {
    const int row = rowAt(event->position().toPoint());
    // Moves within one row end here, so repainting happens only when the pointer crosses into
    // another row or off the rows.
    if (row == m_hot) return;
    m_hot = row;
    update();
    for (Control* r : m_items) r->update();
}

void List::leaveEvent(QEvent*) {
    m_hot = -1;
    update();
}

}  // namespace kv::ui
