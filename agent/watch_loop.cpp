#include "agent/watch_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "agent/rules_file.h"
#include "emulator/state_file.h"
#include "platform/linux/folder_watch.h"
#include "platform/linux/hidraw_arrival_watch.h"
#include "platform/linux/process_scan.h"
#include "platform/linux/x11_focus_watcher.h"

namespace kv::agent {

namespace fs = std::filesystem;

namespace {

std::string program_text(const std::optional<platform::ProgramIdentity>& program) {
    if (!program) return "no window";
    if (!program->executable.empty()) return program->executable;
    if (!program->window_class.empty()) return "window class " + program->window_class;
    return "a window of unknown origin";
}

// Whether the virtual mouse is plugged in; a file half-written or gone changes nothing.
bool virtual_mouse_plugged(const fs::path& state, bool was) {
    try {
        for (const auto& mouse : emu::load_state_file(state))
            if (mouse.plugged) return true;
        return false;
    } catch (const std::runtime_error&) {
        return was;
    }
}

std::string folder_of(const fs::path& file) {
    return file.parent_path().empty() ? std::string(".") : file.parent_path().string();
}

}  // namespace

WatchLoop::WatchLoop(device::DeviceLibrary& library, WatchOptions options)
    : library_(library),
      options_(std::move(options)),
      switcher_(library, options_.hold_file),
      stop_fd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WatchLoop::~WatchLoop() {
    if (stop_fd_ >= 0) close(stop_fd_);
}

void WatchLoop::stop() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(stop_fd_, &one, sizeof one);
}

void WatchLoop::say(const std::string& line) const {
    if (options_.say) options_.say(line);
}

void WatchLoop::load_rules_file() {
    RulesLoad load = load_rules(options_.rules_file);
    if (load.ok) {
        rules_ = std::move(load.rules);
        say("rules: " + std::to_string(rules_.rules.size()) + " from " +
            options_.rules_file.string());
    } else {
        // The file stays as the user wrote it; nothing switches until it reads well again.
        rules_ = {};
        say("rules: " + load.error + "; going on with no rules until the file is mended");
    }
}

int WatchLoop::run() {
    if (stop_fd_ < 0) {
        say("cannot start: no event file");
        return 1;
    }
    load_rules_file();

    // The rules' folder is watched for a new file; it is made when missing, to be watched.
    platform::FolderWatch rules_watch;
    std::string error;
    std::error_code ec;
    fs::create_directories(options_.rules_file.parent_path(), ec);
    if (!rules_watch.start(folder_of(options_.rules_file), error))
        say(error + ": the rules are read again only at the next start");

    // The mouse coming back.
    platform::FolderWatch state_watch;
    platform::HidrawArrivalWatch device_watch;
    bool plugged = true;
    const bool virtual_mouse = !options_.virtual_mouse_state.empty();
    if (virtual_mouse) {
        plugged = virtual_mouse_plugged(options_.virtual_mouse_state, true);
        if (!state_watch.start(folder_of(options_.virtual_mouse_state), error))
            say(error + ": a mouse plugged in again is tried only at the next change");
    } else if (!device_watch.start(error)) {
        say(error + ": a mouse plugged in again is tried only at the next change");
    }

    // What decides: the window in front where it can be known, else the running programs.
    std::unique_ptr<platform::X11FocusWatcher> focus;
    // In a Wayland session the X server only knows the windows of X programs: the window in
    // front is unknown whenever a Wayland program has it, so the running programs decide.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (options_.source == FollowSource::automatic && wayland && *wayland) {
        say("following the running programs: a Wayland session names no window in front");
    } else if (options_.source != FollowSource::processes) {
        focus = std::make_unique<platform::X11FocusWatcher>();
        if (!focus->start(error)) {
            focus.reset();
            if (options_.source == FollowSource::windows) {
                say("cannot follow the window in front: " + error);
                return 1;
            }
            say("following the running programs: " + error);
        } else {
            say("following the window in front");
        }
    } else {
        say("following the running programs");
    }
    platform::ProcessScan processes;

    std::string reason;  // what the last switch was for
    switcher_.on_switched = [this, &reason](int profile) {
        say("profile " + std::to_string(profile) + " for " + reason);
    };
    std::optional<platform::ProgramIdentity> in_front;
    const auto follow = [&](bool again) {
        std::optional<int> profile;
        if (focus) {
            // No active window is a moment between two (or the bare desktop): nothing to follow.
            if (in_front) profile = wanted_profile(rules_, *in_front);
            reason = program_text(in_front);
        } else {
            profile = wanted_profile(rules_, processes.running());
            reason = "the programs running";
        }
        if (switcher_.want(profile, again) == SwitchOutcome::no_mouse)
            say("no mouse answered: profile " + std::to_string(*profile) + " when it is back");
    };
    if (focus) in_front = focus->focused();
    follow(true);
    const auto scan_every = std::chrono::milliseconds(options_.process_scan_ms);
    auto next_scan = std::chrono::steady_clock::now() + scan_every;

    const std::string rules_name = options_.rules_file.filename().string();
    const std::string state_name = options_.virtual_mouse_state.filename().string();
    for (;;) {
        // Replies read from the display may bring events with them into xcb's own queue, where
        // poll() cannot see them: the queue is emptied before every wait.
        if (focus) {
            bool alive = true;
            if (focus->take_events(alive)) {
                in_front = focus->focused();
                follow(true);
                continue;
            }
            if (!alive) {
                say("the X display went away");
                return 1;
            }
        }
        std::vector<pollfd> fds = {{stop_fd_, POLLIN, 0}};
        const auto add = [&fds](int fd) {
            if (fd < 0) return -1;
            fds.push_back({fd, POLLIN, 0});
            return static_cast<int>(fds.size() - 1);
        };
        add(focus ? focus->fd() : -1);
        const int rules_at = add(rules_watch.fd());
        const int state_at = add(state_watch.fd());
        const int device_at = add(device_watch.fd());
        // The programs are looked at on time however much else happens.
        int timeout = -1;
        if (!focus) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                next_scan - std::chrono::steady_clock::now());
            timeout = static_cast<int>(std::max<int64_t>(0, left.count()));
        }
        const int ready = poll(fds.data(), fds.size(), timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            say(std::string("cannot wait for changes: ") + std::strerror(errno));
            return 1;
        }
        if (fds[0].revents) return 0;
        const auto readable = [&fds](int at) { return at >= 0 && fds[at].revents != 0; };

        if (readable(rules_at) && rules_watch.take_changed().count(rules_name)) {
            load_rules_file();
            follow(true);
        }
        if (readable(state_at) && state_watch.take_changed().count(state_name)) {
            const bool now = virtual_mouse_plugged(options_.virtual_mouse_state, plugged);
            if (now && !plugged) switcher_.mouse_arrived();
            plugged = now;
        }
        if (readable(device_at) && device_watch.take_arrivals()) switcher_.mouse_arrived();
        if (!focus && std::chrono::steady_clock::now() >= next_scan) {
            follow(false);
            next_scan = std::chrono::steady_clock::now() + scan_every;
        }
    }
}

}  // namespace kv::agent
