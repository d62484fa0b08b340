// The HID transport on the Windows HID and device-setup services: the only file that includes
// their headers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "device_api/hid_transport.h"

namespace kv::device {

class Win32HidTransport final : public Transport {
  public:
    // Lists only devices of this vendor (0 lists every HID device).
    explicit Win32HidTransport(uint16_t vendor_id) : vendor_id_(vendor_id) {}

    std::vector<CollectionInfo> enumerate() override;
    std::unique_ptr<Connection> open(const std::string& path) override;

  private:
    uint16_t vendor_id_;
};

// A connection on a handle opened for overlapped reads, which it owns from then on; input
// reports are read whole, input_report_length bytes each (tests give it a pipe).
std::unique_ptr<Connection> win32_connection(void* handle, size_t input_report_length);

}  // namespace kv::device
