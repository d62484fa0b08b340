// PopupMenu: a popup menu with sub-menus and separators. The chosen entry's
// command id goes to the owner window's onCommand, and then, once the menu has
// closed, the id 1999. The menu deletes itself after closing.
#pragma once

#include <QMenu>

namespace kv::ui {

class Window;

class PopupMenu : public QMenu {
    Q_OBJECT
  public:
    static constexpr int kClosedId = 1999;

    explicit PopupMenu(Window* owner);

    void addItem(const QString& text, int id);
    // The sub-menu shares this menu's look; its own id is not reported.
    PopupMenu* addSubMenu(const QString& text, int id);
    void addLine() { addSeparator(); }

    void setMenuWidth(int width);
    void setBkColor(quint32 argb);
    void setTextColor(quint32 argb);
    void setMenuFont(const QFont& font);

    // Opens at a screen point; Qt keeps the menu on the monitor.
    void open(const QPoint& screenPoint);
    int idOf(const QAction* action) const;

  private:
    PopupMenu(Window* owner, PopupMenu* parentMenu);
    void applyLook();
    Window* m_owner;
    bool m_topLevel;
    int m_width = 0;
    quint32 m_bk = 0xFF202020u, m_text = 0xFFFFFFFFu;
    QList<PopupMenu*> m_subMenus;
};

}  // namespace kv::ui
