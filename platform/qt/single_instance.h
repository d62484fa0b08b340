// One running program per executable name: a lock file held for the life of
// the process, and a local socket the first instance opens once its main
// window exists, so a second start can tell "running" from "still starting".
#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QString>
#include <memory>

namespace kv::platform {

class SingleInstance {
  public:
    enum class Start {
        First,          // we hold the lock: go on
        AlreadyShown,   // the first instance's main window exists: end quietly
        StillStarting,  // the first instance has no main window yet: tell the user, end
    };

    // name: the executable's base name, so copies under other names do not see each other.
    explicit SingleInstance(const QString& name);
    ~SingleInstance();

    Start start();
    // Called once the main window exists.
    void announce_main_window();

  private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLocalServer> m_server;
};

}  // namespace kv::platform
