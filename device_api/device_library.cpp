#include "device_api/device_library.h"

#include <dlfcn.h>

namespace kv::device {

namespace {

template <typename Fn>
void look_up(void* handle, const char* name, Fn& slot, std::vector<std::string>& missing) {
    slot = reinterpret_cast<Fn>(dlsym(handle, name));
    if (!slot) missing.push_back(std::string("Load ") + name + " Fail !\n");
}

}  // namespace

bool DeviceLibrary::bind(const std::filesystem::path& program_dir, const char* file_name) {
    load_error_.clear();
    auto try_open = [this](const char* file, int flags) {
        handle_ = dlopen(file, flags);
        if (handle_) return;
        const char* why = dlerror();
        if (!load_error_.empty()) load_error_ += "; ";
        load_error_ += why ? why : (file ? file : "the program itself");
    };
    if (file_name) {
        const std::filesystem::path beside = program_dir / file_name;
        try_open(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) try_open(file_name, RTLD_NOW | RTLD_LOCAL);
    } else {
        try_open(nullptr, RTLD_NOW);
    }
    if (!handle_) return false;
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
    close();
    return open();
}

}  // namespace kv::device
