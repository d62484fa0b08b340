/* A Windows caller of the device library, in C: loads kestro_v_api.dll by name, looks its
 * exports up by name, and prints the active profile and its four DPI levels. */
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <windows.h>

#include "device_api/device_profile.h"

typedef bool (*GetCurrentProfileId)(uint8_t* index);
typedef bool (*ReadProfile)(uint8_t index, DeviceProfile* profile);
typedef int (*CloseDevice)(void);

/* 12 KiB: not on the stack. */
static DeviceProfile profile;

int main(void) {
    HMODULE library = LoadLibraryW(L"kestro_v_api.dll");
    if (!library) {
        fprintf(stderr, "kestro_v_api.dll cannot be loaded (error %lu)\n", GetLastError());
        return 3;
    }
    /* Through void*: a pointer to any function, as GetProcAddress returns, converts to another. */
    GetCurrentProfileId get_current_profile_id =
        (GetCurrentProfileId)(void*)GetProcAddress(library, "Get_current_profile_id");
    ReadProfile read_profile = (ReadProfile)(void*)GetProcAddress(library, "Read_profile");
    CloseDevice close_device = (CloseDevice)(void*)GetProcAddress(library, "Close_QV_device");
    if (!get_current_profile_id || !read_profile || !close_device) {
        fprintf(stderr, "kestro_v_api.dll lacks an export\n");
        return 3;
    }

    uint8_t index = 0;
    memset(&profile, 0, sizeof profile);
    if (!get_current_profile_id(&index) || !read_profile(index, &profile)) {
        fprintf(stderr, "no Kestro V mouse answered\n");
        close_device();
        return 1;
    }
    printf("Active profile %d\n", index + 1);
    for (int level = 0; level < 4; ++level)
        printf("DPI level %d: %u x %u\n", level + 1, (unsigned)profile.dpi[2 * level],
               (unsigned)profile.dpi[2 * level + 1]);
    close_device();
    return 0;
}
