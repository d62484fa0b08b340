// A DeviceProfile in read form as text a person can read, and as JSON.
#pragma once

#include <string>

#include "device_api/device_profile.h"

namespace kv::cli {

// "Left button", "Key Ctrl+Shift+0x04", "Macro 3, played 5 times", ...
std::string button_function_text(const DeviceButton& button);
std::string rate_text(uint8_t rate_code);
// "V1.05" for 105.
std::string firmware_text(int version);

std::string profile_text(const DeviceProfile& profile);
std::string profile_json(const DeviceProfile& profile);

}  // namespace kv::cli
