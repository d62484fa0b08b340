/*
 * Carries a popup from showing to its single reply: show_at() displays the window and then runs
 * the subclass's set_up(), answer() posts to the owner and closes, and a close without an answer
 * goes to dismissed().
 */
#include "host/popup_frame.h"

#include <QCloseEvent>

#include "platform/qt/window_class.h"

namespace kv::host {

PopupFrame::PopupFrame(AppContext& app, ui::Control* owner, int kind, int layout_id,
                       const ui::Factory& factory)
    : ui::Window(owner ? owner->window() : nullptr), m_app(app), m_owner(owner), m_kind(kind) {
    loadLayout(layout_id, factory);
}

bool PopupFrame::show_at(const QPoint& click_point) {
    if (!m_owner) return false;
    m_click_point = click_point;
    showCentred();
    // Once the native window exists as shown: creating it earlier changes how it is shown.
    platform::set_window_class(*this, window_class());
    set_up();
    return true;
}

void PopupFrame::answer(const QString& type, qintptr wparam, qintptr lparam) {
    // Set before close(), because closeEvent() would otherwise take this for a dismissal and call
    // dismissed() as well.
    m_answered = true;
    if (m_owner) m_owner->post(type, wparam, lparam);
    close();
}

void PopupFrame::closeEvent(QCloseEvent* event) {
    if (!m_answered) dismissed();
    ui::Window::closeEvent(event);
}

void PopupFrame::show_control(const QString& name, bool visible) {
    if (ui::Control* c = manager().find(name)) c->setShown(visible);
}

}  // namespace kv::host
