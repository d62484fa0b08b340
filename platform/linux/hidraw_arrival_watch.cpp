#include "platform/linux/hidraw_arrival_watch.h"

#include <libudev.h>

#include <cstring>

namespace kv::platform {

HidrawArrivalWatch::~HidrawArrivalWatch() {
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

bool HidrawArrivalWatch::start(std::string& error) {
    udev_ = udev_new();
    if (udev_) monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        error = "cannot hear of devices plugged in (udev)";
        return false;
    }
    return true;
}

int HidrawArrivalWatch::fd() const {
    return monitor_ ? udev_monitor_get_fd(monitor_) : -1;
}

bool HidrawArrivalWatch::take_arrivals() {
    bool arrived = false;
    while (udev_device* device = udev_monitor_receive_device(monitor_)) {
        const char* action = udev_device_get_action(device);
        arrived |= action && std::strcmp(action, "add") == 0;
        udev_device_unref(device);
    }
    return arrived;
}

}  // namespace kv::platform
