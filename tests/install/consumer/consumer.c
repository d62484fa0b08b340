/* A program of someone else's, built against the installed device library: it opens the mouse
 * (the virtual one when KESTRO_V_EMULATOR names its state), reads the firmware version and the
 * first profile, and says what it found. */
#include <kestro_v_api.h>
#include <stdio.h>
#include <string.h>

_Static_assert(sizeof(DeviceProfile) == 12692, "the profile record keeps its size in C");

static DeviceProfile profile;

int main(void) {
    if (Open_QV_device() != 1) {
        fputs("consumer: no mouse answered\n", stderr);
        return 1;
    }
    uint16_t firmware = 0;
    memset(&profile, 0, sizeof profile);
    if (!Get_fw_info(&firmware) || !Read_profile(0, &profile)) {
        fputs("consumer: the mouse did not answer\n", stderr);
        return 1;
    }
    Close_QV_device();
    printf("sensor %d firmware %u\n", Get_Sensor_Type(), (unsigned)firmware);
    return 0;
}
