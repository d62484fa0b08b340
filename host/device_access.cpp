#include "host/device_access.h"

#include <QCoreApplication>
#include <QDebug>
#include <exception>

namespace kv::host {

DeviceAccess::DeviceAccess(device::DeviceLibrary& library)
    : m_library(library),
      m_real_pause(std::make_unique<device::RealPause>()),
      m_pause(m_real_pause.get()) {}

DeviceAccess::~DeviceAccess() {
    stop();
}

void DeviceAccess::submit(Job job) {
    enqueue(std::move(job), true);
}

void DeviceAccess::submit_background(Job job) {
    enqueue(std::move(job), false);
}

void DeviceAccess::enqueue(Job job, bool waited_for) {
    if (m_stopped) return;
    ++m_outstanding;
    if (waited_for && m_waited_for++ == 0 && m_busy_listener) m_busy_listener(true);
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::move(job), waited_for});
        // The worker starts with the first job, so a context that never reaches the mouse
        // has no thread.
        if (!m_worker.joinable()) m_worker = std::thread([this] { work_loop(); });
    }
    m_wake.notify_one();
}

void DeviceAccess::work_loop() {
    for (;;) {
        Entry entry;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping) return;
            entry = std::move(m_queue.front());
            m_queue.pop_front();
        }
        Finish finish;
        try {
            finish = entry.job(m_library);
        } catch (const std::exception& e) {
            // A job that throws loses its result, not the queue behind it.
            qWarning().noquote() << "Device job failed:" << e.what();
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
    if (waited_for && --m_waited_for == 0 && m_busy_listener) m_busy_listener(false);
    if (finish) finish();
}

void DeviceAccess::stop() {
    if (m_stopped) return;
    m_stopped = true;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    if (m_worker.joinable()) m_worker.join();
    // Finishes still posted would reach objects that are going away; so would the listener.
    QCoreApplication::removePostedEvents(&m_receiver);
    m_waited_for = m_outstanding = 0;
    m_busy_listener = nullptr;
}

namespace {

// `work` between one open and one close of the mouse; false without it when the mouse does
// not open.
bool while_open(device::DeviceLibrary& d, const std::function<bool(device::DeviceLibrary&)>& work) {
    if (!d.open()) return false;
    const bool ok = work(d);
    d.close();
    return ok;
}

}  // namespace

void DeviceAccess::with_open_device(std::function<bool(device::DeviceLibrary&)> work,
                                    std::function<void(bool)> done) {
    run<bool>([work = std::move(work)](device::DeviceLibrary& d) { return while_open(d, work); },
              std::move(done));
}

std::unique_ptr<platform::MouseHold> DeviceAccess::hold_mouse() const {
    if (m_hold_file.empty()) return nullptr;
    auto hold = std::make_unique<platform::MouseHold>(m_hold_file);
    if (!hold->held()) qWarning().noquote() << hold->error().c_str();
    return hold;
}

void DeviceAccess::apply_led(bool lit) {
    submit_background([lit](device::DeviceLibrary& d) {
        while_open(d, [lit](device::DeviceLibrary& opened) {
            return lit ? opened.set_led_black_out_off() : opened.set_led_black_out();
        });
        return Finish();
    });
}

}  // namespace kv::host
