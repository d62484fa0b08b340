/*
 * Listens on udev's netlink socket for hidraw and USB messages and hands the relevant ones to a
 * handler as DeviceChange values. start builds the udev context, the monitor, its filters and the
 * Qt notifier in that order; after that Qt's event loop calls receive, which extracts the ids and
 * lets udev::change_for decide whether a message counts. Whatever start made before a failure
 * stays until the destructor releases it.
 */
#include "platform/linux/udev_device_monitor.h"

#include <libudev.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstring>

#include "platform/linux/udev_ids.h"

namespace kv::platform {

namespace {

// libudev returns null for a property that is missing, and a std::string must not be built from
// null.
std::string text_or_empty(const char* text) {
    return text ? text : "";
}

// A hidraw node's ids come from its parent HID device; on removal the parent may already be
// gone from sysfs, but its name is still part of the node's path.
std::optional<udev::Ids> hidraw_ids(udev_device* node) {
    // The parent belongs to `node` and goes with it, so it must not be released here.
    if (udev_device* hid = udev_device_get_parent_with_subsystem_devtype(node, "hid", nullptr))
        if (auto ids =
                udev::parse_hid_id(text_or_empty(udev_device_get_property_value(hid, "HID_ID"))))
            return ids;
    return udev::hid_ids_from_path(text_or_empty(udev_device_get_devpath(node)));
}

std::string system_reason(int error) {
    // EINVAL fills in when a call failed without setting errno, since the text for 0 would read
    // like success.
    return std::strerror(error ? error : EINVAL);
}

}  // namespace

UdevDeviceMonitor::UdevDeviceMonitor(std::string source) : m_source(std::move(source)) {}

UdevDeviceMonitor::~UdevDeviceMonitor() {
    // The notifier goes first because it watches the descriptor that the monitor closes.
    m_notifier.reset();
    if (m_monitor) udev_monitor_unref(m_monitor);
    if (m_udev) udev_unref(m_udev);
}

bool UdevDeviceMonitor::start(Handler handler, std::string& error) {
    errno = 0;
    m_udev = udev_new();
    if (!m_udev) {
        error = system_reason(errno);
        return false;
    }
    errno = 0;
    m_monitor = udev_monitor_new_from_netlink(m_udev, m_source.c_str());
    if (!m_monitor) {
        error = system_reason(errno);
        return false;
    }
    // Filters come before receiving is enabled, so messages of other subsystems are not queued.
    // The two matches add up: either subsystem passes.
    for (const char* subsystem : {"hidraw", "usb"}) {
        if (const int r =
                udev_monitor_filter_add_match_subsystem_devtype(m_monitor, subsystem, nullptr);
            r < 0) {
            error = system_reason(-r);
            return false;
        }
    }
    if (const int r = udev_monitor_enable_receiving(m_monitor); r < 0) {
        error = system_reason(-r);
        return false;
    }
    m_handler = std::move(handler);
    m_notifier =
        std::make_unique<QSocketNotifier>(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read);
    // With the notifier as context object too, the connection ends when the destructor resets it,
    // and the captured `this` is not used afterwards.
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(),
                     [this] { receive(); });
    return true;
}

void UdevDeviceMonitor::receive() {
    // Everything waiting is read, so one notice of the socket never leaves a message behind.
    while (udev_device* device = udev_monitor_receive_device(m_monitor)) {
        const std::string subsystem = text_or_empty(udev_device_get_subsystem(device));
        std::optional<udev::Ids> ids;
        if (subsystem == "hidraw") {
            ids = hidraw_ids(device);
        } else if (subsystem == "usb") {
            ids = udev::parse_usb_product(
                text_or_empty(udev_device_get_property_value(device, "PRODUCT")));
        }
        const auto change =
            udev::change_for(text_or_empty(udev_device_get_action(device)), subsystem, ids);
        // The device can go before the handler runs, since `change` is built from copied ids and
        // literals.
        udev_device_unref(device);
        if (change && m_handler) m_handler(*change);
    }
}

}  // namespace kv::platform
