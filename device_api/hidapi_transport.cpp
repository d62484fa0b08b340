/*
 * Carries the transport seam over to hidapi: the transport lists and opens device paths, and each
 * opened path becomes a connection that owns its hid_device. hidapi is initialised with the
 * transport and shut down with it; if that failed, the list is empty and nothing opens.
 */
#include "device_api/hidapi_transport.h"

#include <hidapi.h>

namespace kv::device {

namespace {

// hidraw keeps a fixed queue of 64 input reports per open node; the longest
// burst of the mouse is 36 reports, so every burst fits, but the count itself
// cannot be changed.
constexpr int kHidrawQueuedReports = 64;

class HidapiConnection final : public Connection {
  public:
    explicit HidapiConnection(hid_device* dev) : dev_(dev) {}
    ~HidapiConnection() override { hid_close(dev_); }

    bool send_feature(std::span<const uint8_t> r) override {
        return hid_send_feature_report(dev_, r.data(), r.size()) >= 0;
    }
    bool get_feature(std::span<uint8_t> r) override {
        return hid_get_feature_report(dev_, r.data(), r.size()) >= 0;
    }
    bool write_output(std::span<const uint8_t> r) override {
        // A partial write counts as a failure, so the caller sends the whole report again.
        return hid_write(dev_, r.data(), r.size()) == static_cast<int>(r.size());
    }
    int read_input(std::span<uint8_t> r, int timeout_ms) override {
        // hidapi's results already match the seam: length, 0 on timeout, -1 on error.
        return hid_read_timeout(dev_, r.data(), r.size(), timeout_ms);
    }
    // The count is only compared, not applied: 36 gives true, 512 false.
    bool set_input_buffers(int count) override { return count <= kHidrawQueuedReports; }

  private:
    hid_device* dev_;
};

}  // namespace

HidapiTransport::HidapiTransport(uint16_t vendor_id)
    : vendor_id_(vendor_id), initialised_(hid_init() == 0) {}

HidapiTransport::~HidapiTransport() {
    if (initialised_) hid_exit();
}

std::vector<CollectionInfo> HidapiTransport::enumerate() {
    std::vector<CollectionInfo> list;
    if (!initialised_) return list;
    hid_device_info* all = hid_enumerate(vendor_id_, 0);
    // Strings and numbers are copied, so the list outlives hidapi's own, freed below.
    for (const hid_device_info* d = all; d; d = d->next)
        list.push_back(
            {d->path ? d->path : "", d->vendor_id, d->product_id, d->usage_page, d->usage});
    hid_free_enumeration(all);
    return list;
}

std::unique_ptr<Connection> HidapiTransport::open(const std::string& path) {
    if (!initialised_ || path.empty()) return nullptr;
    hid_device* dev = hid_open_path(path.c_str());
    if (!dev) return nullptr;
    return std::make_unique<HidapiConnection>(dev);
}

std::unique_ptr<Transport> system_transport(uint16_t vendor_id) {
    return std::make_unique<HidapiTransport>(vendor_id);
}

}  // namespace kv::device
