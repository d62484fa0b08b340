// Work the toolkit has queued on this thread (posted notifications, deferred deletes, the
// events they cause) run to its end, with no wait on the clock: what is still to come after
// this comes from another thread or a timer, and is waited for by its own condition.
#pragma once

#include <QCoreApplication>
#include <QEvent>

namespace kv::test {

// Handlers that post more work are followed this many links down a chain.
inline constexpr int kQueuedWorkRounds = 8;

inline void run_queued_work() {
    for (int i = 0; i < kQueuedWorkRounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

}  // namespace kv::test
