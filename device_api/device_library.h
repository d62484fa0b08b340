// The program's side of the device library: loads it by name at run time and
// keeps its fourteen exports in one table. An export the library lacks stays
// empty and behaves as a call that fails, writing no output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "device_api/device_profile.h"
#include "device_api/kestro_v_api.h"

namespace kv::device {

#ifdef _WIN32
inline constexpr const char* kLibraryFileName = "kestro_v_api.dll";
#else
inline constexpr const char* kLibraryFileName = "libkestro_v_api.so";
#endif
inline constexpr const char* kLoadFailedText = "load QV api failed !\n";

class DeviceLibrary {
  public:
    // Loads file_name from program_dir first, then through the normal library
    // search. False when it cannot be loaded at all. Each export it lacks adds
    // "Load <name> Fail !\n" to missing_messages(), in the table's order. A null
    // file_name binds the exports the running program carries itself (tests, benchmarks).
    bool bind(const std::filesystem::path& program_dir, const char* file_name = kLibraryFileName);
    const std::vector<std::string>& missing_messages() const { return missing_; }
    bool loaded() const { return handle_ != nullptr; }
    // Why the last bind() could not load the library: the loader's words for each place
    // tried, in order; empty after a successful bind.
    const std::string& load_error() const { return load_error_; }

    int open();
    int close();
    bool get_fw_info(uint16_t* version);
    bool get_fw_version(int32_t* version);
    bool get_current_profile_id(uint8_t* index);
    bool set_current_profile_id(uint8_t index);
    bool read_profile(uint8_t index, DeviceProfile* profile);
    bool write_profile(uint8_t index, const DeviceProfile* profile);
    bool set_led_black_out();
    bool set_led_black_out_off();
    bool set_pad_calibration_control(uint8_t control);
    bool set_lod_percent(uint8_t value);
    bool get_pad_calibration_data(uint8_t out[7]);
    int sensor_type();

    // Close, then open again: non-zero when the mouse is there.
    int reconnect_device();

  private:
    struct Table {
        int (*open)() = nullptr;
        int (*close)() = nullptr;
        bool (*get_fw_info)(uint16_t*) = nullptr;
        bool (*get_fw_version)(int32_t*) = nullptr;
        bool (*get_current_profile_id)(uint8_t*) = nullptr;
        bool (*set_current_profile_id)(uint8_t) = nullptr;
        bool (*read_profile)(uint8_t, DeviceProfile*) = nullptr;
        bool (*write_profile)(uint8_t, const DeviceProfile*) = nullptr;
        bool (*set_led_black_out)() = nullptr;
        bool (*set_led_black_out_off)() = nullptr;
        bool (*set_pad_calibration_control)(uint8_t) = nullptr;
        bool (*set_lod_percent)(uint8_t) = nullptr;
        bool (*get_pad_calibration_data)(uint8_t*) = nullptr;
        int (*sensor_type)() = nullptr;
    };

    void* handle_ = nullptr;  // never unloaded
    Table table_;
    std::vector<std::string> missing_;
    std::string load_error_;
};

}  // namespace kv::device
