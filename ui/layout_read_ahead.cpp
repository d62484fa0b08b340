#include "ui/layout_read_ahead.h"

#include <QFile>

#include "ui/window_region.h"

namespace kv::ui {

namespace {
LayoutReadAhead* g_current = nullptr;
}  // namespace

LayoutReadAhead::LayoutReadAhead(QStringList paths, QString outline)
    : m_paths(std::move(paths)), m_outline_path(std::move(outline)) {
    m_thread = std::thread([this] {
        // The toolkit's picture readers are not for a thread while the application object is
        // made: an outline that is no plain bitmap is read by the window itself.
        if (!m_outline_path.isEmpty()) {
            if (const auto rows = maskRowsOfPlainBmpFile(m_outline_path))
                m_outline = regionFromRects(*rows);
            else
                m_outline_path.clear();
        }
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

// The one read ahead, once its reading has ended; null when there is none.
LayoutReadAhead* LayoutReadAhead::done() {
    if (g_current && g_current->m_thread.joinable()) g_current->m_thread.join();
    return g_current;
}

const LayoutTree* LayoutReadAhead::find(const QString& path) {
    const LayoutReadAhead* ahead = done();
    if (!ahead) return nullptr;
    const auto it = ahead->m_read.constFind(path);
    return it == ahead->m_read.constEnd() ? nullptr : &*it;
}

const QRegion* LayoutReadAhead::outline(const QString& path) {
    const LayoutReadAhead* ahead = done();
    return ahead && !ahead->m_outline_path.isEmpty() && ahead->m_outline_path == path
               ? &ahead->m_outline
               : nullptr;
}

}  // namespace kv::ui
