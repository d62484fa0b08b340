/* The device library's commands, once, in plain C: each one's result, export
 * name, the name the program calls it by, its parameters, how they are passed
 * on, and which builds export it; above each row, what it sends and answers.
 * kestro_v_api.h declares the exports from this list, and the library's exports,
 * its session, the program's loader and the tests are made from it too, so a new
 * command is written here and nowhere else but its implementation and its test.
 *
 * The order is the loader's: the program looks the exports up in it and reports
 * the missing ones in it. `both` builds export a command; `current` ones only
 * kestro_v_api, not the earlier device_api_v1. The build reads the export names
 * from the lines starting with "X(", so a row stays on one line, and a comment
 * inside the list is a C comment: a line comment would swallow the rows after it.
 */
#ifndef KESTRO_V_COMMANDS_H
#define KESTRO_V_COMMANDS_H

#include <stdbool.h>
#include <stdint.h>

#include "device_profile.h"

/* clang-format off */
#define KV_DEVICE_COMMANDS(X) \
/* 1 if both collections of one mouse were opened (product 0x1016 first, then 0x1017). */                                                   \
X(int,  Open_QV_device,              open,                        (void),                                        (),               both)    \
/* Closes both handles; always 1. */                                                                                                        \
X(int,  Close_QV_device,             close,                       (void),                                        (),               both)    \
/* Report 07 5E: version = major * 100 + minor. */                                                                                          \
X(bool, Get_fw_info,                 get_fw_info,                 (uint16_t* version),                           (version),        both)    \
/* Report 07 5E, as Get_fw_info, into a 32-bit version. */                                                                                  \
X(bool, Get_fw_version,              get_fw_version,              (int32_t* version),                            (version),        both)    \
/* Report 07 5C: active profile index (a reply of 0 gives index 0). */                                                                      \
X(bool, Get_current_profile_id,      get_current_profile_id,      (uint8_t* index),                              (index),          both)    \
/* Report 07 7C n: n = index + 1, or 1 for an index of 5 or more. */                                                                        \
X(bool, Set_current_profile_id,      set_current_profile_id,      (uint8_t index),                               (index),          both)    \
/* Reads profile index 0..4 into a record in read form. Fields the transfer does                                                            \
 * not fill are left as they were, so clear the record first. 0 for an index above                                                          \
 * 4 (nothing sent) and when a burst is lost even when asked for twice. */                                                                  \
X(bool, Read_profile,                read_profile,                (uint8_t index, DeviceProfile* profile),       (index, profile), both)    \
/* Writes a record in write form to profile index 0..4, macros included. 0 for an                                                           \
 * index above 4 (nothing sent). */                                                                                                         \
X(bool, Write_profile,               write_profile,               (uint8_t index, const DeviceProfile* profile), (index, profile), both)    \
/* Report 07 04 00: LEDs dark. */                                                                                                           \
X(bool, Set_LED_black_out,           set_led_black_out,           (void),                                        (),               both)    \
/* Report 07 04 FF: LEDs lit. */                                                                                                            \
X(bool, Set_LED_black_out_off,       set_led_black_out_off,       (void),                                        (),               both)    \
/* Report 07 60 c: calibration control (3 starts a run). */                                                                                 \
X(bool, Set_PAD_Calibration_Control, set_pad_calibration_control, (uint8_t control),                             (control),        both)    \
/* Report 07 62 v: lift-off distance. */                                                                                                    \
X(bool, Set_LOD_Percent,             set_lod_percent,             (uint8_t value),                               (value),          both)    \
/* Report 07 61: out[0..6] = reply bytes 1..7. */                                                                                           \
X(bool, Get_PAD_Calibration_Data,    get_pad_calibration_data,    (uint8_t out[7]),                              (out),            both)    \
/* A DeviceSensorType. Always leaves the library closed. */                                                                                 \
X(int,  Get_Sensor_Type,             sensor_type,                 (void),                                        (),               current)
/* clang-format on */

#endif
