// The one seam between the device library and the machine's HID devices.
// Backends: the machine's HID devices (hidapi on Linux, the system's HID services on
// Windows) and the virtual mouse (tests, demo).
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace kv::device {

// One top-level collection of one HID interface.
struct CollectionInfo {
    std::string path;
    uint16_t vendor_id = 0;
    uint16_t product_id = 0;
    uint16_t usage_page = 0;
    uint16_t usage = 0;
};

// An open HID device node. Report buffers carry the report ID in byte 0.
class Connection {
  public:
    virtual ~Connection() = default;
    virtual bool send_feature(std::span<const uint8_t> report) = 0;
    // Fills report (byte 0 primed with the report ID); false on failure.
    virtual bool get_feature(std::span<uint8_t> report) = 0;
    virtual bool write_output(std::span<const uint8_t> report) = 0;
    // One input report: its length, 0 when none came within timeout_ms, -1 when the device is gone.
    virtual int read_input(std::span<uint8_t> report, int timeout_ms) = 0;
    // How many input reports the node queues; false when the backend cannot honour it.
    virtual bool set_input_buffers(int count) = 0;
};

class Transport {
  public:
    virtual ~Transport() = default;
    virtual std::vector<CollectionInfo> enumerate() = 0;
    // nullptr when the path cannot be opened.
    virtual std::unique_ptr<Connection> open(const std::string& path) = 0;
};

// The machine's own HID devices of this vendor (0 lists every HID device).
std::unique_ptr<Transport> system_transport(uint16_t vendor_id);

}  // namespace kv::device
