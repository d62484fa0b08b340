#include "host/device_access.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <exception>

namespace kv::host {

namespace {

// What the runner is doing, for someone finding out why the window waits or never settles
// (off unless asked for: QT_LOGGING_RULES="kv.jobs.debug=true"). "busy" and "not busy": the
// window holds the pages' input or takes it again; "working" and "idle": some job is
// outstanding, or none is and every finish has run.
Q_LOGGING_CATEGORY(jobs_log, "kv.jobs", QtWarningMsg)

}  // namespace

DeviceAccess::DeviceAccess(device::DeviceLibrary& library)
    : m_library(library),
      m_real_pause(std::make_unique<device::RealPause>()),
      m_pause(m_real_pause.get()) {
    m_file_line.runs_queue_out = true;
}

DeviceAccess::~DeviceAccess() {
    stop();
}

void DeviceAccess::submit(Job job) {
    enqueue(
        m_device_line, [this, job = std::move(job)] { return job(m_library); }, true);
}

void DeviceAccess::submit_background(Job job) {
    enqueue(
        m_device_line, [this, job = std::move(job)] { return job(m_library); }, false);
}

void DeviceAccess::submit_file_job(FileJob job, bool waited_for) {
    enqueue(m_file_line, std::move(job), waited_for);
}

void DeviceAccess::enqueue(Line& line, std::function<Finish()> work, bool waited_for) {
    if (m_stopped) return;
    ++m_outstanding;
    if (!m_working) {
        m_working = true;
        qCDebug(jobs_log) << "working";
    }
    if (waited_for && m_waited_for++ == 0) {
        qCDebug(jobs_log) << "busy";
        if (m_busy_listener) m_busy_listener(true);
    }
    {
        std::lock_guard lock(line.mutex);
        line.queue.push_back({std::move(work), waited_for});
        // A worker starts with its first job, so a context that never reaches the mouse or
        // its files has no thread.
        if (!line.worker.joinable()) line.worker = std::thread([this, &line] { work_loop(line); });
    }
    line.wake.notify_one();
}

void DeviceAccess::work_loop(Line& line) {
    for (;;) {
        Entry entry;
        {
            std::unique_lock lock(line.mutex);
            line.wake.wait(lock, [&line] { return line.stopping || !line.queue.empty(); });
            if (line.stopping && (line.queue.empty() || !line.runs_queue_out)) return;
            entry = std::move(line.queue.front());
            line.queue.pop_front();
        }
        Finish finish;
        try {
            finish = entry.work();
        } catch (const std::exception& e) {
            // A job that throws loses its result, not the queue behind it.
            qWarning().noquote() << "Job failed:" << e.what();
        }
        QMetaObject::invokeMethod(
            &m_receiver,
            [this, finish = std::move(finish), waited_for = entry.waited_for] {
                complete(finish, waited_for);
            },
            Qt::QueuedConnection);
    }
}

void DeviceAccess::complete(const Finish& finish, bool waited_for) {
    // Counted down first: a finish that opens a modal box must not leave the window held.
    --m_outstanding;
    if (waited_for && --m_waited_for == 0) {
        qCDebug(jobs_log) << "not busy";
        if (m_busy_listener) m_busy_listener(false);
    }
    if (finish) finish();
    // Idle only once the finish has run: the work it queues in turn is part of the same run.
    if (m_outstanding == 0 && m_working) {
        m_working = false;
        qCDebug(jobs_log) << "idle";
    }
}

void DeviceAccess::stop_line(Line& line) {
    {
        std::lock_guard lock(line.mutex);
        line.stopping = true;
        if (!line.runs_queue_out) line.queue.clear();
    }
    line.wake.notify_one();
    if (line.worker.joinable()) line.worker.join();
}

void DeviceAccess::stop() {
    if (m_stopped) return;
    m_stopped = true;
    stop_line(m_device_line);
    stop_line(m_file_line);
    // Finishes still posted would reach objects that are going away; so would the listener.
    QCoreApplication::removePostedEvents(&m_receiver);
    m_waited_for = m_outstanding = 0;
    m_busy_listener = nullptr;
}

void DeviceAccess::with_open_device(std::function<bool(device::DeviceLibrary&)> work,
                                    std::function<void(bool)> done) {
    run_open<bool>(std::move(work), false, std::move(done));
}

void DeviceAccess::read_firmware(uint16_t& remembered,
                                 std::function<void(std::optional<uint16_t>)> done,
                                 FirmwareRetries retries, bool waited_for) {
    auto job = [this, &remembered, retries, done = std::move(done)](device::DeviceLibrary& d) {
        std::optional<uint16_t> firmware;
        for (int attempt = 0; attempt < retries.tries && !firmware; ++attempt) {
            if (attempt > 0) m_pause->sleep_ms(retries.retry_ms);
            const OpenMouse open(d);
            uint16_t version = 0;
            if (open && d.get_fw_info(&version)) firmware = version;
        }
        return Finish([&remembered, firmware, done] {
            if (firmware) remembered = *firmware;
            if (done) done(firmware);
        });
    };
    if (waited_for)
        submit(std::move(job));
    else
        submit_background(std::move(job));
}

std::unique_ptr<platform::MouseHold> DeviceAccess::hold_mouse() const {
    if (m_hold_file.empty()) return nullptr;
    auto hold = std::make_unique<platform::MouseHold>(m_hold_file);
    if (!hold->held()) qWarning().noquote() << hold->error().c_str();
    return hold;
}

void DeviceAccess::apply_led(bool lit) {
    submit_background([lit](device::DeviceLibrary& d) {
        if (const OpenMouse open(d); open) lit ? d.set_led_black_out_off() : d.set_led_black_out();
        return Finish();
    });
}

}  // namespace kv::host
