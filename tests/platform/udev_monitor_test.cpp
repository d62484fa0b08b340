// The Linux device monitor: what udev's events say about a device (ids from the HID device's
// property, from the node's path once the device is gone, from a USB device's product), which
// events count, and a monitor that starts or tells why it cannot.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/linux/udev_device_monitor.h"
#include "platform/linux/udev_ids.h"

namespace {

namespace udev = kv::platform::udev;
using kv::platform::DeviceChange;
using Kind = DeviceChange::Kind;
using Ids = udev::Ids;

TEST(UdevIds, FromHidIdPathAndUsbProduct) {
    const struct {
        // The three parsers share one signature, so one table can hold cases for all of them, and
        // a row names the parser it tests.
        std::optional<Ids> (*parse)(std::string_view);
        const char* text;
        std::optional<Ids> ids;
    } cases[] = {
        {udev::parse_hid_id, "0003:0000251F:00001016", Ids{0x251F, 0x1016}},
        {udev::parse_hid_id, "0003:0000251f:00001017", Ids{0x251F, 0x1017}},
        {udev::parse_hid_id, "0003:0000251F", std::nullopt},
        {udev::parse_hid_id, "0003:0001251F:00001016", std::nullopt},  // above 16 bits
        {udev::parse_hid_id, "", std::nullopt},
        {udev::hid_ids_from_path,
         "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.1/0003:251F:1016.000A/hidraw/hidraw3",
         Ids{0x251F, 0x1016}},
        {udev::hid_ids_from_path, "/devices/virtual/misc/uhid/0005:046D:B01A.0001/hidraw/hidraw0",
         Ids{0x046D, 0xB01A}},
        {udev::hid_ids_from_path, "/devices/pci0000:00/usb1/1-2/1-2:1.1", std::nullopt},
        {udev::hid_ids_from_path, "0003:251F:1016.000A", Ids{0x251F, 0x1016}},
        {udev::hid_ids_from_path, "/x/0003:251G:1016.000A/hidraw/hidraw1", std::nullopt},
        {udev::parse_usb_product, "251f/1016/100", Ids{0x251F, 0x1016}},
        {udev::parse_usb_product, "251f/1012", Ids{0x251F, 0x1012}},
        {udev::parse_usb_product, "251f", std::nullopt},
        {udev::parse_usb_product, "xyz/1016/1", std::nullopt},
    };
    // The path cases look for a folder named bus:vendor:product.number, wherever it stands. Other
    // parts with colons, such as 0000:00:14.0 or 1-2:1.1, must not be mistaken for it, and 251G
    // fails because G is no hexadecimal digit.
    for (const auto& c : cases) EXPECT_EQ(c.parse(c.text), c.ids) << c.text;
}

TEST(UdevIds, AddAndRemoveOfHidrawNodesAndUsbDevicesCount) {
    // The same ids serve nearly all the rows, so the result depends on the action and the
    // subsystem. The last row leaves the ids out, and then even an added hidraw node gives no
    // change.
    const Ids mouse{0x251F, 0x1016};
    const struct {
        const char* action;
        const char* subsystem;
        std::optional<Ids> ids;
        std::optional<DeviceChange> change;
    } cases[] = {
        {"add", "hidraw", mouse, DeviceChange{Kind::arrival, "HID", 0x251F, 0x1016}},
        {"remove", "hidraw", mouse, DeviceChange{Kind::removal, "HID", 0x251F, 0x1016}},
        {"remove", "usb", mouse, DeviceChange{Kind::removal, "USB", 0x251F, 0x1016}},
        {"bind", "usb", mouse, std::nullopt},
        {"change", "hidraw", mouse, std::nullopt},
        {"add", "input", mouse, std::nullopt},
        {"add", "hidraw", std::nullopt, std::nullopt},  // a node whose device cannot be told
    };
    for (const auto& c : cases)
        EXPECT_EQ(udev::change_for(c.action, c.subsystem, c.ids), c.change)
            << c.action << " " << c.subsystem;
}

TEST(UdevDeviceMonitor, StartsOrSaysWhyNot) {
    std::string error;
    kv::platform::UdevDeviceMonitor monitor;
    // No event is waited for; the callback is empty because only the start itself is tested.
    EXPECT_TRUE(monitor.start([](const DeviceChange&) {}, error)) << error;

    kv::platform::UdevDeviceMonitor broken("no such event source");
    // Emptied so that the check below sees a message from the failing start and not one left from
    // before.
    error.clear();
    EXPECT_FALSE(broken.start([](const DeviceChange&) {}, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

int main(int argc, char** argv) {
    // Declared in main so that it outlives the tests and the monitors that they create and
    // destroy.
    QCoreApplication application(argc, argv);  // the monitor's socket notifier needs it
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
