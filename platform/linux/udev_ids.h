// What a udev event says about a device, read from its properties and its
// sysfs path: pure functions, so the rules can be tested without devices.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/device_monitor.h"

namespace kv::platform::udev {

struct Ids {
    uint16_t vendor;
    uint16_t product;
    bool operator==(const Ids&) const = default;
};

// The HID_ID property of a HID device: "0003:0000251F:00001016" (bus, vendor, product).
std::optional<Ids> parse_hid_id(std::string_view hid_id);
// The name of the HID device a hidraw node hangs under, found in the node's sysfs path:
// ".../0003:251F:1016.000A/hidraw/hidraw3". Needed on removal, when the parent is gone.
std::optional<Ids> hid_ids_from_path(std::string_view devpath);
// The PRODUCT property of a USB device or interface: "251f/1016/100" (vendor, product,
// release, all hexadecimal without leading zeros).
std::optional<Ids> parse_usb_product(std::string_view product);

// The change an event of `subsystem` ("hidraw" or "usb") with `action` stands for; none for
// other actions ("bind", "change", ...) or devices without ids.
std::optional<DeviceChange> change_for(std::string_view action, std::string_view subsystem,
                                       std::optional<Ids> ids);

}  // namespace kv::platform::udev
