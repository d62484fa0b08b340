// The program's tray icon and what it offers: the active profile (by number and name), a
// switch to another, automatic switching by the program in front (the agent running inside the
// program, on the rules kestro-v uses), the rules dialog, the window, and Exit. Where the
// desktop has no tray, nothing of it shows and the window behaves as without it; the menu and
// the agent exist all the same (the tests use them offscreen).
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>

#include "agent/profile_names.h"
#include "agent/program_agent.h"
#include "host/app_context.h"

namespace kv::app {

class CPelkaMainWnd;

class ProgramTray final : public QObject {
    Q_OBJECT
  public:
    // `config_folder` holds the rules and the names ($XDG_CONFIG_HOME/kestro-v). `show_icon`:
    // put the icon in the tray where the desktop has one.
    ProgramTray(host::AppContext& app, CPelkaMainWnd& window, std::filesystem::path config_folder,
                bool show_icon);
    ~ProgramTray() override;

    // True while the icon is in the tray: closing the window then only hides it.
    bool icon_shown() const { return m_icon && m_icon->isVisible(); }

    QMenu& menu() { return m_menu; }
    QAction* profile_action(int index) { return m_profiles[size_t(index)]; }
    QAction* automatic_action() { return m_automatic; }
    QAction* rules_action() { return m_rules; }
    QAction* open_action() { return m_open; }
    QAction* exit_action() { return m_exit; }
    agent::ProgramAgent& agent() { return m_agent; }
    // The mouse's active profile as last known (0..4), -1 before it is known.
    int active() const { return m_active; }
    QString tooltip() const;

    // The names of this mouse's profiles, from the file (the tiles, the menu, the tooltip).
    const agent::FiveNames& names() const { return m_names; }
    std::filesystem::path names_file() const;
    std::filesystem::path rules_file() const;
    // Reads the names again and shows them; call after the file was written.
    void refresh_names();
    // Who opens the rules dialog.
    void set_rules_opener(std::function<void()> opener) { m_rules_opener = std::move(opener); }

  private:
    void build_menu();
    void update_labels();
    void switch_to(int index);
    void read_active();
    void set_active(int index);
    // The window shows the profile the mouse switched to, unless the user's edits of the shown
    // profile would be put aside by it: those stay on the screen until saved or dropped.
    void follow_in_window(int index);
    void open_window();
    void exit_program();
    // "on" or "off" in the user's configuration folder; on when the last choice was on.
    static constexpr const char* kAutomaticFileName = "automatic_switching";
    std::filesystem::path automatic_file() const;
    void remember_automatic(bool on);
    void restore_automatic();

    host::AppContext& m_app;
    CPelkaMainWnd& m_window;
    std::filesystem::path m_config;
    agent::ProgramAgent m_agent;
    agent::FiveNames m_names;
    int m_active = -1;

    QMenu m_menu;
    QActionGroup m_profile_group{this};
    std::array<QAction*, 5> m_profiles{};
    QAction* m_automatic = nullptr;
    bool m_restoring = false;  // the choice read back is not written again
    QAction* m_rules = nullptr;
    QAction* m_open = nullptr;
    QAction* m_exit = nullptr;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::function<void()> m_rules_opener;
};

}  // namespace kv::app
