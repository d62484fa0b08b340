// The main window: a shaped, frameless window built from layout 219 with its
// four pages, and the program's dispatch of input and notifications. What a page
// owns reaches it through one routing table built from the pages' routes.
#pragma once

#include <QHash>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/profile_operations.h"
#include "app/unsaved_question.h"
#include "host/app_context.h"
#include "host/main_state.h"
#include "host/page.h"
#include "host/page_host.h"
#include "host/screenshots.h"
#include "ui/window.h"

namespace kv::app {

class BusyIndicator;

class CPelkaMainWnd final : public ui::Window, public host::PageHost {
    Q_OBJECT
  public:
    static constexpr int kLayoutId = 219;
    // The window's outline, always from the English skin whatever the language.
    static QString mask_file(const std::filesystem::path& skins);

    explicit CPelkaMainWnd(host::AppContext& app);
    ~CPelkaMainWnd() override;

    // Shape, layout and control set-up, as at the window's creation.
    void create();

    ProfileOperations& profiles() { return *m_profiles; }

    // Each page's routes enter the routing table; pages that join before create() are set up
    // with the window's controls, later ones at once.
    void add_page(std::unique_ptr<host::Page> page);
    // Opens the macro play options in place of the page that offers them.
    void set_play_options_opener(std::function<void(ui::Control*, int)> opener) {
        m_play_options = std::move(opener);
    }
    // Opens the profile switching rules (the main page's button beside the profiles).
    void set_rules_opener(std::function<void()> opener) { m_rules_opener = std::move(opener); }

    // Every window of the program as a picture: the confirmations and message boxes, then what
    // each page added.
    const host::Screenshots& screenshots() const { return m_screenshots; }
    // A window the program adds beside the pages' (the rules dialog).
    void add_screenshot(const QString& name, host::Screenshots::Take take) {
        m_screenshots.add(name, std::move(take));
    }

    // Page switching: 0 main control, 1 performance, 2 macro manager, 3 support.
    void select_page(int index);
    // Ends the message loop ("exit_program", the system's close).
    void quit();
    // Asks Save / Discard / Cancel about every profile with unsaved edits; `go_on` runs once
    // none is left (at once when there was none). False while a question is already open.
    bool ask_about_unsaved_edits(std::function<void()> go_on = {});
    // The marks of unsaved changes on the profile options follow the edits; drawn again once
    // the current handler has returned.
    void update_unsaved_marks();

    // While `hides` says so, the system's close only hides the window (the tray keeps the
    // program running).
    void set_close_hides(std::function<bool()> hides) { m_close_hides = std::move(hides); }

    // PageHost
    host::AppContext& app() override { return m_app; }
    host::MainState& state() override { return m_state; }
    ui::PaintManager& controls() override { return manager(); }
    ui::Window& window() override { return *this; }
    bool control_contains(const QString& name, const QPoint& p) override {
        return inside(name, p, QRect());
    }
    bool confirm(Confirmation kind, ui::Control* owner, const QPoint& point) override;
    void message_box(MessageBox kind, ui::Control* owner) override;
    void start_timer(int id, int interval_ms) override;
    void stop_timer(int id) override;
    void show_profile(int index) override;
    void refresh_profile_pictures() override;
    void open_play_options(ui::Control* owner, int macro_number) override;

  signals:
    void quitRequested();
    // The question about a profile's unsaved changes was opened (profile index 0..4).
    void unsavedQuestionShown(int index);
    // The pages show profile `index` now.
    void profileShown(int index);

  protected:
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void onTimer(int id) override;
    void onCommand(int id) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    struct Answer {
        host::Page* page;
        uint32_t bit;
    };
    struct CommandRange {
        int first;
        int last;
        host::Page* page;
    };

    void set_up_controls();
    void add_popup_screenshots();
    void on_window_init();
    void on_click_notification(const ui::Notification& n);
    void on_select_changed(const ui::Notification& n);
    void on_popup_answer(const ui::Notification& n);
    bool route_to_page(const ui::Notification& n);
    bool input_filter(const ui::Message& m);
    bool held_while_busy(const ui::Message& m) const;
    void toggle_maximised();
    bool inside(const QString& control_name, const QPoint& p, const QRect& fallback) const;
    // A click on a profile option: another profile is shown once the shown one's edits are
    // saved or dropped.
    void switch_profile(int index);
    void exit_clicked(ui::Control* sender, const QPoint& point);
    bool open_unsaved_question(int index);
    bool on_unsaved_answer(const QString& type);
    void draw_unsaved_marks();

    host::AppContext& m_app;
    host::MainState m_state;
    std::unique_ptr<ProfileOperations> m_profiles;
    std::unique_ptr<UnsavedQuestion> m_unsaved_question;
    bool m_marks_pending = false;

    std::vector<std::unique_ptr<host::Page>> m_pages;
    QHash<QString, host::Page*> m_control_routes;
    QHash<QString, Answer> m_answer_routes;  // keys in lower case
    std::vector<CommandRange> m_command_routes;
    QHash<int, host::Page*> m_timer_routes;
    std::function<void(ui::Control*, int)> m_play_options;
    std::function<void()> m_rules_opener;
    host::Screenshots m_screenshots;

    BusyIndicator* m_busy = nullptr;  // a child of this window
    bool m_quitting = false;
    bool m_quit_when_idle = false;
    std::function<bool()> m_close_hides;  // quit once the device work the user waits for is done
};

}  // namespace kv::app
