// Any bytes as a macro file: read them, then use the set the ways the program does (copy into
// a profile, build device blocks from it, write it back).
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "profiles/device_conversion.h"
#include "profiles/macro_file.h"
#include "profiles/profile_defaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kv_fuzz_Macros_" + std::to_string(getpid()));
    static auto store = kv::profiles::allocate_profile_store();
    static auto device = std::make_unique<DeviceProfile>();

    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    if (kv::profiles::read_macro_file(path, store->macro_set) !=
        kv::profiles::MacroFileRead::loaded)
        return 0;
    kv::profiles::ProfileRecord& r = store->profiles[0];
    for (int slot = 0; slot < 7; ++slot) {
        r.button_function[slot] = 15;
        r.button_param[slot] = size > 0 ? data[slot % size] : slot;
    }
    kv::profiles::fill_device_profile(*store, 0, kv::profiles::kSensorType2, *device);
    std::string error;
    kv::profiles::write_macro_file(path, store->macro_set, error);
    return 0;
}
