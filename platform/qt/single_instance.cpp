#include "platform/qt/single_instance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace kv::platform {

namespace {

QString default_folder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

QString lock_error_text(QLockFile::LockError error) {
    switch (error) {
        case QLockFile::PermissionError:
            return QStringLiteral("no permission to create it");
        case QLockFile::UnknownError:
            return QStringLiteral("it cannot be created (a missing folder or a full disk)");
        default:
            return QStringLiteral("it cannot be taken");
    }
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : m_name(name), m_folder(folder.isEmpty() ? default_folder() : folder) {}

SingleInstance::~SingleInstance() = default;

// Per user, so two users of one machine each run their own program.
QString SingleInstance::socket_path() const {
    return QDir(m_folder).filePath(
        QStringLiteral("%1-%2").arg(m_name).arg(static_cast<qulonglong>(::getuid())));
}

QString SingleInstance::lock_path() const {
    return socket_path() + QStringLiteral(".lock");
}

SingleInstance::Start SingleInstance::start() {
    m_error.clear();
    m_lock = std::make_unique<QLockFile>(lock_path());
    m_lock->setStaleLockTime(0);  // a lock left by a process that is gone is taken over
    if (m_lock->tryLock(0)) return Start::First;
    if (m_lock->error() != QLockFile::LockFailedError) {
        // Not another program holding it: say what is wrong instead of guessing.
        m_error = QStringLiteral(
                      "The lock file %1 that keeps a second copy of the program from "
                      "starting could not be used: %2.")
                      .arg(lock_path(), lock_error_text(m_lock->error()));
        return Start::Unchecked;
    }

    QLocalSocket probe;
    probe.connectToServer(socket_path());
    const bool shown = probe.waitForConnected(500);
    probe.abort();
    return shown ? Start::AlreadyShown : Start::StillStarting;
}

bool SingleInstance::announce_main_window() {
    m_server = std::make_unique<QLocalServer>();
    QLocalServer::removeServer(socket_path());  // a socket left by a crashed run
    if (!m_server->listen(socket_path())) {
        m_error = QStringLiteral(
                      "The socket %1 that tells a second start the program is running "
                      "could not be opened: %2.")
                      .arg(socket_path(), m_server->errorString());
        m_server.reset();
        return false;
    }
    // A second instance only connects to learn that we are here.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(), [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) s->deleteLater();
    });
    return true;
}

}  // namespace kv::platform
