// Devices coming and going, as the system reports them: a monitor tells its
// handler of every device that arrived or was removed, with the bus it sits on
// and its vendor and product. Which devices matter is the caller's business.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kv::platform {

struct DeviceChange {
    enum class Kind { arrival, removal };
    Kind kind;
    std::string bus;  // "HID" for a HID interface, "USB" for a USB device or interface
    uint16_t vendor = 0;
    uint16_t product = 0;

    bool operator==(const DeviceChange&) const = default;
};

class DeviceMonitor {
  public:
    using Handler = std::function<void(const DeviceChange&)>;

    virtual ~DeviceMonitor() = default;
    // Starts watching; `handler` runs on the user-interface thread. False, with the system's
    // reason in `error`, when the monitor cannot start.
    virtual bool start(Handler handler, std::string& error) = 0;
};

// Test double: the test reports the changes itself, or makes start() fail.
class ManualDeviceMonitor final : public DeviceMonitor {
  public:
    bool start(Handler handler, std::string& error) override {
        if (!fail_reason.empty()) {
            error = fail_reason;
            return false;
        }
        m_handler = std::move(handler);
        return true;
    }
    void report(const DeviceChange& change) {
        if (m_handler) m_handler(change);
    }
    bool started() const { return bool(m_handler); }

    std::string fail_reason;  // set before start() to make it fail

  private:
    Handler m_handler;
};

}  // namespace kv::platform
