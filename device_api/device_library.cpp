/*
 * Loads the device library at run time and forwards calls to it through a table of function
 * pointers. bind() opens the file, then looks up the exports by name to fill the table; the other
 * methods check their slot and call through it. An empty slot yields 0 or false, so a call before
 * the first successful bind() simply fails. Only a failure to open makes bind() return false;
 * absent exports are just recorded.
 */
#include "device_api/device_library.h"

#ifdef _WIN32
#include <windows.h>

#include <system_error>
#else
#include <dlfcn.h>
#endif

namespace kv::device {

namespace {

// The system's loader: a library file, or the running program itself for a null file; null
// with the loader's words in `why`.
void* open_library(const std::filesystem::path* file, std::string& why) {
#ifdef _WIN32
    HMODULE module = file ? LoadLibraryW(file->c_str()) : GetModuleHandleW(nullptr);
    if (!module)
        why = (file ? file->string() : std::string("the program itself")) + ": " +
              std::system_category().message(static_cast<int>(GetLastError()));
    return reinterpret_cast<void*>(module);
#else
    // RTLD_NOW resolves the library's own undefined symbols here, so a missing dependency fails
    // the load and not some later call. RTLD_LOCAL keeps its symbols out of the lookups of
    // libraries loaded afterwards.
    void* handle = dlopen(file ? file->c_str() : nullptr, file ? RTLD_NOW | RTLD_LOCAL : RTLD_NOW);
    if (!handle) {
        // dlerror() clears its message once read, so it is called a single time and kept; the file
        // name stands in when it returns null.
        const char* error = dlerror();
        why = error ? error : (file ? file->c_str() : "the program itself");
    }
    return handle;
#endif
}

void* find_export(void* handle, const char* name) {
#ifdef _WIN32
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
#else
    return dlsym(handle, name);
#endif
}

// Fn is deduced from the slot, so the table's declared type decides the cast. The loader matches
// names alone, so a signature edited in the table must still agree with the export.
template <typename Fn>
void look_up(void* handle, const char* name, Fn& slot, std::vector<std::string>& missing) {
    slot = reinterpret_cast<Fn>(find_export(handle, name));
    // An absent Get_fw_info adds "Load Get_fw_info Fail !\n", newline included, and the lookups go
    // on.
    if (!slot) missing.push_back(std::string("Load ") + name + " Fail !\n");
}

}  // namespace

bool DeviceLibrary::bind(const std::filesystem::path& program_dir, const char* file_name) {
    load_error_.clear();
    // Failed attempts append their text, so two failures read as "first; second".
    auto try_open = [this](const std::filesystem::path* file) {
        std::string why;
        handle_ = open_library(file, why);
        if (handle_) return;
        if (!load_error_.empty()) load_error_ += "; ";
        load_error_ += why;
    };
    if (file_name) {
        const std::filesystem::path beside = program_dir / file_name;
        try_open(&beside);
        // Then through the normal library search.
        const std::filesystem::path bare = file_name;
        // A name without a directory makes the system loader search its own paths; the copy beside
        // the program wins because it was tried first.
        if (!handle_) try_open(&bare);
    } else {
        try_open(nullptr);
    }
    if (!handle_) return false;
    // Drops the text of a failed first attempt when the second one succeeded.
    load_error_.clear();

    missing_.clear();
    // Looked up in this order, so the messages come in this order.
    look_up(handle_, "Open_QV_device", table_.open, missing_);
    look_up(handle_, "Close_QV_device", table_.close, missing_);
    look_up(handle_, "Get_fw_info", table_.get_fw_info, missing_);
    look_up(handle_, "Get_fw_version", table_.get_fw_version, missing_);
    look_up(handle_, "Get_current_profile_id", table_.get_current_profile_id, missing_);
    look_up(handle_, "Set_current_profile_id", table_.set_current_profile_id, missing_);
    look_up(handle_, "Read_profile", table_.read_profile, missing_);
    look_up(handle_, "Write_profile", table_.write_profile, missing_);
    look_up(handle_, "Set_LED_black_out", table_.set_led_black_out, missing_);
    look_up(handle_, "Set_LED_black_out_off", table_.set_led_black_out_off, missing_);
    look_up(handle_, "Set_PAD_Calibration_Control", table_.set_pad_calibration_control, missing_);
    look_up(handle_, "Set_LOD_Percent", table_.set_lod_percent, missing_);
    look_up(handle_, "Get_PAD_Calibration_Data", table_.get_pad_calibration_data, missing_);
    look_up(handle_, "Get_Sensor_Type", table_.sensor_type, missing_);
    return true;
}

int DeviceLibrary::open() {
    return table_.open ? table_.open() : 0;
}
int DeviceLibrary::close() {
    return table_.close ? table_.close() : 0;
}
int DeviceLibrary::sensor_type() {
    return table_.sensor_type ? table_.sensor_type() : 0;
}

// The && stops at an empty slot, so the caller's variable stays untouched; the bool wrappers below
// work the same way.
bool DeviceLibrary::get_fw_info(uint16_t* v) {
    return table_.get_fw_info && table_.get_fw_info(v);
}
bool DeviceLibrary::get_fw_version(int32_t* v) {
    return table_.get_fw_version && table_.get_fw_version(v);
}
bool DeviceLibrary::get_current_profile_id(uint8_t* i) {
    return table_.get_current_profile_id && table_.get_current_profile_id(i);
}
bool DeviceLibrary::set_current_profile_id(uint8_t i) {
    return table_.set_current_profile_id && table_.set_current_profile_id(i);
}
bool DeviceLibrary::read_profile(uint8_t i, DeviceProfile* p) {
    return table_.read_profile && table_.read_profile(i, p);
}
bool DeviceLibrary::write_profile(uint8_t i, const DeviceProfile* p) {
    return table_.write_profile && table_.write_profile(i, p);
}
bool DeviceLibrary::set_led_black_out() {
    return table_.set_led_black_out && table_.set_led_black_out();
}
bool DeviceLibrary::set_led_black_out_off() {
    return table_.set_led_black_out_off && table_.set_led_black_out_off();
}
bool DeviceLibrary::set_pad_calibration_control(uint8_t c) {
    return table_.set_pad_calibration_control && table_.set_pad_calibration_control(c);
}
bool DeviceLibrary::set_lod_percent(uint8_t v) {
    return table_.set_lod_percent && table_.set_lod_percent(v);
}
bool DeviceLibrary::get_pad_calibration_data(uint8_t out[7]) {
    return table_.get_pad_calibration_data && table_.get_pad_calibration_data(out);
}

int DeviceLibrary::reconnect_device() {
    // The result is dropped, since open() alone tells whether the mouse is there.
    close();
    return open();
}

}  // namespace kv::device
