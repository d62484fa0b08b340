// The system's device monitor on Linux: udev's netlink messages for hidraw
// nodes and USB devices, read when a socket notifier says one is waiting.
#pragma once

#include <memory>
#include <string>

#include "platform/device_monitor.h"

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace kv::platform {

class UdevDeviceMonitor final : public DeviceMonitor {
  public:
    // `source`: "udev" for events after udev has set the devices up; anything else only in
    // tests (an unknown source makes start() fail as a broken system would).
    explicit UdevDeviceMonitor(std::string source = "udev");
    ~UdevDeviceMonitor() override;

    bool start(Handler handler, std::string& error) override;

  private:
    void receive();

    std::string m_source;
    Handler m_handler;
    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    std::unique_ptr<QSocketNotifier> m_notifier;
};

}  // namespace kv::platform
