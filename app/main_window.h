// The main window: a shaped, frameless window built from layout 219 with its
// four pages, and the program's dispatch of input and notifications.
#pragma once

#include <QHash>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "app/app_context.h"
#include "app/main_state.h"
#include "app/profile_operations.h"
#include "ui/window.h"

namespace kv::ui {
class Option;
class TabLayout;
}  // namespace kv::ui

namespace kv::app {

class CPelkaMainWnd final : public ui::Window {
    Q_OBJECT
  public:
    static constexpr int kLayoutId = 219;

    explicit CPelkaMainWnd(AppContext& app);
    ~CPelkaMainWnd() override;

    // Shape, layout and control set-up, as at the window's creation.
    void create();

    MainState& state() { return m_state; }
    ProfileOperations& profiles() { return *m_profiles; }
    AppContext& app() { return m_app; }

    // Pages owned elsewhere hook in here: a click on the named control, and a popup's answer.
    using Handler = std::function<void(const ui::Notification&)>;
    void on_click(const QString& control_name, Handler handler);
    void on_answer(const QString& type, Handler handler);
    // After a language switch has shown the profile again (the macro page refills its events).
    void on_language_switched(std::function<void()> refresh);

    // Page switching: 0 main control, 1 performance, 2 macro manager, 3 support.
    void select_page(int index);
    // Opens confirmation `kind` (2..5) owned by `owner`; false when its guard blocks it.
    bool open_confirmation(int kind, ui::Control* owner, const QPoint& point);
    // Ends the message loop ("exit_program", the system's close).
    void quit();

  signals:
    void quitRequested();

  protected:
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void set_up_controls();
    void on_window_init();
    void on_click_notification(const ui::Notification& n);
    void on_select_changed(const ui::Notification& n);
    bool on_popup_answer(const ui::Notification& n);
    bool input_filter(const ui::Message& m);
    void set_led(bool lit);
    void toggle_maximised();
    bool inside(const QString& control_name, const QPoint& p, const QRect& fallback) const;

    AppContext& m_app;
    MainState m_state;
    std::unique_ptr<ProfileOperations> m_profiles;
    QHash<QString, Handler> m_click_handlers;
    QHash<QString, Handler> m_answer_handlers;
    std::vector<std::function<void()>> m_language_refreshes;
    QRect m_normal_geometry;
    bool m_quitting = false;
};

}  // namespace kv::app
