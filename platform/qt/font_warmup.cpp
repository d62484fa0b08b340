/*
 * Runs the two font steps on a worker thread, which pauses between them until toolkit_ready() or
 * wait() changes m_next under the mutex.
 */
#include "platform/qt/font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

namespace kv::platform {

// m_thread is declared last in the class, so the mutex, the condition and m_next exist before
// run() can touch them.
FontWarmup::FontWarmup() : m_thread([this] { run(); }) {}

FontWarmup::~FontWarmup() {
    wait();
}

void FontWarmup::toolkit_ready() {
    const std::lock_guard lock(m_mutex);
    if (m_next == Next::wait) m_next = Next::list_fonts;
    m_changed.notify_one();
}

void FontWarmup::wait() {
    {
        const std::lock_guard lock(m_mutex);
        if (m_next == Next::wait) m_next = Next::stop;  // the toolkit never came
        m_changed.notify_one();
    }
    // The destructor waits again after an explicit wait(); the thread is no longer joinable then,
    // and the join is skipped.
    if (m_thread.joinable()) m_thread.join();
}

void FontWarmup::run() {
    FcInit();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_next != Next::wait; });
    if (m_next != Next::list_fonts) return;
    lock.unlock();
    QFontDatabase::families();
}

}  // namespace kv::platform
