// The C exports: a thin layer over one process-wide DeviceSession. Nothing
// may escape across the C boundary, so every call catches and fails instead.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "device_api/device_session.h"
#include "device_api/kestro_v_api.h"
#include "device_exports/exports_backend.h"
#include "emulator/virtual_bus.h"

namespace kv::device {

namespace {

#ifdef KV_DEVICE_API_V1
constexpr const Generation& kGeneration = kV1Generation;
#else
constexpr const Generation& kGeneration = kCurrentGeneration;
#endif

// The virtual mouse is for the demo and tests: what its state file is wrong about goes to
// standard error, since the mouse not answering would not say why.
void report_state_file(const std::string& message) {
    std::fprintf(stderr, "virtual mouse: %s\n", message.c_str());
}

std::unique_ptr<hid::Transport> default_transport() {
    const char* state_file = std::getenv("KESTRO_V_EMULATOR");
    if (state_file && *state_file)
        return std::make_unique<emu::VirtualBus>(state_file, report_state_file);
    return hid::system_transport(kVendorId);
}

struct Backend {
    std::unique_ptr<hid::Transport> transport;
    RealPause real_pause;
    CountingPause no_pause;
    std::unique_ptr<DeviceSession> session;
};

// The pauses are the real mouse's; the virtual one answers at once, and a test that runs the
// tool a hundred times asks it not to wait (KESTRO_V_EMULATOR_PAUSES=off).
Pause& default_pause(Backend& b) {
    const char* state_file = std::getenv("KESTRO_V_EMULATOR");
    const char* pauses = std::getenv("KESTRO_V_EMULATOR_PAUSES");
    const bool virtual_mouse = state_file && *state_file;
    if (virtual_mouse && pauses && std::string_view(pauses) == "off") return b.no_pause;
    return b.real_pause;
}

Backend& backend() {
    static Backend b;
    return b;
}

DeviceSession& session() {
    Backend& b = backend();
    if (!b.session) {
        b.transport = default_transport();
        b.session = std::make_unique<DeviceSession>(*b.transport, default_pause(b), kGeneration);
    }
    return *b.session;
}

template <typename F>
auto guarded(F&& f) -> decltype(f(session())) {
    try {
        return f(session());
    } catch (...) {
        return {};
    }
}

}  // namespace

void use_backend(hid::Transport* transport, Pause* pause) {
    Backend& b = backend();
    b.session.reset();
    b.transport.reset();
    if (transport && pause)
        b.session = std::make_unique<DeviceSession>(*transport, *pause, kGeneration);
}

}  // namespace kv::device

using kv::device::DeviceSession;
using kv::device::guarded;

extern "C" {

KV_API int Open_QV_device(void) {
    return guarded([](DeviceSession& s) { return s.open(); });
}
KV_API int Close_QV_device(void) {
    return guarded([](DeviceSession& s) { return s.close(); });
}
#ifndef KV_DEVICE_API_V1
KV_API int Get_Sensor_Type(void) {
    return guarded([](DeviceSession& s) { return s.sensor_type(); });
}
#endif
KV_API bool Get_fw_info(uint16_t* v) {
    return v && guarded([v](DeviceSession& s) { return s.get_fw_info(v); });
}
KV_API bool Get_fw_version(int32_t* v) {
    return v && guarded([v](DeviceSession& s) { return s.get_fw_version(v); });
}
KV_API bool Get_current_profile_id(uint8_t* i) {
    return i && guarded([i](DeviceSession& s) { return s.get_current_profile_id(i); });
}
KV_API bool Set_current_profile_id(uint8_t i) {
    return guarded([i](DeviceSession& s) { return s.set_current_profile_id(i); });
}
KV_API bool Set_LED_black_out(void) {
    return guarded([](DeviceSession& s) { return s.set_led_black_out(); });
}
KV_API bool Set_LED_black_out_off(void) {
    return guarded([](DeviceSession& s) { return s.set_led_black_out_off(); });
}
KV_API bool Set_PAD_Calibration_Control(uint8_t c) {
    return guarded([c](DeviceSession& s) { return s.set_pad_calibration_control(c); });
}
KV_API bool Get_PAD_Calibration_Data(uint8_t out[7]) {
    return out && guarded([out](DeviceSession& s) { return s.get_pad_calibration_data(out); });
}
KV_API bool Set_LOD_Percent(uint8_t v) {
    return guarded([v](DeviceSession& s) { return s.set_lod_percent(v); });
}
KV_API bool Read_profile(uint8_t i, DeviceProfile* p) {
    return p && guarded([i, p](DeviceSession& s) { return s.read_profile(i, p); });
}
KV_API bool Write_profile(uint8_t i, const DeviceProfile* p) {
    return p && guarded([i, p](DeviceSession& s) { return s.write_profile(i, p); });
}

}  // extern "C"
