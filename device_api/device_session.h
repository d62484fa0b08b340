// The library's logic over the transport seam: discovery, the short commands
// and the profile transfers. The C exports are a thin layer over one
// process-wide session; tests drive a session directly.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "device_api/device_commands.h"
#include "device_api/device_facts.h"
#include "device_api/device_profile.h"
#include "device_api/hid_transport.h"
#include "device_api/pause.h"

namespace kv::device {

class DeviceSession {
  public:
    DeviceSession(Transport& transport, Pause& pause, const Generation& generation);
    ~DeviceSession();

    // The commands of kestro_v_commands.h, one method each, under the loader's names.
#define KV_SESSION_COMMAND(result, name, method, parameters, arguments, builds) \
    result method parameters;
    KV_DEVICE_COMMANDS(KV_SESSION_COMMAND)
#undef KV_SESSION_COMMAND

    bool is_open() const { return feature_handle && data_handle; }

  private:
    std::unique_ptr<Connection> find_collection(uint16_t product, uint16_t usage_page,
                                                uint16_t usage);
    bool open_pair(uint16_t product);
    bool ensure_open();
    bool send_feature(const uint8_t report[8]);
    bool get_feature(uint8_t report[8]);
    bool set_command(uint8_t code, uint8_t param);
    bool query(uint8_t code, uint8_t reply[8]);
    bool request_block(const uint8_t request[8]);
    bool read_burst(std::span<uint8_t> reports);
    bool read_block(const uint8_t request[8], size_t keep, uint8_t* out);
    bool send_image(const uint8_t image[512]);
    int probe_sensor_type();

    Transport& transport_;
    Pause& pause_;
    const Generation& generation_;
    std::unique_ptr<Connection> feature_handle;
    std::unique_ptr<Connection> data_handle;
};

}  // namespace kv::device
