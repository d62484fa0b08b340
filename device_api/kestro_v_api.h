/* The device library's C interface.
 *
 * Every export uses the C calling convention, keeps no state but the two HID
 * handles, shows nothing and logs nothing. Open_QV_device, Close_QV_device and
 * Get_Sensor_Type return an int; every other export returns a one-byte boolean,
 * 1 on success and 0 on failure, and writes its output argument only on success.
 *
 * Profile indexes on this interface are 0-based (0..4); the mouse's own
 * commands carry 1-based profile numbers.
 *
 * Every command opens the mouse on demand: if either handle is missing it
 * calls Open_QV_device first and fails at once, sending nothing, when that fails.
 */
#ifndef KESTRO_V_API_H
#define KESTRO_V_API_H

#include <stdbool.h>
#include <stdint.h>

#include "device_profile.h"
#include "kestro_v_commands.h"

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define KV_API __declspec(dllexport)
#else
#define KV_API __attribute__((visibility("default")))
#endif

/* The answers of Get_Sensor_Type. */
enum DeviceSensorType {
    DEVICE_SENSOR_NONE = 0, /* no mouse */
    DEVICE_SENSOR_3360 = 1, /* product 0x1016 */
    DEVICE_SENSOR_9800 = 2  /* product 0x1017 */
};

/* Every command of kestro_v_commands.h, where each one's bytes are described:
 * KV_API result name(parameters); */
#define KV_DECLARE_EXPORT(result, name, method, parameters, arguments, builds) \
    KV_API result name parameters;
KV_DEVICE_COMMANDS(KV_DECLARE_EXPORT)
#undef KV_DECLARE_EXPORT

#ifdef __cplusplus
}
#endif

#endif
