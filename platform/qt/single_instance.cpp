#include "platform/qt/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace kv::platform {

namespace {

QString default_folder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return dir.isEmpty() ? QDir::tempPath() : dir;
}

QString lock_error_text(int error) {
    if (error == EACCES || error == EPERM) return QStringLiteral("no permission to create it");
    return QString::fromLocal8Bit(std::strerror(error));
}

// A local socket's address; false when the path does not fit in one.
bool socket_address(const QString& path, sockaddr_un& address) {
    const QByteArray file = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (file.isEmpty() || size_t(file.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, file.constData(), size_t(file.size()));
    return true;
}

// Whether a program listens on the socket at `path`. A local connection is taken or refused
// at once, so this never waits.
bool someone_listens(const QString& path) {
    sockaddr_un address;
    if (!socket_address(path, address)) return false;
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0) return false;
    // A listener whose queue is full is still there.
    const bool connected =
        ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        errno == EAGAIN;
    ::close(probe);
    return connected;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, const QString& folder)
    : m_name(name), m_folder(folder.isEmpty() ? default_folder() : folder) {}

SingleInstance::~SingleInstance() {
    m_connections.reset();
    if (m_listener >= 0) ::close(m_listener);
    if (m_lock >= 0) ::close(m_lock);
}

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
    if (m_lock < 0)
        m_lock =
            ::open(QFile::encodeName(lock_path()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    int error = m_lock < 0 ? errno : 0;
    if (!error) {
        if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0) return Start::First;
        error = errno;
    }
    if (error != EWOULDBLOCK) {
        // Not another program holding it: say what is wrong instead of guessing.
        m_error = QStringLiteral(
                      "The lock file %1 that keeps a second copy of the program from "
                      "starting could not be used: %2.")
                      .arg(lock_path(), lock_error_text(error));
        return Start::Unchecked;
    }

    return someone_listens(socket_path()) ? Start::AlreadyShown : Start::StillStarting;
}

bool SingleInstance::announce_main_window() {
    const auto fail = [this](const QString& reason) {
        m_error = QStringLiteral(
                      "The socket %1 that tells a second start the program is running "
                      "could not be opened: %2.")
                      .arg(socket_path(), reason);
        if (m_listener >= 0) ::close(m_listener);
        m_listener = -1;
        return false;
    };
    sockaddr_un address;
    if (!socket_address(socket_path(), address))
        return fail(QStringLiteral("the path is too long"));
    m_listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listener < 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // We hold the lock, so a socket already there was left by a run that crashed.
    ::unlink(address.sun_path);
    if (::bind(m_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    // A second start only connects to learn that we are here.
    m_connections = std::make_unique<QSocketNotifier>(m_listener, QSocketNotifier::Read);
    QObject::connect(m_connections.get(), &QSocketNotifier::activated, m_connections.get(), [this] {
        int connection;
        while ((connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC)) >= 0)
            ::close(connection);
    });
    return true;
}

}  // namespace kv::platform
