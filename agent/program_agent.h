// The profile agent inside the program: the same rules and switcher as kestro-v watch, but
// woken by the program's event loop, and every switch is a job of the program's device queue,
// so the window and the agent never talk to the mouse at the same time.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "agent/rules.h"
#include "agent/watch_loop.h"
#include "host/device_access.h"
#include "platform/program_identity.h"

namespace kv::platform {
class FolderWatch;
class ProcessScan;
class X11FocusWatcher;
}  // namespace kv::platform

namespace kv::agent {

class Switcher;

class ProgramAgent final : public QObject {
    Q_OBJECT
  public:
    struct Options {
        std::filesystem::path rules_file;
        std::filesystem::path hold_file;
        FollowSource source = FollowSource::automatic;
        int process_scan_ms = 2000;
    };

    // `library` is the one `access` runs its jobs on.
    ProgramAgent(host::DeviceAccess& access, device::DeviceLibrary& library, Options options);
    ~ProgramAgent() override;

    // Starts watching and switches at once to what the program in front wants; what it follows
    // (or why it cannot) in `said`. stop() leaves the mouse's profile as it is.
    void start(std::string& said);
    void stop();
    bool running() const { return m_running; }
    // The rules as last read; the error of a broken file (kept, no rules meanwhile).
    const Rules& rules() const { return m_rules; }
    const std::string& rules_error() const { return m_rules_error; }
    // The rules file changed (the program's own dialog wrote it): read it again and follow.
    void reload_rules();

  signals:
    // The agent made profile `number` (1..5) the mouse's active one.
    void switched(int number);

  private:
    void load_rules_file();
    void follow(bool again);
    void take_focus_events();

    host::DeviceAccess& m_access;
    device::DeviceLibrary& m_library;
    Options m_options;
    // Used inside device jobs only, on the queue's worker: one job at a time.
    std::shared_ptr<Switcher> m_switcher;
    Rules m_rules;
    std::string m_rules_error;
    bool m_running = false;

    std::unique_ptr<platform::X11FocusWatcher> m_focus;
    std::unique_ptr<QSocketNotifier> m_focus_notifier;
    std::unique_ptr<platform::FolderWatch> m_rules_watch;
    std::unique_ptr<QSocketNotifier> m_rules_notifier;
    std::unique_ptr<platform::ProcessScan> m_processes;
    QTimer m_scan_timer;
    std::optional<platform::ProgramIdentity> m_in_front;
};

}  // namespace kv::agent
