// The HID transport on hidapi's public API: the only file that includes hidapi.h.
#pragma once

#include <cstdint>

#include "device_api/hid_transport.h"

namespace kv::device {

class HidapiTransport final : public Transport {
  public:
    // Lists only devices of this vendor (0 lists every HID device).
    explicit HidapiTransport(uint16_t vendor_id);
    ~HidapiTransport() override;

    std::vector<CollectionInfo> enumerate() override;
    std::unique_ptr<Connection> open(const std::string& path) override;

  private:
    uint16_t vendor_id_;
    bool initialised_;
};

}  // namespace kv::device
