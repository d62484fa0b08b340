// Popup menus reporting command ids to their owner window.
#include "ui/popup_menu.h"

#include <QPointer>

#include "ui/window.h"

namespace kv::ui {

PopupMenu::PopupMenu(Window* owner) : PopupMenu(owner, nullptr) {}

// A sub-menu is parented to its parent menu and so is destroyed with it. Only the top-level menu
// reports the closing and deletes itself.
PopupMenu::PopupMenu(Window* owner, PopupMenu* parentMenu)
    : QMenu(parentMenu ? static_cast<QWidget*>(parentMenu) : owner),
      m_owner(owner),
      m_topLevel(!parentMenu) {
    if (m_topLevel) {
        // Qt hides the menu before it triggers the chosen entry, so the closing id is
        // queued: it arrives after the entry's id.
        connect(this, &QMenu::aboutToHide, this, [this] {
            // The queued call runs later, when the window may already be gone, so it holds a
            // guarded pointer and not m_owner itself.
            QPointer<Window> owner = m_owner;
            QMetaObject::invokeMethod(
                owner,
                [owner] {
                    if (owner) owner->onCommand(kClosedId);
                },
                Qt::QueuedConnection);
            // Deletion waits for the event loop: the chosen entry is triggered after this handler
            // and still needs the menu.
            deleteLater();
        });
    }
    applyLook();
}

void PopupMenu::addItem(const QString& text, int id) {
    QAction* action = addAction(text);
    action->setData(id);
    QPointer<Window> owner = m_owner;
    connect(action, &QAction::triggered, this, [owner, id] {
        if (owner) owner->onCommand(id);
    });
}

// The look is copied here because applyLook only reaches sub-menus already in m_subMenus. The font
// is not part of applyLook and is set separately.
PopupMenu* PopupMenu::addSubMenu(const QString& text, int id) {
    auto* sub = new PopupMenu(m_owner, this);
    sub->m_width = m_width;
    sub->m_bk = m_bk;
    sub->m_text = m_text;
    sub->setFont(font());
    sub->applyLook();
    sub->setTitle(text);
    addMenu(sub)->setData(id);
    m_subMenus << sub;
    return sub;
}

// Gives 0 for a null action and for one without stored data, such as a separator.
int PopupMenu::idOf(const QAction* action) const {
    return action ? action->data().toInt() : 0;
}

void PopupMenu::setMenuWidth(int width) {
    m_width = width;
    applyLook();
}

void PopupMenu::setBkColor(quint32 argb) {
    m_bk = argb;
    applyLook();
}

void PopupMenu::setTextColor(quint32 argb) {
    m_text = argb;
    applyLook();
}

void PopupMenu::setMenuFont(const QFont& font) {
    setFont(font);
    for (PopupMenu* sub : std::as_const(m_subMenus)) sub->setMenuFont(font);
}

void PopupMenu::applyLook() {
    // The background keeps its alpha, while the text is forced opaque: 0x00FF0000 gives solid red.
    const QColor bk = QColor::fromRgba(m_bk), text = QColor::fromRgb(m_text | 0xFF000000u);
    setStyleSheet(QString("QMenu { background-color: %1; color: %2; }"
                          "QMenu::item:selected { background-color: %3; }"
                          "QMenu::separator { height: 1px; background: %4; margin: 2px 4px; }")
                      .arg(bk.name(QColor::HexArgb), text.name(), bk.lighter(180).name(),
                           text.darker(200).name()));
    // A width of 0 leaves the menu at its natural width.
    if (m_width > 0) setFixedWidth(m_width);
    // Each sub-menu passes the look on to its own sub-menus, so a change reaches the whole tree
    // below this menu.
    for (PopupMenu* sub : std::as_const(m_subMenus)) {
        sub->m_width = m_width;
        sub->m_bk = m_bk;
        sub->m_text = m_text;
        sub->applyLook();
    }
}

// Returns at once, without waiting for a choice; the result comes later through onCommand.
void PopupMenu::open(const QPoint& screenPoint) {
    popup(screenPoint);
}

}  // namespace kv::ui
