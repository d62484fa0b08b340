// The frame every popup of the program shares: a window owned by the window of
// the control that opened it, centred over it, answering that control with a
// queued notification and then closing. Subclasses pick the layout and react.
#pragma once

#include <QPointer>

#include "host/app_context.h"
#include "ui/control.h"
#include "ui/window.h"

namespace kv::host {

class PopupFrame : public ui::Window {
  public:
    // Builds the popup for the window that holds `owner`; nothing is shown when owner is null.
    PopupFrame(AppContext& app, ui::Control* owner, int kind, int layout_id,
               const ui::Factory& factory = {});

    // Shows the popup centred over its owner window. False when there is no owner control.
    bool show_at(const QPoint& click_point);

    int kind() const { return m_kind; }
    // The window's class on the desktop; each popup class has its own.
    virtual QString window_class() const { return QStringLiteral("PopupWnd"); }
    ui::Control* owner() const { return m_owner; }
    QPoint click_point() const { return m_click_point; }

  protected:
    // Queues the answer to the owner control's window, then closes this popup.
    void answer(const QString& type, qintptr wparam = 0, qintptr lparam = 0);
    // Shows the named control of this popup only where `visible`.
    void show_control(const QString& name, bool visible);
    virtual void set_up() {}
    // The popup was closed without an answer (the window manager's close, Alt+F4): give the
    // cancel answer, so the owner does not wait for one forever. Without an override the main
    // window at least takes the mouse again.
    virtual void dismissed() { m_app.popup_open = 0; }
    bool answered() const { return m_answered; }

    void closeEvent(QCloseEvent* event) override;

    AppContext& m_app;

  private:
    QPointer<ui::Control> m_owner;
    int m_kind;
    QPoint m_click_point;
    bool m_answered = false;
};

}  // namespace kv::host
