#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kv::platform {

namespace {

// Per user, so two users of one machine each run their own program.
QString socket_name(const QString& name) {
    return QStringLiteral("%1-%2").arg(name).arg(static_cast<qulonglong>(::getuid()));
}

QString lock_path(const QString& name) {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    return QDir(dir).filePath(socket_name(name) + QStringLiteral(".lock"));
}

}  // namespace

SingleInstance::SingleInstance(const QString& name) : m_name(name) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Start SingleInstance::start() {
    m_lock = std::make_unique<QLockFile>(lock_path(m_name));
    m_lock->setStaleLockTime(0);  // a lock left by a process that is gone is taken over
    if (m_lock->tryLock(0)) return Start::First;

    QLocalSocket probe;
    probe.connectToServer(socket_name(m_name));
    const bool shown = probe.waitForConnected(500);
    probe.abort();
    return shown ? Start::AlreadyShown : Start::StillStarting;
}

void SingleInstance::announce_main_window() {
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socket_name(m_name));  // a socket left by a crashed run
    m_server->listen(socket_name(m_name));
    // A second instance only connects to learn that we are here.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) s->deleteLater();
    });
}

}  // namespace kv::platform
