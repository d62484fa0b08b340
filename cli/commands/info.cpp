// `kestro-v info`: what the mouse says of itself.
#include "cli/command_table.h"
#include "cli/profile_text.h"

namespace kv::cli {

// Everything is read before anything is printed, so a failure leaves no partial output.
int run_info(Invocation& in) {
    device::DeviceLibrary& lib = *in.lib;
    const int sensor = lib.sensor_type();
    uint16_t version = 0;
    uint8_t active = 0;
    // Evaluation stops at the first failure: without a sensor the other two queries are not sent.
    if (sensor == DEVICE_SENSOR_NONE || !lib.get_fw_info(&version) ||
        !lib.get_current_profile_id(&active))
        return no_mouse(in.options);
    std::fprintf(in.options.out, "Sensor type      %d (%s)\n", sensor,
                 sensor == DEVICE_SENSOR_3360 ? "3360 panels" : "9800 panels");
    std::fprintf(in.options.out, "Firmware         %s\n", firmware_text(version).c_str());
    // The device counts profiles from 0, the user from 1.
    std::fprintf(in.options.out, "Active profile   %d\n", active + 1);
    return exit_code::kOk;
}

}  // namespace kv::cli
