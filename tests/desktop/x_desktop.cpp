#include "tests/desktop/x_desktop.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <fstream>

#include "app/main_window.h"
#include "app/page_classes.h"
#include "layouts/layouts.h"
#include "tests/support/run_program.h"
#include "tests/support/wait_for.h"
#include "texts/localized_text.h"
#include "ui/control.h"
#include "ui/paint_manager.h"
#include "ui/window.h"

namespace fs = std::filesystem;

namespace kv::test {

namespace {

const fs::path kBuilt = KV_PROGRAM_DIR;
const char* const kMainTitle = "Quorvane Kestro V Mouse Utility";

QString run(const QString& program, const QStringList& arguments, int* exit_code = nullptr,
            const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    p.waitForFinished(20000);
    if (exit_code) *exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

WId to_wid(const QString& text) {
    return WId(text.toULongLong());
}

}  // namespace

// ---- the display -------------------------------------------------------------------------

void XDesktopEnvironment::SetUp() {
    // Xvfb picks a free display and names it on its standard output.
    m_server = std::make_unique<QProcess>();
    // A larger screen where asked (KV_DESKTOP_SCREEN=WxH): a window at scale 2 fills more.
    const QString size = qEnvironmentVariable("KV_DESKTOP_SCREEN", QStringLiteral("1280x1024"));
    m_server->start(
        "Xvfb", {"-displayfd", "1", "-screen", "0", size + "x24", "-nolisten", "tcp", "-noreset"});
    QString display;
    QDeadlineTimer deadline(15000);
    while (display.isEmpty() && !deadline.hasExpired()) {
        m_server->waitForReadyRead(100);
        display = QString::fromLatin1(m_server->readAllStandardOutput()).trimmed();
    }
    ASSERT_FALSE(display.isEmpty())
        << "Xvfb did not start: " << m_server->readAllStandardError().toStdString();
    qputenv("DISPLAY", (":" + display).toLatin1());
    // This process reads the screen through Qt on the same display.
    qputenv("QT_QPA_PLATFORM", "xcb");

    m_window_manager = std::make_unique<QProcess>();
    m_window_manager->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    m_window_manager->start("openbox", {"--sm-disable"});
    // openbox names itself on the root window once it manages the screen.
    const bool managed = wait_for(
        [] {
            return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
        },
        15000, 50);
    ASSERT_TRUE(managed) << "openbox did not start";
}

void XDesktopEnvironment::TearDown() {
    for (auto* p : {m_window_manager.get(), m_server.get()}) {
        if (!p) continue;
        p->terminate();
        if (!p->waitForFinished(3000)) p->kill();
        p->waitForFinished(3000);
    }
}

// ---- where the controls are ---------------------------------------------------------------

QRect control_rect(const QString& name) {
    // Built once from the program's own layouts, laid out without being shown.
    static QHash<QString, QRect> rects = [] {
        QHash<QString, QRect> found;
        layouts::init();
        ui::PaintManager::setSkinFolder(
            QString::fromStdString(kBuilt / texts::Languages[0].skin_folder));
        ui::Window window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.loadLayout(app::CPelkaMainWnd::kLayoutId, app::CDialogBuilderCallbackEx{});
        window.show();
        QCoreApplication::processEvents();
        for (auto* c : window.findChildren<ui::Control*>())
            if (!c->name().isEmpty())
                found.insert(c->name(), QRect(c->mapTo(&window, QPoint(0, 0)), c->size()));
        return found;
    }();
    return rects.value(name);
}

// ---- the program --------------------------------------------------------------------------

Desktop::~Desktop() {
    if (running()) {
        m_program.kill();
        m_program.waitForFinished(3000);
    }
}

void Desktop::prepare_folder(const StartOptions& options) {
    const fs::path root = m_dir.path().toStdString();
    m_program_folder = root / "program";
    m_mouse_state = root / "mouse.state";
    fs::create_directories(m_program_folder);
    // The program folder is where the executable lies: a link of its own to the built one.
    std::error_code linked;
    fs::create_hard_link(kBuilt / "mouse_utility", m_program_folder / "mouse_utility", linked);
    if (linked) fs::copy_file(kBuilt / "mouse_utility", m_program_folder / "mouse_utility");
    fs::create_symlink(kBuilt / "libkestro_v_api.so", m_program_folder / "libkestro_v_api.so");
    // The program rewrites its profile pictures (by renaming over them): each skin folder is
    // this run's own, its pictures links to the built ones.
    for (const auto& language : texts::Languages) {
        const std::string skin(language.skin_folder);
        fs::create_directory(m_program_folder / skin);
        for (const auto& picture : fs::directory_iterator(kBuilt / skin))
            fs::create_symlink(picture.path(), m_program_folder / skin / picture.path().filename());
    }
    std::ofstream(m_program_folder / "config.ini")
        << "[Configuration Option]\nlang=0" << options.language << "\n";
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    m_scale = options.scale;
    if (m_scale != 1) env.insert("QT_SCALE_FACTOR", QString::number(m_scale));
    env.insert("KESTRO_V_EMULATOR", QString::fromStdString(m_mouse_state));
    // Lock file, socket and desktop settings of this run only.
    env.insert("TMPDIR", m_dir.path());
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(root / "runtime"));
    env.insert("HOME", m_dir.path());
    env.insert("XDG_CONFIG_HOME", m_dir.path() + "/config");
    env.insert("GSETTINGS_BACKEND", "memory");
    // No session bus here: without an address the toolkit's accessibility bridge forks a
    // helper to find one, and under the address sanitizer that child can hang before it runs
    // its program (a lock held by another thread at the fork), and the program with it.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir.path() + "/no_session_bus");
    // The program's word on its jobs and reads, which wait_ready() waits for.
    env.insert("QT_LOGGING_RULES", "kv.jobs.debug=true;kv.profiles.debug=true");
    env.insert("QT_MESSAGE_PATTERN", "%{category}: %{message}");
    env.insert(options.environment);
    m_program.setProcessEnvironment(env);
    m_program.setWorkingDirectory(m_dir.path());
}

void Desktop::start(StartOptions options) {
    ASSERT_TRUE(m_dir.isValid());
    prepare_folder(options);
    m_program.setProgram(QString::fromStdString(m_program_folder / "mouse_utility"));
    m_program.start();
    ASSERT_TRUE(m_program.waitForStarted(5000));
    const QString pid = QString::number(m_program.processId());
    wait_for(
        [&] {
            const QString ids =
                xdotool({"search", "--onlyvisible", "--pid", pid, "--name", kMainTitle});
            m_main = to_wid(ids.section('\n', 0, 0));
            return m_main != 0 || !running();
        },
        20000);
    program_says();  // what it wrote so far, for the checks below
    ASSERT_NE(m_main, WId(0)) << "no main window; stderr: " << m_log.toStdString();
    // The toolkit warns when the application object is not on the thread it takes for its
    // main one; such a window may never be drawn.
    EXPECT_FALSE(m_log.contains("not created in the main() thread")) << m_log.toStdString();
    wait_ready();
}

Desktop::ProgramSays Desktop::program_says() {
    // Whatever the program has written by now: what the test saw it do on the screen was done
    // after what it wrote before, so the pipe holds that already.
    m_program.setReadChannel(QProcess::StandardError);
    while (m_program.waitForReadyRead(0)) {
    }
    m_log += m_program.readAllStandardError();
    ProgramSays says;
    for (const QByteArray& line : m_log.split('\n')) {
        if (line == "kv.profiles: all profiles read") {
            ++says.profile_reads;
        } else if (line == "kv.jobs: working") {
            ++says.jobs_started;
            says.idle = false;
        } else if (line == "kv.jobs: idle") {
            says.idle = true;
        }
    }
    return says;
}

// The program says when it has read the profiles and when its last job is done; a job started
// from an input the window has not handled yet is not on its log yet: the pointer then shows
// that every input before is handled, and if that started jobs, the wait goes on for them.
void Desktop::wait_ready(int shown_profile, int profile_reads) {
    const QRect layout_save = control_rect(QString("profile%1savebtn").arg(shown_profile));
    ASSERT_TRUE(layout_save.isValid());
    const QRect save = scaled(layout_save);
    const QPoint away = scaled(QPoint(520, 690));  // the bottom bar's background, off every control
    QDeadlineTimer deadline(60000);
    for (;;) {
        const bool settled = wait_for(
            [&] {
                const ProgramSays says = program_says();
                return says.profile_reads >= profile_reads && says.idle;
            },
            int(std::max<qint64>(deadline.remainingTime(), 0)), 50);
        ASSERT_TRUE(settled) << "the program did not settle; it said:\n" << m_log.toStdString();
        const int started = program_says().jobs_started;
        ASSERT_TRUE(answers_pointer(m_main, save, away))
            << "the main window never answered the pointer";
        if (program_says().jobs_started == started) return;
    }
}

bool Desktop::answers_pointer(WId window, QRect area, QPoint away) {
    move_to(window, away);
    const QPoint pointer = QCursor::pos() - window_geometry(window).topLeft();
    EXPECT_FALSE(area.contains(pointer)) << "the pointer is on the control already";
    const QImage plain = grab(window, area);
    bool lit = false;
    // In from outside each time: a hover starts when the pointer enters the control, and a
    // window that holds the pointer back while it works drops the entering.
    for (int attempt = 0; attempt < 15 && !lit; ++attempt) {
        move_to(window, away);
        move_to(window, area.center());
        lit = wait_for([&] { return grab(window, area) != plain; }, 2000, 50);
    }
    move_to(window, away);
    return lit && wait_for([&] { return grab(window, area) == plain; }, 5000, 50);
}

// Chooses "Single Key" for button `number` as a user does: a click opens the function menu, which
// stays open after the opening release; the entry is the third from the bottom, taken by keys.
// The key popup that opens, or 0.
WId Desktop::open_single_key(int number) {
    click_control(QString("button_%1_btn").arg(number));
    const WId menu = wait_popup();
    if (!menu || !wait_drawn(menu)) return 0;
    // The key comes after the opening click's release: its highlight shows in the menu only
    // where the release left the menu open.
    const QImage opened = grab(menu);
    key("Up");
    EXPECT_TRUE(wait_changed(menu, QRect(QPoint(0, 0), opened.size()), opened) && shown(menu))
        << "the menu closed on the opening release";
    key("Up");
    key("Up");
    key("Return");
    if (!wait_window_gone(menu)) return 0;
    return wait_popup(5000, {menu});
}

WId Desktop::wait_popup(int timeout_ms, const QList<WId>& besides) {
    WId popup = 0;
    const QString pid = QString::number(m_program.processId());
    wait_for(
        [&] {
            const QStringList ids =
                xdotool({"search", "--onlyvisible", "--pid", pid}).split('\n', Qt::SkipEmptyParts);
            for (auto it = ids.rbegin(); it != ids.rend(); ++it)
                if (to_wid(*it) != m_main && !besides.contains(to_wid(*it))) {
                    popup = to_wid(*it);
                    return true;
                }
            return false;
        },
        timeout_ms);
    return popup;
}

bool Desktop::wait_active(WId window, int timeout_ms) {
    return wait_for([&] { return active_window() == window; }, timeout_ms, 50);
}

bool Desktop::wait_window_gone(WId window, int timeout_ms) {
    return wait_for([&] { return !shown(window); }, timeout_ms);
}

bool Desktop::shown(WId window) {
    const QString pid = QString::number(m_program.processId());
    return xdotool({"search", "--onlyvisible", "--pid", pid})
        .split('\n')
        .contains(QString::number(window));
}

bool Desktop::wait_drawn(WId window, int timeout_ms) {
    return wait_for(
        [&] {
            const QImage picture = grab(window);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixel(x, y) != picture.pixel(0, 0)) return true;
            return false;
        },
        timeout_ms, 50);
}

bool Desktop::wait_exit(int timeout_ms) {
    return wait_for([&] { return !running(); }, timeout_ms);
}

void Desktop::move_to(WId window, QPoint point) {
    // A synced move waits for the pointer to move: where it is there already, that is a wait of
    // many seconds for nothing.
    if (QCursor::pos() == window_geometry(window).topLeft() + point) return;
    xdotool({"mousemove", "--sync", "--window", QString::number(window), QString::number(point.x()),
             QString::number(point.y())});
}

void Desktop::click(WId window, QPoint point) {
    move_to(window, point);
    xdotool({"click", "1"});
}

void Desktop::double_click(WId window, QPoint point) {
    move_to(window, point);
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
}

void Desktop::click_control(const QString& name) {
    const QRect r = control_rect(name);
    ASSERT_TRUE(r.isValid()) << "no control " << name.toStdString() << " in the main layout";
    click(m_main, scaled(r.center()));
}

QPoint Desktop::scaled(QPoint layout_point) const {
    return (QPointF(layout_point) * m_scale).toPoint();
}

QRect Desktop::scaled(QRect layout_area) const {
    return QRect(scaled(layout_area.topLeft()),
                 scaled(layout_area.bottomRight() + QPoint(1, 1)) - QPoint(1, 1));
}

void Desktop::key(const QString& keys) {
    xdotool({"key", "--clearmodifiers", keys});
}

WId Desktop::active_window() {
    return to_wid(xdotool({"getactivewindow"}));
}

QString Desktop::window_class(WId window) {
    // WM_CLASS(STRING) = "instance", "class"
    const QString line = run("xprop", {"-id", QString::number(window), "WM_CLASS"});
    const QStringList parts = line.section('=', 1).split(',');
    return parts.size() == 2 ? parts[1].trimmed().remove('"') : QString();
}

QRect Desktop::window_geometry(WId window) {
    // X=.. Y=.. WIDTH=.. HEIGHT=..
    QHash<QString, int> v;
    for (const QString& line :
         xdotool({"getwindowgeometry", "--shell", QString::number(window)}).split('\n'))
        v.insert(line.section('=', 0, 0), line.section('=', 1).toInt());
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}

QImage Desktop::grab(WId window, QRect area) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(window, area.x(), area.y(), area.width(), area.height()).toImage();
}

bool Desktop::wait_changed(QRect area, const QImage& before, int timeout_ms) {
    return wait_changed(m_main, area, before, timeout_ms);
}

bool Desktop::wait_changed(WId window, QRect area, const QImage& before, int timeout_ms) {
    // A window that is gone grabs as nothing, which is no change of what it shows.
    return wait_for(
        [&] {
            const QImage now = grab(window, area);
            return !now.isNull() && now != before;
        },
        timeout_ms, 50);
}

void Desktop::show_page(const QString& tab, const QString& on_page) {
    const QRect area = control_rect(on_page);
    ASSERT_TRUE(area.isValid()) << on_page.toStdString();
    const QImage before = grab(m_main, area);
    click_control(tab);
    ASSERT_TRUE(wait_changed(area, before))
        << tab.toStdString() << " did not show " << on_page.toStdString();
}

std::string Desktop::virtual_mouse(const QStringList& command, int* exit_code) {
    std::vector<std::string> args;
    for (const QString& word : command) args.push_back(word.toStdString());
    const ProgramRun run = run_tool(m_mouse_state, args);
    if (exit_code) *exit_code = run.exit_code;
    return run.out;
}

std::string Desktop::dump_json(int profile_number) {
    return virtual_mouse({"dump", QString::number(profile_number), "--json"});
}

QJsonObject Desktop::profile_document(int profile_number) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(dump_json(profile_number))).object();
}

std::string Desktop::config_ini() {
    std::ifstream in(m_program_folder / "config.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

QString Desktop::xdotool(const QStringList& arguments, int* exit_code) {
    return run("xdotool", arguments, exit_code);
}

}  // namespace kv::test
