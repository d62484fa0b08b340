#include "ui/layout_read_ahead.h"

#include <QFile>

namespace kv::ui {

namespace {
LayoutReadAhead* g_current = nullptr;
}  // namespace

LayoutReadAhead::LayoutReadAhead(QStringList paths) : m_paths(std::move(paths)) {
    m_thread = std::thread([this] {
        for (const QString& path : m_paths) {
            QFile file(path);
            // A layout that cannot be read here is read, and its failure told, when built.
            if (file.open(QIODevice::ReadOnly))
                m_read.insert(path, parse_layout(QString::fromUtf8(file.readAll())));
        }
    });
    g_current = this;
}

LayoutReadAhead::~LayoutReadAhead() {
    if (m_thread.joinable()) m_thread.join();
    if (g_current == this) g_current = nullptr;
}

const LayoutTree* LayoutReadAhead::find(const QString& path) {
    if (!g_current) return nullptr;
    if (g_current->m_thread.joinable()) g_current->m_thread.join();
    const auto it = g_current->m_read.constFind(path);
    return it == g_current->m_read.constEnd() ? nullptr : &*it;
}

}  // namespace kv::ui
