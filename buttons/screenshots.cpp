/*
 * Registers the screenshots of both pages and works the real controls to bring up the function
 * menu and the key popup for their pictures. Opening either hands nothing back, so each is found
 * again among the live widgets. run.settle() stands between an action and the search or picture
 * that depends on it. If the box, the menu or the popup is not found, the remaining steps are
 * skipped.
 */
#include "buttons/screenshots.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "buttons/button_functions.h"
#include "buttons/keys_message_wnd.h"
#include "buttons/main_control_page.h"
#include "buttons/performance_page.h"
#include "ui/button.h"
#include "ui/popup_menu.h"
#include "ui/window.h"

namespace kv::buttons {

namespace {

ui::PopupMenu* shown_menu(QWidget& window) {
    // findChildren searches the whole tree and so returns sub-menus too. Those have a popup menu
    // as parent and are passed over, which leaves the top menu.
    for (auto* menu : window.findChildren<ui::PopupMenu*>())
        if (menu->isVisible() && !qobject_cast<ui::PopupMenu*>(menu->parentWidget())) return menu;
    return nullptr;
}

CKeysMessageWnd* shown_key_popup() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* popup = dynamic_cast<CKeysMessageWnd*>(w); popup && popup->isVisible())
            return popup;
    return nullptr;
}

// The main window with the menus drawn over it where they stand on the screen.
QImage with_menus(const host::ShotRun& run, ui::Window& window, const QList<QMenu*>& menus) {
    // Menus are windows of their own and are missing from the window's picture. Each is painted at
    // the difference of the two screen origins: a menu at (500,300) over a window at (400,100)
    // lands at (100,200). Whatever reaches beyond the window is cut off.
    QImage shot = run.picture(window);
    QPainter painter(&shot);
    for (QMenu* menu : menus)
        painter.drawImage(menu->mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                          run.picture(*menu));
    return shot;
}

// The events are sent straight to the widget and handled before sendEvent returns, so it need not
// have the keyboard focus.
void tap(QWidget* to, int key) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
}

}  // namespace

void shoot_buttons_popups(const host::ShotRun& run) {
    host::PageHost& host = run.host;
    const auto& settle = run.settle;
    ui::Window& window = host.window();
    auto* box = host.controls().find<ui::Button>("button_5_btn");
    if (!box) return;
    box->activate();
    settle();
    ui::PopupMenu* menu = shown_menu(window);
    if (!menu) return;
    QList<QMenu*> shown{menu};
    for (QAction* action : menu->actions()) {
        if (action->data().toInt() != command::kGameFunctionMenu || !action->menu()) continue;
        menu->setActiveAction(action);
        // Opened by hand beside its title, then listed after the main menu so that it is painted
        // on top of it.
        action->menu()->popup(menu->mapToGlobal(menu->actionGeometry(action).topRight()));
        shown << action->menu();
    }
    settle();
    run.save(with_menus(run, window, shown), window, "function_menu");

    // "Single Key", as chosen from the menu.
    for (QAction* action : menu->actions())
        if (action->data().toInt() == command::kSingleKey) action->trigger();
    // Triggering an action from code does not close its menu, so it is hidden here.
    menu->hide();
    settle();
    CKeysMessageWnd* popup = shown_key_popup();
    if (!popup) return;
    // Shift has to come first. F5 is the chosen key and ends the capture, after which Shift goes
    // to the controls and no longer toggles its flag.
    tap(popup, Qt::Key_Shift);
    tap(popup, Qt::Key_F5);
    settle();
    run.save(*popup, "single_key");
    popup->close();  // the cancel answer
    settle();
}

void MainControlPage::add_screenshots(host::Screenshots& shots) {
    shots.add("main_control", [](host::ShotRun& run) {
        run.show_tab("maincontrolbtn");
        run.save(run.host.window(), "main_control");
    });
    shots.add("function_menu", [](host::ShotRun& run) {
        run.show_tab("maincontrolbtn");
        shoot_buttons_popups(run);
    });
}

void PerformancePage::add_screenshots(host::Screenshots& shots) {
    shots.add("performance", [](host::ShotRun& run) {
        run.show_tab("performancebtn");
        run.save(run.host.window(), "performance");
    });
}

}  // namespace kv::buttons
