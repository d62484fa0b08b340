// Layouts read ahead: their files are read and parsed on a thread of their own while the
// toolkit starts, and the layout builder takes them from here instead of reading them again.
// The window's outline (its mask bitmap) is read ahead the same way, before the layouts.
#pragma once

#include <QHash>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <thread>

#include "ui/layout_tree.h"

namespace kv::ui {

// One at a time, made and used on the user-interface thread.
class LayoutReadAhead {
  public:
    // Starts reading; `outline`, when given, is a mask bitmap.
    explicit LayoutReadAhead(QStringList paths, QString outline = {});
    ~LayoutReadAhead();  // waits; the layouts go with it
    LayoutReadAhead(const LayoutReadAhead&) = delete;
    LayoutReadAhead& operator=(const LayoutReadAhead&) = delete;

    // The layout read ahead from `path` (waiting for the reading to end), or null.
    static const LayoutTree* find(const QString& path);
    // The outline read ahead from `path` (waiting for the reading to end), or null.
    static const QRegion* outline(const QString& path);

  private:
    static LayoutReadAhead* done();

    QStringList m_paths;
    QString m_outline_path;
    // The thread's alone until it is joined (the outline's path too: cleared when not read).
    QHash<QString, LayoutTree> m_read;
    QRegion m_outline;
    std::thread m_thread;
};

}  // namespace kv::ui
