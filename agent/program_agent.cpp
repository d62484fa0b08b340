/*
 * Follows either the focused X11 window or a timed scan of the running programs, asks the rules
 * which profile that calls for, and queues the switch as a background device job. start() picks
 * the source and opens the watches, and stop() drops them. Window events, scan ticks and rule
 * changes all end in follow(), the one place that submits jobs. When the display connection is
 * lost, the agent goes over to scanning by itself.
 */
#include "agent/program_agent.h"

#include <QPointer>
#include <cstdlib>
#include <system_error>

#include "agent/rules_file.h"
#include "agent/switcher.h"
#include "platform/linux/folder_watch.h"
#include "platform/linux/process_scan.h"
#include "platform/linux/x11_focus_watcher.h"

namespace kv::agent {

namespace fs = std::filesystem;

ProgramAgent::ProgramAgent(host::DeviceAccess& access, device::DeviceLibrary& library,
                           Options options)
    : m_access(access), m_library(library), m_options(std::move(options)) {
    m_scan_timer.setInterval(m_options.process_scan_ms);
    // `again` is false here, so a tick that wants the same profile as before sends nothing to the
    // mouse, and a profile picked by hand is not undone at every scan.
    connect(&m_scan_timer, &QTimer::timeout, this, [this] { follow(false); });
}

ProgramAgent::~ProgramAgent() {
    stop();
}

void ProgramAgent::load_rules_file() {
    RulesLoad load = load_rules(m_options.rules_file);
    // A broken file leaves no rules in force, not the earlier ones.
    m_rules = load.ok ? std::move(load.rules) : Rules{};
    m_rules_error = load.ok ? std::string() : load.error;
}

void ProgramAgent::reload_rules() {
    if (!m_running) return load_rules_file();
    load_rules_file();
    follow(true);
}

void ProgramAgent::start(std::string& said) {
    if (m_running) return;
    m_running = true;
    // A fresh switcher: what an earlier run asked for says nothing of the mouse now.
    m_switcher = std::make_shared<Switcher>(m_library, m_options.hold_file);
    load_rules_file();

    std::string error;
    std::error_code ec;
    // The folder is made first so that there is something to watch, even before any rules are
    // saved.
    fs::create_directories(m_options.rules_file.parent_path(), ec);
    m_rules_watch = std::make_unique<platform::FolderWatch>();
    // When the watch cannot start, the agent runs on without it and rule changes arrive only
    // through reload_rules().
    if (m_rules_watch->start(m_options.rules_file.parent_path(), error)) {
        m_rules_notifier =
            std::make_unique<QSocketNotifier>(m_rules_watch->fd(), QSocketNotifier::Read);
        connect(m_rules_notifier.get(), &QSocketNotifier::activated, this, [this] {
            // The watch covers the whole folder, so changes to other files in it are filtered out
            // by name.
            if (m_rules_watch->take_changed().count(m_options.rules_file.filename().string()))
                reload_rules();
        });
    }

    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty WAYLAND_DISPLAY counts as unset. Only the automatic source gives way to Wayland; an
    // explicit window source still tries X11.
    if (m_options.source == FollowSource::automatic && wayland && *wayland) {
        said = "following the running programs: a Wayland session names no window in front";
    } else if (m_options.source != FollowSource::processes) {
        m_focus = std::make_unique<platform::X11FocusWatcher>();
        if (m_focus->start(error)) {
            m_focus_notifier =
                std::make_unique<QSocketNotifier>(m_focus->fd(), QSocketNotifier::Read);
            connect(m_focus_notifier.get(), &QSocketNotifier::activated, this,
                    [this] { take_focus_events(); });
            m_in_front = m_focus->focused();
            said = "following the window in front";
        } else {
            m_focus.reset();
            said = "following the running programs: " + error;
        }
    } else {
        said = "following the running programs";
    }
    // Just one source exists at a time; follow() relies on this to choose between window and
    // processes.
    if (!m_focus) {
        m_processes = std::make_unique<platform::ProcessScan>();
        m_scan_timer.start();
    }
    follow(true);
    // Replies read for the first window may have brought events along.
    if (m_focus) take_focus_events();
}

void ProgramAgent::stop() {
    if (!m_running) return;
    m_running = false;
    m_scan_timer.stop();
    // Each notifier goes before the object that owns its descriptor, so Qt never watches a closed
    // one.
    m_focus_notifier.reset();
    m_focus.reset();
    m_rules_notifier.reset();
    m_rules_watch.reset();
    m_processes.reset();
    m_in_front.reset();
}

void ProgramAgent::take_focus_events() {
    // xcb keeps events that came with replies in its own queue, where the notifier cannot see
    // them: it is emptied each time.
    bool alive = true;
    while (m_focus && m_focus->take_events(alive)) {
        m_in_front = m_focus->focused();
        follow(true);
    }
    if (!alive) {
        // The display went away: the running programs decide from now on.
        m_focus_notifier.reset();
        // The value left in m_in_front no longer counts, since follow() reads it only while
        // m_focus exists.
        m_focus.reset();
        m_processes = std::make_unique<platform::ProcessScan>();
        m_scan_timer.start();
    }
}

void ProgramAgent::follow(bool again) {
    if (!m_running) return;
    std::optional<int> profile;
    if (m_focus) {
        // While no window is known to be in front, nothing is wanted, not even the default
        // profile.
        if (m_in_front) profile = wanted_profile(m_rules, *m_in_front);
    } else if (m_processes) {
        profile = wanted_profile(m_rules, m_processes->running());
    }
    if (!profile) return;
    // The job shares ownership of the switcher, so it stays alive if the agent is stopped,
    // restarted or destroyed while the job waits.
    auto switcher = m_switcher;
    m_access.submit_background([switcher, profile, again, guard = QPointer<ProgramAgent>(this)](
                                   device::DeviceLibrary&) -> host::DeviceAccess::Finish {
        const SwitchOutcome outcome = switcher->want(profile, again);
        // Only a switch really made is announced; a mouse already on the profile or absent raises
        // no signal. The guard turns null once the agent is destroyed.
        if (outcome != SwitchOutcome::switched) return {};
        return [guard, number = *profile] {
            if (guard) emit guard->switched(number);
        };
    });
}

}  // namespace kv::agent
