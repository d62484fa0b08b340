// The device library's commands, once: each one's result, export name, the name the program
// calls it by, its parameters and how they are passed on. The C exports, the library's session,
// the program's loader with its table and wrappers, and the tests are made from this list; the
// public header keeps a plain prototype and the byte contract of each for C callers, and is
// checked against the list below, so the two cannot drift apart.
//
// The order is the loader's: the program looks the exports up in it and reports the missing
// ones in it. `both` builds export a command; `current` ones only kestro_v_api, not the
// earlier device_api_v1. The build reads the export names from the lines starting with "X(".
#pragma once

#include <cstdint>
#include <type_traits>

#include "device_api/device_profile.h"
#include "device_api/kestro_v_api.h"

// clang-format off
#define KV_DEVICE_COMMANDS(X) \
X(int,  Open_QV_device,              open,                        (void),                                        (),               both)    \
X(int,  Close_QV_device,             close,                       (void),                                        (),               both)    \
X(bool, Get_fw_info,                 get_fw_info,                 (uint16_t* version),                           (version),        both)    \
X(bool, Get_fw_version,              get_fw_version,              (int32_t* version),                            (version),        both)    \
X(bool, Get_current_profile_id,      get_current_profile_id,      (uint8_t* index),                              (index),          both)    \
X(bool, Set_current_profile_id,      set_current_profile_id,      (uint8_t index),                               (index),          both)    \
X(bool, Read_profile,                read_profile,                (uint8_t index, DeviceProfile* profile),       (index, profile), both)    \
X(bool, Write_profile,               write_profile,               (uint8_t index, const DeviceProfile* profile), (index, profile), both)    \
X(bool, Set_LED_black_out,           set_led_black_out,           (void),                                        (),               both)    \
X(bool, Set_LED_black_out_off,       set_led_black_out_off,       (void),                                        (),               both)    \
X(bool, Set_PAD_Calibration_Control, set_pad_calibration_control, (uint8_t control),                             (control),        both)    \
X(bool, Set_LOD_Percent,             set_lod_percent,             (uint8_t value),                               (value),          both)    \
X(bool, Get_PAD_Calibration_Data,    get_pad_calibration_data,    (uint8_t out[7]),                              (out),            both)    \
X(int,  Get_Sensor_Type,             sensor_type,                 (void),                                        (),               current)
// clang-format on

// `, a, b` for an argument list `(a, b)`, nothing for `()`: passes a command's arguments on
// after another one.
#define KV_AFTER_FIRST(...) __VA_OPT__(, ) __VA_ARGS__

// The public header declares every command with the list's result and parameters.
#define KV_MATCHES_HEADER(result, name, method, parameters, arguments, builds) \
    static_assert(std::is_same_v<decltype(&::name), result(*) parameters>,     \
                  #name " is declared otherwise in kestro_v_api.h than in device_commands.h");
KV_DEVICE_COMMANDS(KV_MATCHES_HEADER)
#undef KV_MATCHES_HEADER

namespace kv::device {

// One function pointer per command; an empty one is an export the library lacks.
struct CommandTable {
#define KV_COMMAND_POINTER(result, name, method, parameters, arguments, builds) \
    result(*method) parameters = nullptr;
    KV_DEVICE_COMMANDS(KV_COMMAND_POINTER)
#undef KV_COMMAND_POINTER
};

}  // namespace kv::device
