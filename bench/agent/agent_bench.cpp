// The profile agent's own cost: CPU time while nothing changes (goal: under 10 ms in 30 s),
// and the time from the window in front changing to the switch command sent (goal: under
// 100 ms). A virtual X server of its own; this benchmark plays the window manager, naming the
// active window on the root window as one does.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "agent/rules_file.h"
#include "agent/watch_loop.h"
#include "emulator/state_file.h"

// Two fixtures carry the benchmarks: one starts an X server with two windows, the other runs the
// agent's watch loop on a second thread over a virtual mouse. The display has to start first,
// because it sets DISPLAY for the whole process and makes window 0 active before the agent looks.
// Moving the active-window property makes the agent say a line, and the count of those lines tells
// the benchmark thread that a switch happened. Each benchmark declares the display before the
// agent, so the agent's thread is joined before the server is ended.
extern char** environ;
namespace fs = std::filesystem;

namespace {

struct Display {
    pid_t server = 0;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_window_t windows[2] = {};
    xcb_atom_t active = 0;

    // Waits for the server's answer. The 0 passed for only_if_exists creates a missing atom, so 0
    // comes back only when there was no reply.
    xcb_atom_t atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply ? reply->atom : 0;
        std::free(reply);
        return a;
    }
    bool start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", nullptr};
        if (posix_spawnp(&server, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
            return false;
        // With our copy of the write end closed, the read below ends with 0 bytes if the server
        // exits without naming a display, instead of blocking forever.
        close(fds[1]);
        char number[16] = {};
        const ssize_t n = read(fds[0], number, sizeof number - 1);
        close(fds[0]);
        if (n <= 0) return false;
        // The server picks a free number and writes it with a newline: "99\n" becomes ":99". The
        // buffer is zero-filled and one byte longer than the read, so it is always terminated.
        const std::string display = ":" + std::string(number, strcspn(number, "\n"));
        setenv("DISPLAY", display.c_str(), 1);
        connection = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection)) return false;
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        active = atom("_NET_ACTIVE_WINDOW");
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, atom("_NET_SUPPORTED"),
                            XCB_ATOM_ATOM, 32, 1, &active);
        const char* classes[2] = {"bench_a\0BenchA", "bench_b\0BenchB"};
        for (int i = 0; i < 2; ++i) {
            windows[i] = xcb_generate_id(connection);
            xcb_create_window(connection, XCB_COPY_FROM_PARENT, windows[i], root, 0, 0, 10, 10, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
            // WM_CLASS is two strings, each ended by a nul: 7 + 1 + 6 + 1 = 15 bytes, the last
            // being the literal's own terminator. The second string is the one the agent's rules
            // name.
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windows[i], XCB_ATOM_WM_CLASS,
                                XCB_ATOM_STRING, 8, 15, classes[i]);
        }
        focus(0);
        return true;
    }
    void focus(int i) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, active, XCB_ATOM_WINDOW, 32, 1,
                            &windows[i]);
        // Requests wait in a buffer until flushed; the first call also sends the window creation
        // and properties queued by start().
        xcb_flush(connection);
    }
    ~Display() {
        if (connection) xcb_disconnect(connection);
        // The pid stays 0 until a server was spawned, and kill() with 0 would signal this
        // benchmark's own process group.
        if (server) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
    }
};

// The agent on its own thread over the virtual mouse, with rules for the two windows.
struct RunningAgent {
    fs::path folder = fs::temp_directory_path() / ("kv_agent_bench_" + std::to_string(getpid()));
    kv::device::DeviceLibrary library;
    std::unique_ptr<kv::agent::WatchLoop> loop;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable said;
    int switches = 0;

    bool start() {
        fs::create_directories(folder);
        const fs::path state = folder / "mouse.state";
        kv::emu::save_state_file(state, {kv::emu::factory_state(0x1016)});
        setenv("KESTRO_V_EMULATOR", state.c_str(), 1);
        if (!library.bind(KV_PROGRAM_DIR)) return false;
        std::string error;
        const kv::agent::Rules rules{{{"BenchA", 2}, {"BenchB", 3}}, 1};
        if (!kv::agent::save_rules(folder / "rules", rules, error)) return false;
        kv::agent::WatchOptions options;
        options.rules_file = folder / "rules";
        options.hold_file = folder / "mouse.hold";
        options.virtual_mouse_state = state;
        options.source = kv::agent::FollowSource::windows;
        options.say = [this](const std::string& line) {
            // Counts only lines that begin with "profile "; rfind from position 0 does not match
            // the words further along a line.
            if (line.rfind("profile ", 0) != 0) return;
            std::lock_guard lock(mutex);
            ++switches;
            said.notify_all();
        };
        loop = std::make_unique<kv::agent::WatchLoop>(library, options);
        thread = std::thread([this] { loop->run(); });
        // Waits out the switch for the window already active, so that it falls outside what the
        // benchmarks measure.
        return wait_switches(1);
    }
    bool wait_switches(int count) {
        std::unique_lock lock(mutex);
        // The predicate is tested before sleeping, so a switch that came before this call still
        // counts.
        return said.wait_for(lock, std::chrono::seconds(5), [&] { return switches >= count; });
    }
    // CPU time of the loop's thread alone, without the benchmark thread's; the thread must not
    // have been joined yet.
    double cpu_seconds() {
        clockid_t clock;
        pthread_getcpuclockid(thread.native_handle(), &clock);
        timespec t{};
        clock_gettime(clock, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }
    // The loop must stop before the join can return, and the join must come before the members its
    // thread uses are destroyed and the folder is removed.
    ~RunningAgent() {
        if (loop) loop->stop();
        if (thread.joinable()) thread.join();
        fs::remove_all(folder);
    }
};

void BM_QuietAgentCpu(benchmark::State& state) {
    Display display;
    RunningAgent agent;
    if (!display.start() || !agent.start()) {
        state.SkipWithError("no virtual display or virtual mouse");
        return;
    }
    constexpr auto kQuiet = std::chrono::seconds(5);
    double spent = 0;
    for (auto _ : state) {
        const double before = agent.cpu_seconds();
        std::this_thread::sleep_for(kQuiet);
        spent = agent.cpu_seconds() - before;
    }
    // Scales the 5 s sample to 30 s: 0.001 s spent is 1 ms, reported as 6.
    state.counters["cpu_ms_per_30s"] = spent * 1000.0 * 30.0 / 5.0;
}
BENCHMARK(BM_QuietAgentCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FocusChangeToCommandSent(benchmark::State& state) {
    Display display;
    RunningAgent agent;
    if (!display.start() || !agent.start()) {
        state.SkipWithError("no virtual display or virtual mouse");
        return;
    }
    // Window 0 is active already, so the first change goes to window 1; alternating then makes
    // every iteration cross between profiles 2 and 3.
    int next = 1;
    for (auto _ : state) {
        // Taken before the focus moves, so a quick switch cannot be mistaken for an earlier one.
        const int count = agent.switches + 1;
        display.focus(next);
        if (!agent.wait_switches(count)) state.SkipWithError("the agent did not switch");
        next = 1 - next;
    }
}
// Real time is needed because this thread sleeps while it waits, which its CPU time would not
// show.
BENCHMARK(BM_FocusChangeToCommandSent)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
