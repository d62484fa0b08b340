#include "tests/wayland/weston.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <filesystem>

namespace kv::test {

namespace {

constexpr const char* kSocket = "kv-wayland-test";
QString g_runtime;
QString g_x_display;

}  // namespace

void WestonEnvironment::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    // The runtime folder a Wayland session has: the user's own, closed to others.
    g_runtime = m_dir.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(g_runtime));
    std::filesystem::permissions(g_runtime.toStdString(), std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", g_runtime.toLocal8Bit());
    // A Wayland session as a user has it: no X display, no platform asked for.
    qunsetenv("DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    // A plain background and no panel: whatever else is on the screen is the program's.
    const QString config = m_dir.filePath("weston.ini");
    QFile ini(config);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[core]\nidle-time=0\n[shell]\nbackground-image=\nbackground-color=0xff304050\n"
              "panel-position=none\nlocking=false\nanimation=none\nstartup-animation=none\n"
              "[keyboard]\nvkb=false\n");
    ini.close();
    m_compositor = std::make_unique<QProcess>();
    // What weston says goes to its log, shown when it does not start.
    m_compositor->setProcessChannelMode(QProcess::MergedChannels);
    m_compositor->setStandardOutputFile(m_dir.filePath("weston.log"));
    // --debug lets weston-screenshooter read the output.
    m_compositor->start("weston", {"--backend=headless-backend.so", "--use-pixman",
                                   QStringLiteral("--socket=%1").arg(kSocket), "--width=1280",
                                   "--height=1024", "--debug", "--xwayland", "--config=" + config});
    ASSERT_TRUE(m_compositor->waitForStarted(10000)) << "weston did not start";
    const QString socket = QDir(g_runtime).filePath(kSocket);
    QDeadlineTimer deadline(20000);
    while (!QFileInfo(socket).exists() && !deadline.hasExpired() &&
           m_compositor->state() == QProcess::Running)
        QTest::qWait(20);
    ASSERT_TRUE(QFileInfo(socket).exists()) << "weston opened no socket: " << [&] {
        QFile log(m_dir.filePath("weston.log"));
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }();
    qputenv("WAYLAND_DISPLAY", kSocket);
    // weston names its X server's display in its log once it listens there (the server itself
    // starts with the first X client).
    const QString log = m_dir.filePath("weston.log");
    const QString marker = QStringLiteral("xserver listening on display ");
    QString said;
    while (!said.contains(marker) && !deadline.hasExpired()) {
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) said = QString::fromUtf8(file.readAll());
        if (!said.contains(marker)) QTest::qWait(20);
    }
    ASSERT_TRUE(said.contains(marker)) << "weston started no X server: " << said.toStdString();
    g_x_display = said.mid(said.indexOf(marker) + marker.size()).section('\n', 0, 0).trimmed();
}

QString xwayland_display() {
    return g_x_display;
}

void WestonEnvironment::TearDown() {
    if (!m_compositor) return;
    m_compositor->terminate();
    if (!m_compositor->waitForFinished(5000)) m_compositor->kill();
    m_compositor->waitForFinished(3000);
}

QImage screenshot() {
    // The shooter writes wayland-screenshot-<time>.png into its working folder.
    QTemporaryDir dir;
    QProcess shooter;
    shooter.setWorkingDirectory(dir.path());
    shooter.start("weston-screenshooter", {});
    // This process is a client of the same compositor: its windows are drawn while it waits.
    QDeadlineTimer deadline(20000);
    while (shooter.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shooter.waitForFinished(20);
    }
    const QStringList shots = QDir(dir.path()).entryList({"*.png"});
    return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
}

}  // namespace kv::test
