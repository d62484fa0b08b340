// Any bytes as a device profile read from the mouse: take it into the store, then send it
// back the two ways the program does (rewrite_form of the read record, and a fresh fill).
#include <cstdint>
#include <cstring>
#include <memory>

#include "profiles/device_conversion.h"
#include "profiles/profile_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static auto store = kv::profiles::allocate_profile_store();
    static auto device = std::make_unique<DeviceProfile>();
    if (size < 1) return 0;
    const int sensor = data[0] % 3;
    std::memset(device.get(), 0, sizeof(DeviceProfile));
    std::memcpy(device.get(), data + 1, std::min(size - 1, sizeof(DeviceProfile)));

    const int index = device->index % kv::profiles::kProfileCount;
    kv::profiles::take_device_profile(*store, index, *device, {sensor, device->dpi[0], nullptr});
    kv::profiles::rewrite_form(*device);
    kv::profiles::fill_device_profile(*store, index, sensor, *device);
    return 0;
}
