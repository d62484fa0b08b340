// Start to the main window mapped on a real X server (Xvfb), beside a bare Qt window of the
// same size started the same way in the same run. Each start is a new process; the time runs
// from its start until the X server maps its first top-level window, and on until the first
// picture reaches that window (its first frame: what the user sees). The ratio counters say how
// much the program's own start-up adds to what any Qt window costs. Both find a session
// bus, as on a desktop: without one the toolkit's accessibility bridge spends its time
// looking for a bus, and that is no cost of either program.
#include <benchmark/benchmark.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "emulator/state_file.h"
#include "texts/localized_text.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Xvfb on a display of its own, and a connection that hears every window mapped on it.
class Display {
  public:
    Display() {
        m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                                "tcp", "-noreset"});
        QString number;
        for (int i = 0; i < 150 && number.isEmpty(); ++i) {
            m_server.waitForReadyRead(100);
            number = QString::fromLatin1(m_server.readAllStandardOutput()).trimmed();
        }
        if (number.isEmpty()) return;
        m_name = ":" + number;
        m_connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) return;
        // Pictures drawn into a window are heard through the damage extension.
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present) return;
        m_damage_event = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(
            m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_ready = true;
    }
    ~Display() {
        if (m_connection) xcb_disconnect(m_connection);
        m_server.terminate();
        m_server.waitForFinished(3000);
    }
    bool ready() const { return m_ready && !xcb_connection_has_error(m_connection); }
    QString name() const { return m_name; }

    struct Shown {
        double mapped_ms = 0;  // the first top-level window mapped
        double frame_ms = 0;   // its first picture drawn
    };
    // Waits for the next top-level window to be mapped and then drawn into, timed from `start`;
    // nothing after `timeout_ms`. Every new top-level window is watched for pictures from its
    // creation on, so no picture drawn right after the mapping is missed.
    std::optional<Shown> wait_shown(Clock::time_point start, int timeout_ms) {
        const auto deadline = start + std::chrono::milliseconds(timeout_ms);
        const auto since_start = [start] {
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        };
        Shown shown;
        xcb_window_t mapped = XCB_NONE;
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & 0x7F;
                if (type == XCB_CREATE_NOTIFY) {
                    const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
                    xcb_damage_create(m_connection, xcb_generate_id(m_connection), created->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(m_connection);
                } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
                    mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    shown.mapped_ms = since_start();
                } else if (type == m_damage_event && mapped != XCB_NONE &&
                           reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable ==
                               mapped) {
                    shown.frame_ms = since_start();
                    std::free(event);
                    return shown;
                }
                std::free(event);
            }
            // The connection's socket wakes us when the server says something.
            fd_set read;
            FD_ZERO(&read);
            const int fd = xcb_get_file_descriptor(m_connection);
            FD_SET(fd, &read);
            timeval tick{0, 2000};
            select(fd + 1, &read, nullptr, nullptr, &tick);
        }
        return std::nullopt;
    }
    // Drops whatever the server said before the next start.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) std::free(event);
    }

  private:
    QProcess m_server;
    QString m_name;
    xcb_connection_t* m_connection = nullptr;
    uint8_t m_damage_event = 0;
    bool m_ready = false;
};

// A session bus of this run's own.
class SessionBus {
  public:
    SessionBus() {
        m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        for (int i = 0; i < 50 && !m_address.contains('\n'); ++i) {
            m_daemon.waitForReadyRead(100);
            m_address += QString::fromLatin1(m_daemon.readAllStandardOutput());
        }
        m_address = m_address.trimmed();
    }
    ~SessionBus() {
        m_daemon.terminate();
        m_daemon.waitForFinished(3000);
    }
    QString address() const { return m_address; }

  private:
    QProcess m_daemon;
    QString m_address;
};

// A program folder as the program is installed: the built program, its library and skins
// beside it, and a virtual mouse that answers.
struct ProgramFolder {
    ProgramFolder() {
        const fs::path built = KV_PROGRAM_DIR;
        // The program's folder is where its file lies: a link of its own, not a symbolic one.
        std::error_code linked;
        fs::create_hard_link(built / "mouse_utility", path() / "mouse_utility", linked);
        if (linked) fs::copy_file(built / "mouse_utility", path() / "mouse_utility");
        fs::create_symlink(built / "libkestro_v_api.so", path() / "libkestro_v_api.so");
        for (const auto& language : kv::texts::Languages)
            fs::create_directory_symlink(built / std::string(language.skin_folder),
                                         path() / std::string(language.skin_folder));
        kv::emu::save_state_file(path() / "mouse.state", {kv::emu::factory_state(0x1016)});
        fs::create_directories(path() / "runtime");
        fs::permissions(path() / "runtime", fs::perms::owner_all);
    }
    fs::path path() const { return dir.path().toStdString(); }
    QTemporaryDir dir;
};

// Starts `program` and measures until its first window is mapped and drawn, then ends it.
Display::Shown start_to_shown(Display& display, const QString& program,
                              const QProcessEnvironment& env, benchmark::State& state) {
    display.drain();
    QProcess p;
    p.setProcessEnvironment(env);
    const auto start = Clock::now();
    p.start(program, {});
    const std::optional<Display::Shown> shown = display.wait_shown(start, 30000);
    p.terminate();
    if (!p.waitForFinished(5000)) p.kill();
    p.waitForFinished(5000);
    if (!shown) state.SkipWithError("no window mapped and drawn");
    return shown.value_or(Display::Shown{});
}

void BM_StartToMainWindowMapped(benchmark::State& state) {
    Display display;
    if (!display.ready()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    SessionBus bus;
    if (bus.address().isEmpty()) {
        state.SkipWithError("dbus-daemon did not start");
        return;
    }
    ProgramFolder folder;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("DISPLAY", display.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("KESTRO_V_EMULATOR", QString::fromStdString(folder.path() / "mouse.state"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.path() / "runtime"));
    env.insert("TMPDIR", folder.dir.path());
    env.insert("GSETTINGS_BACKEND", "memory");
    const QString program = QString::fromStdString(folder.path() / "mouse_utility");
    const QString bare = QStringLiteral(KV_BARE_WINDOW);

    // One start of each before timing: the disk cache and the X server's fonts warm.
    start_to_shown(display, bare, env, state);
    start_to_shown(display, program, env, state);
    Display::Shown program_sum, bare_sum;
    long long runs = 0;
    for (auto _ : state) {
        // Side by side, one after the other, so both see the same machine.
        const Display::Shown bare_run = start_to_shown(display, bare, env, state);
        const Display::Shown program_run = start_to_shown(display, program, env, state);
        bare_sum.mapped_ms += bare_run.mapped_ms;
        bare_sum.frame_ms += bare_run.frame_ms;
        program_sum.mapped_ms += program_run.mapped_ms;
        program_sum.frame_ms += program_run.frame_ms;
        ++runs;
    }
    state.counters["program_ms"] = program_sum.mapped_ms / double(runs);
    state.counters["bare_qt_ms"] = bare_sum.mapped_ms / double(runs);
    state.counters["ratio"] = program_sum.mapped_ms / bare_sum.mapped_ms;
    state.counters["program_frame_ms"] = program_sum.frame_ms / double(runs);
    state.counters["bare_qt_frame_ms"] = bare_sum.frame_ms / double(runs);
    state.counters["frame_ratio"] = program_sum.frame_ms / bare_sum.frame_ms;
}
BENCHMARK(BM_StartToMainWindowMapped)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
