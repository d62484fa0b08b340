// Placement of children in containers, and container scrolling.
#include "ui/container.h"

#include <QWheelEvent>

#include "ui/scroll_bar.h"

namespace kv::ui {

using namespace Qt::StringLiterals;  // attribute names compare by length first

// Keeps an ordered list of child controls and turns it into rectangles on the widget. Adding,
// removing, resizing and scrolling all lead to layoutChildren, which asks the virtual arrange for
// rectangles and the size needed, settles the scroll bars, arranges again if they narrowed the
// area, and then moves the children. The column and row layouts replace just the arranging step,
// while the tab layout replaces the test of which child takes part. Two members shared by these
// paths, m_inLayout and m_layoutHolds, make nested or held layout requests return at once.
Container::Container(QWidget* parent) : Control(parent) {}

bool Container::add(Control* child) {
    return addAt(child, count());
}

// An index equal to count() appends. A null child, the container itself, an index out of range or
// a child already listed is refused before anything changes.
bool Container::addAt(Control* child, int index) {
    if (!child || child == this || index < 0 || index > count() || m_items.contains(child))
        return false;
    child->setParent(this);
    m_items.insert(index, child);
    // Placed before it is stacked and shown, so that it is never drawn where it does not
    // belong.
    layoutChildren();
    // Scroll bars stay above the children they scroll. The new child goes under them rather
    // than raising them, which would draw the bars, and all beneath them, again.
    if (ScrollBar* bar = lowestScrollBar()) child->stackUnder(bar);
    // Changing the parent hides a widget in Qt, so the child stays unseen until this call shows it
    // again, if its own flag and the container allow that.
    child->applyVisibility();
    return true;
}

bool Container::remove(Control* child) {
    return removeAt(indexOf(child));
}

// The child leaves the list first, so the layout at the end closes the gap it left.
bool Container::removeAt(int index) {
    if (index < 0 || index >= count()) return false;
    Control* child = m_items.takeAt(index);
    child->hide();
    child->setParent(nullptr);
    // Deletion waits for the event loop, so a child may be removed from inside one of its own
    // handlers. Its pointer must not be kept after that.
    child->deleteLater();
    layoutChildren();
    return true;
}

void Container::removeAll() {
    // Without the hold each removeAt would lay out all the children still left. The hold ends as
    // the function returns and lays out once, even when the list was empty.
    const LayoutHold hold(this);
    while (count() > 0) removeAt(count() - 1);
}

Control* Container::itemAt(int index) const {
    return index >= 0 && index < count() ? m_items[index] : nullptr;
}

// Tests the child's own shown flag, not the widget's visibility, so a layout can be worked out
// before the window is on the screen. In a tab layout isChildShown lets through the current page
// alone.
QList<Control*> Container::flowChildren() const {
    QList<Control*> children;
    for (Control* child : m_items)
        if (child->isShown() && !child->isFloat() && isChildShown(child)) children << child;
    return children;
}

ScrollBar* Container::lowestScrollBar() const {
    if (!m_vScroll || !m_hScroll) return m_vScroll ? m_vScroll : m_hScroll;
    // Qt keeps children() in stacking order, lowest first, so the smaller index is the lower bar.
    // With one bar or none, the line above has already returned that bar or null.
    return children().indexOf(m_vScroll) < children().indexOf(m_hScroll) ? m_vScroll : m_hScroll;
}

// Takes the member pointer by reference so that a new bar is stored in it. The bar is a child
// widget but never enters m_items, so it is neither counted nor arranged with the controls.
ScrollBar* Container::ensureScrollBar(ScrollBar*& bar, Qt::Orientation orientation) {
    if (!bar) {
        bar = new ScrollBar(orientation, this);
        bar->hide();
        // A new value moves no child by itself; the layout run reads the value back and shifts the
        // children by it.
        bar->onValueChanged = [this](int) { layoutChildren(); };
    }
    return bar;
}

Control::Applied Container::applyAttribute(const QString& name, const QString& value) {
    if (name == "vscrollbar"_L1 || name == "hscrollbar"_L1) {
        const auto on = parseBool(value);
        if (!on) return Applied::BadValue;
        const bool vertical = name == "vscrollbar"_L1;
        ScrollBar*& bar = vertical ? m_vScroll : m_hScroll;
        if (*on)
            ensureScrollBar(bar, vertical ? Qt::Vertical : Qt::Horizontal);
        else if (bar)
            bar->hide(), bar->deleteLater(), bar = nullptr;
        // The pointer is already null when a bar was switched off, so this layout gives its strip
        // back to the children.
        layoutChildren();
        return Applied::Yes;
    }
    if (name == "childpadding"_L1) {
        const auto v = parseInt(value);
        if (!v) return Applied::BadValue;
        m_childPadding = *v;
        layoutChildren();
        return Applied::Yes;
    }
    return Control::applyAttribute(name, value);
}

// Children are laid over one another, each filling the area less its own padding unless it has a
// fixed size. The size needed is the largest child with its padding: in a 200x100 area, a child
// fixed at 50x300 with padding 5 all round gets a 50x300 rectangle and needs 60x310.
Container::Arrangement Container::arrange(const QList<Control*>& children,
                                          const QRect& area) const {
    Arrangement a;
    a.rects.reserve(children.size());
    for (const Control* child : children) {
        QRect r = area.marginsRemoved(child->padding());
        if (child->fixedWidth() > 0) r.setWidth(child->fixedWidth());
        if (child->fixedHeight() > 0) r.setHeight(child->fixedHeight());
        a.rects << r;
        a.needed = a.needed.expandedTo(r.size().grownBy(child->padding()));
    }
    return a;
}

void Container::layoutChildren() {
    // Setting a bar's range or value can call back into this function; the flag stops that from
    // starting a second run within the first.
    if (m_inLayout || m_layoutHolds > 0) return;
    m_inLayout = true;
    const QList<Control*> children = flowChildren();
    const QRect full = rect().marginsRemoved(inset());
    QRect area = full;
    Arrangement arrangement = arrange(children, area);
    const QSize needed = arrangement.needed;
    // A scroll bar shows only when the children do not fit; it narrows their area.
    if (m_vScroll) {
        const bool fits = needed.height() <= area.height();
        // The vertical bar is settled first, because the width test below uses the width it
        // leaves. QRect's right edge is inclusive: an area 200 wide from 0 ends at 199, a bar 16
        // thick brings that to 183, and the bar then starts at 184.
        if (!fits) area.setRight(area.right() - m_vScroll->thickness());
        m_vScroll->setVisible(!fits);
    }
    if (m_hScroll) {
        const bool fits = needed.width() <= area.width();
        if (!fits) area.setBottom(area.bottom() - m_hScroll->thickness());
        m_hScroll->setVisible(!fits);
    }
    // Stays at zero for a direction with no visible bar, so children return to their unscrolled
    // place once they fit.
    QPoint scroll;
    if (m_vScroll && m_vScroll->isVisible()) {
        m_vScroll->setGeometry(area.right() + 1, area.top(), m_vScroll->thickness(), area.height());
        // The range is the part that does not fit: 500 needed in a height of 200 gives 300. The
        // value is read only after the range is set, so that it belongs to the new range.
        m_vScroll->setRange(needed.height() - area.height(), area.height());
        scroll.setY(m_vScroll->value());
    }
    if (m_hScroll && m_hScroll->isVisible()) {
        m_hScroll->setGeometry(area.left(), area.bottom() + 1, area.width(),
                               m_hScroll->thickness());
        m_hScroll->setRange(needed.width() - area.width(), area.width());
        scroll.setX(m_hScroll->value());
    }
    // The first rectangles were made for the full area; children without a fixed size must now
    // shrink to what the bars left.
    if (area != full) arrangement = arrange(children, area);
    // Each child is placed once, and only when it moves: a row added to a long list
    // leaves the other rows alone.
    for (qsizetype i = 0; i < children.size(); ++i)
        place(children[i], arrangement.rects[i].translated(-scroll));
    // Floating children are placed from their own position and fixed size, ignoring inset and
    // scroll offset, so they stay put while the others scroll.
    for (Control* child : m_items) {
        if (!child->isFloat()) continue;
        place(child, QRect(child->floatPos(), QSize(child->fixedWidth(), child->fixedHeight())));
    }
    m_inLayout = false;
}

void Container::place(Control* child, const QRect& r) {
    // A child never sized is sized even where its rectangle happens to match: Qt would
    // otherwise fit it to its own children when it is shown.
    if (child->geometry() != r || !child->testAttribute(Qt::WA_Resized)) child->setGeometry(r);
}

// Expects a direct child, as its geometry is compared in this container's coordinates. That
// geometry already includes the current scrolling, so only the difference is added: with the area
// ending at 99 and the child at 139, the value grows by 40.
void Container::scrollTo(const Control* child) {
    if (!m_vScroll || !m_vScroll->isVisible() || !child) return;
    const QRect area = rect().marginsRemoved(inset());
    const QRect r = child->geometry();
    if (r.top() < area.top())
        m_vScroll->setValue(m_vScroll->value() - (area.top() - r.top()));
    else if (r.bottom() > area.bottom())
        m_vScroll->setValue(m_vScroll->value() + (r.bottom() - area.bottom()));
}

void Container::resizeEvent(QResizeEvent*) {
    layoutChildren();
}

void Container::wheelEvent(QWheelEvent* event) {
    ScrollBar* bar = m_vScroll && m_vScroll->isVisible()   ? m_vScroll
                     : m_hScroll && m_hScroll->isVisible() ? m_hScroll
                                                           : nullptr;
    if (!bar) {
        // An ignored wheel event goes on to the parent widget, so an outer container can scroll
        // instead.
        event->ignore();
        return;
    }
    const int steps = event->angleDelta().y() / 120;
    // Qt reports 120 for one notch of a common wheel, and a positive delta scrolls up. A notch
    // moves one and a half lines: with a line of 20, 1 * 3 * 20 / 2 = 30.
    bar->setValue(bar->value() - steps * 3 * bar->lineSize() / 2);
    event->accept();
}

// Children with a fixed extent keep it; the others share what is left.
static int shareOf(int remaining, int flexible, int index) {
    if (flexible <= 0) return 0;
    const int base = remaining / flexible;
    // The last share takes the rounding remainder so that the shares add up exactly: 100 among
    // three gives 33, 33 and 34.
    return index == flexible - 1 ? remaining - base * (flexible - 1) : base;
}

// Works in two passes: the first sums what is fixed, the second hands out the rest from top to
// bottom. In a height of 200 with gaps of 10, one child fixed at 30 and two flexible ones, 50 is
// taken, so each flexible child gets 75 and they start at 0, 40 and 125.
Container::Arrangement VerticalLayout::arrange(const QList<Control*>& children,
                                               const QRect& area) const {
    int fixedTotal = 0, flexible = 0;
    for (const Control* c : children) {
        fixedTotal += c->padding().top() + c->padding().bottom();
        if (c->fixedHeight() > 0)
            fixedTotal += c->fixedHeight();
        else
            ++flexible;
    }
    fixedTotal += childPadding() * std::max<qsizetype>(0, children.size() - 1);
    // When the fixed parts alone exceed the area, flexible children get 0 rather than a negative
    // height, and the clamp below then raises them to their minimum.
    const int remaining = std::max(0, area.height() - fixedTotal);
    Arrangement a;
    a.rects.reserve(children.size());
    int y = area.top(), flexIndex = 0, widest = 0;
    for (const Control* c : children) {
        const QMargins pad = c->padding();
        // flexIndex advances only for flexible children, so the last of them is the one that
        // receives the remainder.
        int h = c->fixedHeight() > 0 ? c->fixedHeight() : shareOf(remaining, flexible, flexIndex++);
        // std::clamp needs its lower bound not to exceed the upper one. Taking the larger of the
        // two as the upper bound ensures this, and lets the minimum win when the limits cross.
        h = std::clamp(h, c->minSize().height(),
                       std::max(c->minSize().height(), c->maxSize().height()));
        int w = c->fixedWidth() > 0 ? c->fixedWidth() : area.width() - pad.left() - pad.right();
        w = std::clamp(w, c->minSize().width(),
                       std::max(c->minSize().width(), c->maxSize().width()));
        a.rects << QRect(area.left() + pad.left(), y + pad.top(), w, h);
        y += pad.top() + h + pad.bottom() + childPadding();
        widest = std::max(widest, pad.left() + w + pad.right());
    }
    // The loop adds a gap after each child, so the one after the last is taken off. An empty list
    // had none.
    const int height = y - area.top() - (children.isEmpty() ? 0 : childPadding());
    a.needed = QSize(widest, height);
    return a;
}

// The column algorithm turned on its side: widths are shared out, and a child without a fixed
// height fills the area's height less its padding. Both passes must count padding and gaps alike,
// or the children would not end at the area's edge.
Container::Arrangement HorizontalLayout::arrange(const QList<Control*>& children,
                                                 const QRect& area) const {
    int fixedTotal = 0, flexible = 0;
    for (const Control* c : children) {
        fixedTotal += c->padding().left() + c->padding().right();
        if (c->fixedWidth() > 0)
            fixedTotal += c->fixedWidth();
        else
            ++flexible;
    }
    fixedTotal += childPadding() * std::max<qsizetype>(0, children.size() - 1);
    const int remaining = std::max(0, area.width() - fixedTotal);
    Arrangement a;
    a.rects.reserve(children.size());
    int x = area.left(), flexIndex = 0, tallest = 0;
    for (const Control* c : children) {
        const QMargins pad = c->padding();
        int w = c->fixedWidth() > 0 ? c->fixedWidth() : shareOf(remaining, flexible, flexIndex++);
        w = std::clamp(w, c->minSize().width(),
                       std::max(c->minSize().width(), c->maxSize().width()));
        int h = c->fixedHeight() > 0 ? c->fixedHeight() : area.height() - pad.top() - pad.bottom();
        h = std::clamp(h, c->minSize().height(),
                       std::max(c->minSize().height(), c->maxSize().height()));
        a.rects << QRect(x + pad.left(), area.top() + pad.top(), w, h);
        x += pad.left() + w + pad.right() + childPadding();
        tallest = std::max(tallest, pad.top() + h + pad.bottom());
    }
    const int width = x - area.left() - (children.isEmpty() ? 0 : childPadding());
    a.needed = QSize(width, tallest);
    return a;
}

bool TabLayout::selectItem(int index) {
    if (index < 0 || index >= count()) return false;
    // Set before the loop, since applyVisibility asks isChildShown, which compares with this
    // index.
    m_current = index;
    for (Control* child : m_items) child->applyVisibility();
    layoutChildren();
    return true;
}

bool TabLayout::isChildShown(const Control* child) const {
    // A control that is not in the list has index -1 and never matches, as m_current starts at 0
    // and both setters refuse negative values.
    return indexOf(child) == m_current;
}

Control::Applied TabLayout::applyAttribute(const QString& name, const QString& value) {
    if (name == "selectedid"_L1) {
        const auto v = parseInt(value);
        if (!v || *v < 0) return Applied::BadValue;
        // Children added later are checked against this index as they arrive: with 2, the first
        // two stay hidden and the third is shown.
        m_current = *v;  // children may not exist yet while a layout is being built
        for (Control* child : m_items) child->applyVisibility();
        return Applied::Yes;
    }
    return Container::applyAttribute(name, value);
}

}  // namespace kv::ui
