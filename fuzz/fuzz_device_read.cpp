// Any bytes as what a mouse sends back: Read_profile runs over a transport whose input
// reports are the fuzz input, 8 bytes at a time, so every burst parse and every block decoder
// (settings, key combinations, surfaces, macro stores) sees hostile data the way it would from
// a device. The record read is then written back as the colour and surface windows do.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "device_api/device_facts.h"
#include "device_api/device_session.h"
#include "device_api/hid_transport.h"
#include "device_api/pause.h"

namespace {

using namespace kv;

class FuzzConnection final : public device::Connection {
  public:
    explicit FuzzConnection(std::span<const uint8_t>& input) : input_(input) {}
    bool send_feature(std::span<const uint8_t>) override { return true; }
    bool get_feature(std::span<uint8_t> report) override {
        // The reply to a query: the next bytes of the input, when there are any.
        const size_t n = std::min(report.size() - 1, input_.size());
        std::copy_n(input_.begin(), n, report.begin() + 1);
        input_ = input_.subspan(n);
        return true;
    }
    bool write_output(std::span<const uint8_t>) override { return true; }
    int read_input(std::span<uint8_t> report, int timeout_ms) override {
        // Nothing is left over from an earlier burst: the look for stale reports (no wait)
        // finds none, so the input reaches the bursts and their decoders.
        if (timeout_ms == 0 || input_.empty()) return 0;
        const size_t n = std::min(report.size(), input_.size());
        std::copy_n(input_.begin(), n, report.begin());
        input_ = input_.subspan(n);
        return static_cast<int>(n);
    }
    bool set_input_buffers(int) override { return true; }

  private:
    std::span<const uint8_t>& input_;
};

class FuzzTransport final : public device::Transport {
  public:
    explicit FuzzTransport(std::span<const uint8_t> input) : input_(input) {}
    std::vector<device::CollectionInfo> enumerate() override {
        return {{"fuzz", device::kVendorId, 0x1017, device::kConfigUsagePage, device::kConfigUsage},
                {"fuzz", device::kVendorId, 0x1017, device::kDataUsagePage, device::kDataUsage}};
    }
    std::unique_ptr<device::Connection> open(const std::string&) override {
        return std::make_unique<FuzzConnection>(input_);
    }

  private:
    std::span<const uint8_t> input_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto profile = std::make_unique<DeviceProfile>();
    if (size < 1) return 0;
    const uint8_t index = data[0] % 5;
    const auto& generation = data[0] & 0x80 ? device::kV1Generation : device::kCurrentGeneration;
    FuzzTransport transport({data + 1, size - 1});
    device::CountingPause pause;
    device::DeviceSession session(transport, pause, generation);
    std::memset(profile.get(), 0, sizeof *profile);
    if (session.read_profile(index, profile.get())) session.write_profile(index, profile.get());
    return 0;
}
