// The job runner: device jobs run in order on one worker thread, one at a time, file jobs in
// their own order on another, their finishes follow in the same order on the user-interface
// thread, the user waits only for the jobs that ask it, and stopping drops the device work that
// has not run but writes the files still queued.
#include "host/device_access.h"
#include "tests/support/queued_work.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace {

using kv::host::DeviceAccess;

struct Queue {
    kv::device::DeviceLibrary library;  // unbound: the jobs here never call it
    DeviceAccess access{library};
    bool settle() {
        return QTest::qWaitFor([this] { return access.idle(); }, 10'000);
    }
};

TEST(DeviceAccess, JobsRunInOrderOneAtATimeOffTheWindowsThread) {
    Queue q;
    std::mutex mutex;
    std::vector<int> ran;
    std::vector<int> finished;
    std::atomic<int> running{0};
    std::atomic<int> most_at_once{0};
    std::atomic<bool> on_ui_thread{false};
    std::atomic<int> entered{0};
    std::counting_semaphore<> go(0);  // each job works until the test lets it go
    QThread* ui = QThread::currentThread();

    for (int i = 0; i < 12; ++i) {
        auto job = [&, i](kv::device::DeviceLibrary&) {
            most_at_once = std::max(most_at_once.load(), ++running);
            ++entered;
            if (QThread::currentThread() == ui) on_ui_thread = true;
            go.acquire();
            {
                std::lock_guard lock(mutex);
                ran.push_back(i);
            }
            --running;
            return DeviceAccess::Finish([&, i] {
                EXPECT_EQ(QThread::currentThread(), ui);
                finished.push_back(i);
            });
        };
        // Waited-for and background jobs share one line.
        if (i % 3 == 0)
            q.access.submit_background(job);
        else
            q.access.submit(job);
    }
    EXPECT_TRUE(finished.empty());  // nothing is done before the call returns
    // One job let go at a time, each once it has started: while it works, no other has begun.
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return entered == i + 1; }, 10'000)) << i;
        EXPECT_EQ(running, 1) << i;
        go.release();
    }
    ASSERT_TRUE(q.settle());
    const std::vector<int> in_order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(ran, in_order);
    EXPECT_EQ(finished, in_order);
    EXPECT_EQ(most_at_once, 1);
    EXPECT_FALSE(on_ui_thread);

    // run<R> and with_open_device deliver their results the same way (no library: no mouse).
    std::vector<int> results;
    q.access.run<int>([](kv::device::DeviceLibrary&) { return 7; },
                      [&](int r) { results.push_back(r); });
    q.access.with_open_device([](kv::device::DeviceLibrary&) { return true; },
                              [&](bool opened) { results.push_back(opened ? 1 : 0); });
    ASSERT_TRUE(q.settle());
    EXPECT_EQ(results, std::vector<int>({7, 0}));
}

TEST(DeviceAccess, BusyWhileAWaitedForJobIsOutstandingAndTheWindowKeepsRunning) {
    Queue q;
    std::vector<bool> told;
    q.access.set_busy_listener([&](bool busy) { told.push_back(busy); });

    std::promise<void> release_background, release_job;
    auto background = release_background.get_future().share();
    auto job = release_job.get_future().share();
    q.access.submit_background([background](kv::device::DeviceLibrary&) {
        background.wait();
        return DeviceAccess::Finish();
    });
    EXPECT_FALSE(q.access.busy());  // nobody waits for background work
    q.access.submit([job](kv::device::DeviceLibrary&) {
        job.wait();
        return DeviceAccess::Finish();
    });
    EXPECT_TRUE(q.access.busy());
    EXPECT_EQ(told, std::vector<bool>({true}));

    // The window's own thread goes on handling events meanwhile.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5'000));
    EXPECT_TRUE(q.access.busy());

    release_background.set_value();
    kv::test::run_queued_work();
    EXPECT_TRUE(q.access.busy());  // still waiting for its own job
    release_job.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !q.access.busy(); }, 5'000));
    EXPECT_EQ(told, std::vector<bool>({true, false}));
    EXPECT_TRUE(q.access.idle());
}

TEST(DeviceAccess, StopWaitsForTheRunningJobAndDropsTheRest) {
    Queue q;
    std::promise<void> started;
    std::atomic<bool> second_ran{false};
    std::atomic<bool> first_returned{false};
    bool finish_ran = false;
    // The first job works until the second is dropped: its closure's end lets the first go, so
    // the first still runs when stop() is called.
    std::promise<void> dropped;
    auto let_go = dropped.get_future().share();
    std::shared_ptr<void> drop_signal(nullptr, [&dropped](void*) { dropped.set_value(); });
    q.access.submit([&, let_go](kv::device::DeviceLibrary&) {
        started.set_value();
        EXPECT_EQ(let_go.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "stop() did not drop the queued job";
        first_returned = true;
        return DeviceAccess::Finish([&] { finish_ran = true; });
    });
    q.access.submit([&, drop_signal = std::move(drop_signal)](kv::device::DeviceLibrary&) {
        second_ran = true;
        return DeviceAccess::Finish();
    });
    started.get_future().wait();
    q.access.stop();
    EXPECT_TRUE(first_returned);  // stop() waited for it
    QCoreApplication::processEvents();
    EXPECT_FALSE(second_ran);
    EXPECT_FALSE(finish_ran);
    EXPECT_TRUE(q.access.idle());
    EXPECT_FALSE(q.access.busy());

    q.access.submit([&](kv::device::DeviceLibrary&) {  // nothing runs after a stop
        second_ran = true;
        return DeviceAccess::Finish();
    });
    kv::test::run_queued_work();
    EXPECT_FALSE(second_ran);
}

// Its log tells someone finding out why the window waits: idle only once every finish has run,
// the work a finish queues in turn included.
QStringList g_jobs_said;

TEST(DeviceAccess, SaysOnItsLogWhenTheWindowWaitsAndWhenNoJobIsLeft) {
    g_jobs_said.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("kv.jobs.debug=true"));
    const QtMessageHandler before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext& where, const QString& text) {
            if (where.category && QLatin1String(where.category) == QLatin1String("kv.jobs"))
                g_jobs_said << text;
        });
    {
        Queue q;
        q.access.submit([&](kv::device::DeviceLibrary&) {
            return DeviceAccess::Finish([&] {
                q.access.submit_background(
                    [](kv::device::DeviceLibrary&) { return DeviceAccess::Finish(); });
            });
        });
        EXPECT_TRUE(q.settle());
        q.access.submit([](kv::device::DeviceLibrary&) { return DeviceAccess::Finish(); });
        EXPECT_TRUE(q.settle());
    }
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules(QString());
    EXPECT_EQ(g_jobs_said, QStringList({"working", "busy", "not busy", "idle",  //
                                        "working", "busy", "not busy", "idle"}));
}

// Painting pictures does not wait for the mouse's pauses: file jobs go on while a device job
// still runs, in their own order and off the window's thread.
TEST(DeviceAccess, FileJobsRunInTheirOwnOrderBesideTheDeviceWork) {
    Queue q;
    std::promise<void> release_device;
    auto device = release_device.get_future().share();
    std::promise<std::thread::id> device_thread;
    q.access.submit([&, device](kv::device::DeviceLibrary&) {
        device_thread.set_value(std::this_thread::get_id());
        device.wait();
        return DeviceAccess::Finish();
    });
    const std::thread::id device_worker = device_thread.get_future().get();

    std::mutex mutex;
    std::vector<int> ran;
    std::vector<int> finished;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 6; ++i) {
        q.access.submit_file_job(
            [&, i] {
                std::lock_guard lock(mutex);
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
                return DeviceAccess::Finish([&, i] { finished.push_back(i); });
            },
            i == 2);  // one the user waits for
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished.size() == 6; }, 10'000));
    EXPECT_TRUE(q.access.busy());  // the device job still runs
    const std::vector<int> in_order = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(ran, in_order);
    EXPECT_EQ(finished, in_order);
    for (const std::thread::id& id : threads) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_NE(id, device_worker);
    }
    release_device.set_value();
    ASSERT_TRUE(q.settle());
    EXPECT_FALSE(q.access.busy());

    // A waited-for file job holds the window like a device job; a background one does not.
    std::promise<void> release_file;
    auto file = release_file.get_future().share();
    q.access.submit_file_job([file] {
        file.wait();
        return DeviceAccess::Finish();
    });
    EXPECT_FALSE(q.access.busy());
    q.access.submit_file_job([] { return DeviceAccess::Finish(); }, true);
    EXPECT_TRUE(q.access.busy());
    release_file.set_value();
    ASSERT_TRUE(q.settle());
    EXPECT_FALSE(q.access.busy());
}

// A mouse that never answers: every attempt is made, the agreed pause apart, and the version
// remembered before stays.
TEST(DeviceAccess, FirmwareReadKeepsTheRememberedVersionWithoutAnAnswer) {
    struct Case {
        int tries, retry_ms;
        long long paused_ms;
    };
    const Case cases[] = {{1, 0, 0}, {3, 500, 1000}, {21, 500, 10'000}};
    for (const Case& c : cases) {
        Queue q;
        kv::device::CountingPause pause;
        q.access.set_pause(&pause);
        uint16_t remembered = 207;
        bool done = false;
        std::optional<uint16_t> told = 1;
        q.access.read_firmware(
            remembered,
            [&](std::optional<uint16_t> read) {
                done = true;
                told = read;
            },
            {c.tries, c.retry_ms}, true);
        EXPECT_TRUE(q.access.busy());
        ASSERT_TRUE(q.settle());
        EXPECT_TRUE(done);
        EXPECT_EQ(told, std::nullopt);
        EXPECT_EQ(remembered, 207);
        EXPECT_EQ(pause.total_ms, c.paused_ms) << c.tries;
    }
}

// A setting or file queued just before the program ends is still written: stopping runs the file
// jobs in line, in their order, but no finish (the window is going away).
TEST(DeviceAccess, StopRunsTheQueuedFileJobsWithoutTheirFinishes) {
    Queue q;
    std::promise<void> release;
    auto held = release.get_future().share();
    q.access.submit_file_job([held] {
        held.wait();
        return DeviceAccess::Finish();
    });
    std::vector<int> written;
    bool finish_ran = false;
    for (int i = 0; i < 3; ++i)
        q.access.submit_file_job([&, i] {
            written.push_back(i);  // the worker alone touches it until stop() returns
            return DeviceAccess::Finish([&] { finish_ran = true; });
        });
    std::thread stopper([&] { release.set_value(); });
    q.access.stop();
    stopper.join();
    kv::test::run_queued_work();
    EXPECT_EQ(written, std::vector<int>({0, 1, 2}));
    EXPECT_FALSE(finish_ran);
}

}  // namespace
