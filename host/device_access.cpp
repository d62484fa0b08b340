#include "host/device_access.h"

namespace kv::host {

DeviceAccess::DeviceAccess(device::DeviceLibrary& library)
    : m_library(library),
      m_real_pause(std::make_unique<device::RealPause>()),
      m_pause(m_real_pause.get()) {}

void DeviceAccess::submit(Job job) {
    // Runs at once on the calling thread; the finish follows before the next job starts.
    if (Finish finish = job(m_library)) finish();
}

void DeviceAccess::with_open_device(std::function<bool(device::DeviceLibrary&)> work,
                                    std::function<void(bool)> done) {
    run<bool>(
        [work = std::move(work)](device::DeviceLibrary& d) {
            if (!d.open()) return false;
            const bool ok = work(d);
            d.close();
            return ok;
        },
        std::move(done));
}

void DeviceAccess::apply_led(bool lit, std::function<void(bool)> done) {
    with_open_device(
        [lit](device::DeviceLibrary& d) {
            return lit ? d.set_led_black_out_off() : d.set_led_black_out();
        },
        std::move(done));
}

}  // namespace kv::host
