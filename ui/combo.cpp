// The combo control and its drop box.
#include "ui/combo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "ui/accessible_control.h"

namespace kv::ui {

// The combo keeps its items as hidden child controls and uses them as data: it paints the current
// item's text itself, and a popup box paints the whole list. The box holds no copy of the items
// but asks the combo for count, heights, fonts and texts whenever it paints or tests a position. A
// choice in the box goes back through closeDropBox() and then selectItem(), which sends
// "itemselect". The combo's pointer to the box doubles as the open state, so it has to be null as
// soon as closing begins.
Combo::Combo(QWidget* parent) : Control(parent) {
    m_align = Qt::AlignLeft | Qt::AlignVCenter;
    setFocusPolicy(Qt::TabFocus);
}

Combo::~Combo() {
    // The box is also a child widget of the combo; deleting it here takes it off the parent's list
    // of children, so it is not deleted twice.
    delete m_dropBox;
}

// The combo becomes the item's parent and so its owner. A null or repeated item is refused, and
// adding never changes the selection, which stays at -1 until something is selected.
bool Combo::add(Control* item) {
    if (!item || m_items.contains(item)) return false;
    item->setParent(this);
    item->hide();  // items are drawn by the combo and its drop box
    m_items << item;
    return true;
}

void Combo::removeAll() {
    // The box reads the items while painting, so it is closed before they go.
    closeDropBox();
    for (Control* item : std::as_const(m_items)) item->deleteLater();
    m_items.clear();
    m_current = -1;
    update();
}

Control* Combo::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[index] : nullptr;
}

// Index -1 is valid and clears the selection; other indexes out of range return false. Selecting
// the current item again succeeds without any announcement or "itemselect".
bool Combo::selectItem(int index, bool notify) {
    if (index < -1 || index >= count()) return false;
    if (index == m_current) return true;
    const int old = m_current;
    m_current = index;
    update();
    const Control* item = itemAt(index);
    announceValue(this, item ? item->text() : QString());
    if (notify) this->notify("itemselect", index, old);
    return true;
}

QFont Combo::itemFont() const {
    return m_itemStyle.font >= 0 ? fontAt(m_itemStyle.font) : controlFont();
}

// An item's own fixed height wins; otherwise a row is the font height plus 6, so a font 15 high
// gives 21.
int Combo::itemHeight(int index) const {
    const Control* item = itemAt(index);
    if (item && item->fixedHeight() > 0) return item->fixedHeight();
    return QFontMetrics(itemFont()).height() + 6;
}

Control::Applied Combo::applyAttribute(const QString& name, const QString& value) {
    bool ok = false;
    // The item style is asked first: its return value says whether the name is one of its own, and
    // ok whether the value could be used.
    if (m_itemStyle.apply(name, value, ok)) return ok ? Applied::Yes : Applied::BadValue;
    if (name == "dropboxsize" || name == "dropbox") {
        const auto size = parseSize(value);
        // Zero is allowed and means no set size: the combo's own width, or a height that fits all
        // items.
        if (!size || size->width() < 0 || size->height() < 0) return Applied::BadValue;
        m_dropBoxSize = *size;
        return Applied::Yes;
    }
    if (name == "inset") {
        const auto v = parseEdges(value);
        if (!v) return Applied::BadValue;
        m_textPadding = v->margins();
        return Applied::Yes;
    }
    if (name == "normalimage") return setImage(m_normalImage, value);
    if (name == "hotimage") return setImage(m_hotImage, value);
    if (name == "pushedimage") return setImage(m_pushedImage, value);
    if (name == "disabledimage") return setImage(m_disabledImage, value);
    return Control::applyAttribute(name, value);
}

void Combo::paintStatusImage(QPainter& painter) {
    const ImageSpec* image = &m_normalImage;
    if (!isEnabled() && !m_disabledImage.empty())
        image = &m_disabledImage;
    else if (m_dropBox && !m_pushedImage.empty())
        image = &m_pushedImage;
    else if (m_hot && !m_hotImage.empty())
        image = &m_hotImage;
    paintImage(painter, *image, rect());
}

void Combo::paintText(QPainter& painter) {
    const Control* item = itemAt(m_current);
    if (!item) return;
    TextStyle style = textStyle();
    // The closed combo uses the same font as the entries in the drop box.
    style.font = itemFont();
    kv::ui::paintText(painter, textRect(), item->text(), style);
}

void Combo::enterEvent(QEnterEvent*) {
    m_hot = true;
    update();
}

void Combo::leaveEvent(QEvent*) {
    m_hot = false;
    update();
}

void Combo::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    if (m_dropBox)
        closeDropBox();
    else
        openDropBox();
}

void Combo::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
        key == Qt::Key_F4 || (alt && (key == Qt::Key_Down || key == Qt::Key_Up))) {
        openDropBox();
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        const int next = m_current + (key == Qt::Key_Up ? -1 : 1);
        // The range check stops at both ends. With nothing selected (-1), Down selects item 0 and
        // Up does nothing; Up on item 0 does not clear the selection.
        if (next >= 0 && next < count()) selectItem(next);
    } else {
        event->ignore();
    }
}

void Combo::openDropBox() {
    if (m_dropBox || count() == 0 || !isEnabled()) return;
    m_dropBox = new ComboDropBox(this);
    int contentHeight = 0;
    for (int i = 0; i < count(); ++i) contentHeight += itemHeight(i);
    const int width = m_dropBoxSize.width() > 0 ? m_dropBoxSize.width() : this->width();
    // The set height is only an upper limit: with 150, ten rows of 20 give a box of 150, while
    // three rows give 60.
    const int height = m_dropBoxSize.height() > 0 ? std::min(contentHeight, m_dropBoxSize.height())
                                                  : contentHeight;
    // Through the window's own geometry (Window::toScreen), not mapToGlobal().
    const QWidget* top = window();
    const QPoint origin = top->geometry().topLeft() + mapTo(top, QPoint(0, 0));
    QRect box(origin + QPoint(0, this->height()), QSize(width, height));
    // Open upwards when the box would leave the screen at the bottom.
    if (const QScreen* screen = this->screen()) {
        const QRect avail = screen->availableGeometry();
        // The bottom edge of a QRect is its last row of pixels, so the box ends right above the
        // combo. For a combo at y 700 and a box 150 high, the box covers 550 to 699.
        if (box.bottom() > avail.bottom()) box.moveBottom(origin.y() - 1);
    }
    m_dropBox->setGeometry(box);
    m_dropBox->show();
    update();
}

void Combo::closeDropBox() {
    if (!m_dropBox) return;
    // Hiding the box calls its hideEvent(), which would come back here; with the pointer already
    // null it does not. Deletion is deferred because this is often called from the box's own event
    // handlers.
    ComboDropBox* box = std::exchange(m_dropBox, nullptr);
    box->hide();
    box->deleteLater();
    update();
}

ComboDropBox::ComboDropBox(Combo* combo) : QWidget(combo, Qt::Popup), m_combo(combo) {
    // Without tracking, moves would arrive only while a button is held, and the hot row would not
    // follow a free pointer.
    setMouseTracking(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_hot = combo->currentIndex();
    // True when a mouse press opened the box, false when a key did and the left button is up.
    m_awaitingOpeningRelease = QGuiApplication::mouseButtons() & Qt::LeftButton;
}

// Rows can differ in height, so the heights of all earlier ones are added up. With rows of 20 and
// a scroll of 30, row 2 starts at y 10.
QRect ComboDropBox::itemRect(int index) const {
    int y = -m_scroll;
    for (int i = 0; i < index; ++i) y += m_combo->itemHeight(i);
    return QRect(0, y, width(), m_combo->itemHeight(index));
}

int ComboDropBox::itemAt(const QPoint& p) const {
    for (int i = 0; i < m_combo->count(); ++i)
        if (itemRect(i).contains(p)) return i;
    return -1;
}

void ComboDropBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const ItemStyle& style = m_combo->itemStyle();
    painter.fillRect(rect(), QColor::fromRgba(style.bkColor.value_or(0xFFFFFFFFu)));
    for (int i = 0; i < m_combo->count(); ++i) {
        const QRect r = itemRect(i);
        if (!r.intersects(rect())) continue;
        const bool selected = i == m_combo->currentIndex(), hot = i == m_hot;
        // A row without a background of its own leaves the box's fill visible.
        if (const auto bk = style.background(selected, hot))
            painter.fillRect(r, QColor::fromRgba(*bk));
        const TextStyle text{m_combo->itemFont(), style.text(selected, hot, true), style.align,
                             false, false};
        paintText(painter, r.marginsRemoved(style.textPadding), m_combo->itemAt(i)->text(), text);
    }
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // An outline one pixel wide is drawn one pixel beyond the rectangle's size at the right and
    // bottom, so it is shrunk to stay inside. It comes last, to lie over the rows.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ComboDropBox::mouseMoveEvent(QMouseEvent* event) {
    const int hot = itemAt(event->position().toPoint());
    if (hot != m_hot) {
        m_hot = hot;
        update();
    }
}

// Press, drag to an entry and release chooses it; click and click on an entry does too.
void ComboDropBox::mouseReleaseEvent(QMouseEvent* event) {
    // The flag is used up by the first release, wherever it lands, so a later release outside
    // closes the box.
    const bool opening_release = std::exchange(m_awaitingOpeningRelease, false);
    if (!rect().contains(event->position().toPoint())) {
        if (!opening_release) m_combo->closeDropBox();
        return;
    }
    const int index = itemAt(event->position().toPoint());
    if (index >= 0) choose(index);
}

void ComboDropBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            // The keys move only the hot row, and the selection waits for Enter. From -1, both Up
            // and Down lead to row 0.
            m_hot = std::max(0, m_hot - 1);
            break;
        case Qt::Key_Down:
            m_hot = std::min(m_combo->count() - 1, m_hot + 1);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (m_hot >= 0) choose(m_hot);
            return;
        case Qt::Key_Escape:
            m_combo->closeDropBox();
            return;
        default:
            return QWidget::keyPressEvent(event);
    }
    update();
}

void ComboDropBox::wheelEvent(QWheelEvent* event) {
    int contentHeight = 0;
    for (int i = 0; i < m_combo->count(); ++i) contentHeight += m_combo->itemHeight(i);
    // A usual wheel notch is 120 units, so it scrolls 30 pixels. With 200 of content in a box of
    // 150 the limit is 50: two notches down give 30, then 50. The inner max keeps the upper bound
    // from going below zero when everything fits.
    m_scroll = std::clamp(m_scroll - event->angleDelta().y() / 4, 0,
                          std::max(0, contentHeight - height()));
    update();
}

// Qt hides a popup by itself when the user clicks outside it.
void ComboDropBox::hideEvent(QHideEvent*) {
    // If closeDropBox() started the hiding, the combo's pointer is already null and the test
    // fails.
    if (m_combo->dropBox() == this) m_combo->closeDropBox();
}

// Closing first, so a handler of "itemselect" finds the box gone.
void ComboDropBox::choose(int index) {
    Combo* combo = m_combo;
    combo->closeDropBox();
    // Choosing the entry that is already current just closes the box, as selectItem() then sends
    // nothing.
    combo->selectItem(index);
}

}  // namespace kv::ui
