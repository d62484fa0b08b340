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

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define KV_API __declspec(dllexport)
#else
#define KV_API __attribute__((visibility("default")))
#endif

/* 1 if both collections of one mouse were opened (product 0x1016 first, then 0x1017). */
KV_API int Open_QV_device(void);
/* Closes both handles; always 1. */
KV_API int Close_QV_device(void);
/* The answers of Get_Sensor_Type. */
enum DeviceSensorType {
    DEVICE_SENSOR_NONE = 0, /* no mouse */
    DEVICE_SENSOR_3360 = 1, /* product 0x1016 */
    DEVICE_SENSOR_9800 = 2  /* product 0x1017 */
};

/* A DeviceSensorType. Always leaves the library closed. */
KV_API int Get_Sensor_Type(void);

/* Report 07 5E: version = major * 100 + minor. */
KV_API bool Get_fw_info(uint16_t* version);
KV_API bool Get_fw_version(int32_t* version);
/* Report 07 5C: active profile index (a reply of 0 gives index 0). */
KV_API bool Get_current_profile_id(uint8_t* index);
/* Report 07 7C n: n = index + 1, or 1 for an index of 5 or more. */
KV_API bool Set_current_profile_id(uint8_t index);
/* Report 07 04 00: LEDs dark. */
KV_API bool Set_LED_black_out(void);
/* Report 07 04 FF: LEDs lit. */
KV_API bool Set_LED_black_out_off(void);
/* Report 07 60 c: calibration control (3 starts a run). */
KV_API bool Set_PAD_Calibration_Control(uint8_t control);
/* Report 07 61: out[0..6] = reply bytes 1..7. */
KV_API bool Get_PAD_Calibration_Data(uint8_t out[7]);
/* Report 07 62 v: lift-off distance. */
KV_API bool Set_LOD_Percent(uint8_t value);

/* Reads profile index 0..4 into a record in read form. Fields the transfer does
 * not fill are left as they were, so clear the record first. 0 for an index above
 * 4 (nothing sent) and when a burst is lost even when asked for twice. */
KV_API bool Read_profile(uint8_t index, DeviceProfile* profile);
/* Writes a record in write form to profile index 0..4, macros included. 0 for an
 * index above 4 (nothing sent). */
KV_API bool Write_profile(uint8_t index, const DeviceProfile* profile);

#ifdef __cplusplus
}
#endif

#endif
