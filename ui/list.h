// List (rows of controls with a selection, "itemselect" and "itemclick", scrolling),
// its rows ListElement (a row holding any controls) and ListLabelElement (a row of
// text, also the item of a combo), and the item colours lists and combos share.
#pragma once

#include "ui/container.h"

namespace kv::ui {

// Colours and font of list and combo items, set by the "item…" attributes.
struct ItemStyle {
    int font = -1;
    std::optional<quint32> textColor, hotTextColor, selectedTextColor, disabledTextColor;
    std::optional<quint32> bkColor, hotBkColor, selectedBkColor;
    QMargins textPadding;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;

    // Returns false when `name` is not an item attribute; `ok` tells whether the value was read.
    bool apply(const QString& name, const QString& value, bool& ok);
    std::optional<quint32> background(bool selected, bool hot) const;
    QColor text(bool selected, bool hot, bool enabled) const;
};

class ListLabelElement : public Control {
    Q_OBJECT
  public:
    explicit ListLabelElement(QWidget* parent = nullptr);
    QString className() const override { return "ListLabelElement"; }
    bool showsFocus() const override;

  protected:
    void paintText(QPainter& painter) override;
};

class ListElement : public Container {
    Q_OBJECT
  public:
    using Container::Container;
    QString className() const override { return "ListContainerElement"; }
    bool showsFocus() const override;
};

class List : public VerticalLayout {
    Q_OBJECT
  public:
    explicit List(QWidget* parent = nullptr);
    QString className() const override { return "List"; }
    bool blocksCaptionDrag() const override { return true; }

    int currentIndex() const { return m_current; }
    // Selects row `index` (-1 clears) and sends "itemselect" (wparam: new row,
    // lparam: old row) when asked and changed.
    bool selectItem(int index, bool notify = true);
    int hotIndex() const { return m_hot; }
    const ItemStyle& itemStyle() const { return m_itemStyle; }
    // The row of this list that holds `control`, or -1.
    int rowOf(const QWidget* control) const;

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paint(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // Up and Down, Page Up and Page Down, Home and End move the selection; Space and Enter
    // click the selected row.
    void keyPressEvent(QKeyEvent* event) override;
    // The rows draw the list's focus mark: the list itself lies under them.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int rowAt(const QPoint& p) const;
    ItemStyle m_itemStyle;
    int m_current = -1;
    int m_hot = -1;
    int m_pressed = -1;
};

}  // namespace kv::ui
