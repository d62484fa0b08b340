/* A program of someone else's that calls every export of the installed device library through
 * a pointer of its prototype's type, on a fresh mouse (the virtual one when KESTRO_V_EMULATOR
 * names its state), and prints what each answered. It is C99, C11 and C++ alike: the header
 * serves callers in each. */
#include <kestro_v_api.h>
#include <stdio.h>
#include <string.h>

/* One pointer a command of the list. Set from the exports by name: the build fails on a row
 * that is not plain C, or whose export is declared with another type, and the link on an
 * export the library lacks. */
struct Exports {
#define KV_EXPORT_POINTER(result, name, method, parameters, arguments, builds) \
    result(*method) parameters;
    KV_DEVICE_COMMANDS(KV_EXPORT_POINTER)
#undef KV_EXPORT_POINTER
};

static const struct Exports exports = {
#define KV_EXPORT_ADDRESS(result, name, method, parameters, arguments, builds) name,
    KV_DEVICE_COMMANDS(KV_EXPORT_ADDRESS)
#undef KV_EXPORT_ADDRESS
};

/* 12 KiB: not on the stack. */
static DeviceProfile profile;
static DeviceProfile written;

static int failures = 0;

static void said(const char* name, int answer) {
    printf("%s %d\n", name, answer);
    if (!answer) ++failures;
}

int main(void) {
    uint16_t firmware = 0;
    int32_t firmware32 = 0;
    uint8_t index = 0xFF;
    uint8_t pad[7];

    said("Open_QV_device", exports.open());
    said("Get_fw_info", exports.get_fw_info(&firmware));
    said("Get_fw_version", exports.get_fw_version(&firmware32));
    printf("firmware %u %ld\n", (unsigned)firmware, (long)firmware32);

    said("Set_current_profile_id", exports.set_current_profile_id(2));
    said("Get_current_profile_id", exports.get_current_profile_id(&index));
    printf("profile index %u\n", (unsigned)index);

    /* Profile 1 as read, with another first DPI level, written as profile 3 and read from there. */
    memset(&profile, 0, sizeof profile);
    said("Read_profile", exports.read_profile(0, &profile));
    printf("first DPI level %u x %u\n", (unsigned)profile.dpi[0], (unsigned)profile.dpi[1]);
    profile.dpi[0] = 1200;
    profile.dpi[1] = 1100;
    said("Write_profile", exports.write_profile(2, &profile));
    memset(&written, 0, sizeof written);
    said("Read_profile", exports.read_profile(2, &written));
    printf("written %u x %u\n", (unsigned)written.dpi[0], (unsigned)written.dpi[1]);

    said("Set_LED_black_out", exports.set_led_black_out());
    said("Set_LED_black_out_off", exports.set_led_black_out_off());
    said("Set_LOD_Percent", exports.set_lod_percent(2));
    said("Set_PAD_Calibration_Control", exports.set_pad_calibration_control(3));
    memset(pad, 0xEE, sizeof pad);
    said("Get_PAD_Calibration_Data", exports.get_pad_calibration_data(pad));

    said("Close_QV_device", exports.close());
    printf("sensor %d\n", exports.sensor_type());
    return failures == 0 ? 0 : 1;
}
