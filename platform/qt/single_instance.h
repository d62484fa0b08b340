// One running program per executable name: a lock file held for the life of
// the process, and a local socket the first instance opens once its main
// window exists, so a second start can tell "running" from "still starting".
// The lock is the system's own lock on the open file: it ends with the process,
// however the process ends, so no lock is ever left behind.
#pragma once

#include <QSocketNotifier>
#include <QString>
#include <memory>

namespace kv::platform {

class SingleInstance {
  public:
    enum class Start {
        First,          // we hold the lock: go on
        AlreadyShown,   // the first instance's main window exists: end quietly
        StillStarting,  // the first instance has no main window yet: tell the user, end
        Unchecked,      // the lock itself failed (error() says why): no one can tell
    };

    // name: the executable's base name, so copies under other names do not see each other.
    // folder: where the lock and the socket live; by default the user's runtime folder.
    explicit SingleInstance(const QString& name, const QString& folder = {});
    ~SingleInstance();

    Start start();
    // Called once the main window exists. False when the socket cannot be opened (error()
    // says why): the program runs on, but a second start takes it for still starting.
    bool announce_main_window();
    // What went wrong with the lock or the socket, for the user.
    QString error() const { return m_error; }

    QString lock_path() const;
    QString socket_path() const;

  private:
    QString m_name;
    QString m_folder;
    QString m_error;
    int m_lock = -1;      // the open lock file, locked
    int m_listener = -1;  // the socket a second start connects to
    std::unique_ptr<QSocketNotifier> m_connections;
};

}  // namespace kv::platform
