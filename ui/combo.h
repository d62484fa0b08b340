// Combo: shows the selected item's text; a click opens a drop box listing the
// items; choosing one sends "itemselect".
#pragma once

#include "ui/list.h"

namespace kv::ui {

class ComboDropBox;

class Combo : public Control {
    Q_OBJECT
  public:
    explicit Combo(QWidget* parent = nullptr);
    ~Combo() override;
    QString className() const override { return "Combo"; }
    bool blocksCaptionDrag() const override { return true; }

    bool addChild(Control* item) override { return add(item); }
    bool add(Control* item);
    void removeAll();
    int count() const { return int(m_items.size()); }
    Control* itemAt(int index) const;
    int currentIndex() const { return m_current; }
    // Selects item `index` (-1 clears) and sends "itemselect" (wparam: new item,
    // lparam: old item) when asked and changed.
    bool selectItem(int index, bool notify = true);
    const ItemStyle& itemStyle() const { return m_itemStyle; }
    // Width 0 means the combo's own width; the height is the most the box grows to.
    QSize dropBoxSize() const { return m_dropBoxSize; }
    int itemHeight(int index) const;
    QFont itemFont() const;

    void openDropBox();
    void closeDropBox();
    ComboDropBox* dropBox() const { return m_dropBox; }

  protected:
    Applied applyAttribute(const QString& name, const QString& value) override;
    void paintStatusImage(QPainter& painter) override;
    void paintText(QPainter& painter) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Space, Enter, Alt+Down and F4 open the drop box; Up and Down choose the item beside.
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QList<Control*> m_items;
    int m_current = -1;
    ItemStyle m_itemStyle;
    QSize m_dropBoxSize{0, 150};
    ImageSpec m_normalImage, m_hotImage, m_pushedImage, m_disabledImage;
    bool m_hot = false;
    ComboDropBox* m_dropBox = nullptr;
};

// The drop-down list of a combo: a popup painted from the combo's item colours.
class ComboDropBox : public QWidget {
    Q_OBJECT
  public:
    explicit ComboDropBox(Combo* combo);
    int itemAt(const QPoint& p) const;
    QRect itemRect(int index) const;
    Combo* combo() const { return m_combo; }
    int hotIndex() const { return m_hot; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void choose(int index);
    Combo* m_combo;
    int m_hot = -1;
    int m_scroll = 0;
    // Opened by a press whose release is still to come: a popup grabs the mouse, so that
    // release arrives here, outside the box, and must not close it.
    bool m_awaitingOpeningRelease = false;
};

}  // namespace kv::ui
