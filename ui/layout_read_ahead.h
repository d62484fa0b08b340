// Layouts read ahead: their files are read and parsed on a thread of their own while the
// toolkit starts, and the layout builder takes them from here instead of reading them again.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <thread>

#include "ui/layout_tree.h"

namespace kv::ui {

// One at a time, made and used on the user-interface thread.
class LayoutReadAhead {
  public:
    explicit LayoutReadAhead(QStringList paths);  // starts reading
    ~LayoutReadAhead();                           // waits; the layouts go with it
    LayoutReadAhead(const LayoutReadAhead&) = delete;
    LayoutReadAhead& operator=(const LayoutReadAhead&) = delete;

    // The layout read ahead from `path` (waiting for the reading to end), or null.
    static const LayoutTree* find(const QString& path);

  private:
    QStringList m_paths;
    QHash<QString, LayoutTree> m_read;  // the thread's alone until it is joined
    std::thread m_thread;
};

}  // namespace kv::ui
