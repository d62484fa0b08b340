// Containers: Container (children share its inset area), VerticalLayout and
// HorizontalLayout (children in a column or a row), TabLayout (one child shown).
// Floating children sit at their "pos" inside any container; containers scroll
// when given "vscrollbar" or "hscrollbar".
#pragma once

#include <QList>

#include "ui/control.h"

namespace kv::ui {

class ScrollBar;

class Container : public Control {
    Q_OBJECT
  public:
    explicit Container(QWidget* parent = nullptr);
    QString className() const override { return "Container"; }

    bool addChild(Control* child) override { return add(child); }
    bool add(Control* child);
    bool addAt(Control* child, int index);
    // Removing deletes the child (after the current event has been handled).
    bool remove(Control* child);
    bool removeAt(int index);
    void removeAll();
    int count() const { return int(m_items.size()); }
    Control* itemAt(int index) const;
    int indexOf(const Control* child) const {
        return int(m_items.indexOf(const_cast<Control*>(child)));
    }

    ScrollBar* verticalScrollBar() const { return m_vScroll; }
    ScrollBar* horizontalScrollBar() const { return m_hScroll; }
    // Scrolls so that `child` is fully visible.
    void scrollTo(const Control* child);

    void layoutChildren();
    // Holds the placing of children while many are added or removed: they are placed once,
    // when the last hold on the container ends.
    class LayoutHold {
      public:
        explicit LayoutHold(Container* container) : m_container(container) {
            if (m_container) ++m_container->m_layoutHolds;
        }
        ~LayoutHold() {
            if (m_container && --m_container->m_layoutHolds == 0) m_container->layoutChildren();
        }
        LayoutHold(const LayoutHold&) = delete;
        LayoutHold& operator=(const LayoutHold&) = delete;

      private:
        Container* m_container;
    };
    virtual bool isChildShown(const Control*) const { return true; }

  protected:
    // Where the non-floating children go, before scrolling, and the size they need.
    struct Arrangement {
        QList<QRect> rects;  // one per child, in order
        QSize needed;
    };
    Applied applyAttribute(const QString& name, const QString& value) override;
    // Arranges `children` (the flow children) in `area`; places nothing.
    virtual Arrangement arrange(const QList<Control*>& children, const QRect& area) const;
    QList<Control*> flowChildren() const;
    int childPadding() const { return m_childPadding; }
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

    QList<Control*> m_items;

  private:
    static void place(Control* child, const QRect& r);
    ScrollBar* ensureScrollBar(ScrollBar*& bar, Qt::Orientation orientation);
    ScrollBar* lowestScrollBar() const;
    int m_childPadding = 0;
    ScrollBar* m_vScroll = nullptr;
    ScrollBar* m_hScroll = nullptr;
    bool m_inLayout = false;
    int m_layoutHolds = 0;
};

class VerticalLayout : public Container {
    Q_OBJECT
  public:
    using Container::Container;
    QString className() const override { return "VerticalLayout"; }

  protected:
    Arrangement arrange(const QList<Control*>& children, const QRect& area) const override;
};

class HorizontalLayout : public Container {
    Q_OBJECT
  public:
    using Container::Container;
    QString className() const override { return "HorizontalLayout"; }

  protected:
    Arrangement arrange(const QList<Control*>& children, const QRect& area) const override;
};

class TabLayout : public Container {
    Q_OBJECT
  public:
    using Container::Container;
    QString className() const override { return "TabLayout"; }

    int currentIndex() const { return m_current; }
    bool selectItem(int index);
    bool isChildShown(const Control* child) const override;

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;

  private:
    int m_current = 0;
};

}  // namespace kv::ui
