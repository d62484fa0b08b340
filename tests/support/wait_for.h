// Waiting for a condition the way a test on the toolkit must: this thread's events go on between
// the looks (the program's queued work, Qt's display connection, grabs), and the wait ends as
// soon as the condition holds or, failing, at its bound.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

namespace kv::test {

// True once `ready()` holds; false when `timeout_ms` went by first.
template <typename F>
bool wait_for(F ready, int timeout_ms = 20'000, int step_ms = 20) {
    QDeadlineTimer deadline(timeout_ms);
    while (!ready()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(step_ms);
    }
    return true;
}

}  // namespace kv::test
