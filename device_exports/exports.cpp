// The C exports: the list's commands over one process-wide DeviceSession.
#include <memory>
#include <string_view>

#include "device_api/device_commands.h"
#include "device_api/kestro_v_api.h"
#include "device_api/session_commands.h"
#include "device_exports/exports_backend.h"
#include "emulator/virtual_bus.h"
#include "emulator/virtual_mouse_commands.h"

namespace kv::device {

namespace {

#ifdef KV_DEVICE_API_V1
// The generation is fixed at compile time, so every session this library builds, by default or
// through use_backend, talks to the same product generation.
constexpr const Generation& kGeneration = kV1Generation;
#else
constexpr const Generation& kGeneration = kCurrentGeneration;
#endif

// A C caller can only name the virtual mouse from outside the process.
std::unique_ptr<Transport> default_transport() {
    if (const auto state_file = emu::virtual_mouse_named_outside())
        return std::make_unique<emu::VirtualBus>(*state_file, emu::report_state_file_problem);
    return system_transport(kVendorId);
}

struct Backend {
    std::unique_ptr<Transport> transport;
    RealPause real_pause;
    std::unique_ptr<DeviceSession> session;
};

// The real mouse's pauses; a virtual mouse's are its own to choose.
Pause& default_pause(Backend& b) {
    if (emu::virtual_mouse_named_outside()) return emu::virtual_mouse_pause();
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

}  // namespace

void use_backend(Transport* transport, Pause* pause) {
    Backend& b = backend();
    b.session.reset();
    b.transport.reset();
    if (transport && pause)
        b.session = std::make_unique<DeviceSession>(*transport, *pause, kGeneration);
}

}  // namespace kv::device

// Each command of the list the build exports, passed on to the session.
#define KV_EXPORT(result, name, method, parameters, arguments, builds) \
    KV_EXPORT_IN_##builds(result, name, method, parameters, arguments)
#define KV_EXPORT_IN_both(result, name, method, parameters, arguments)                         \
    KV_API result name parameters {                                                            \
        return kv::device::call_session(                                                       \
            kv::device::session, &kv::device::DeviceSession::method KV_AFTER_FIRST arguments); \
    }
#ifdef KV_DEVICE_API_V1
#define KV_EXPORT_IN_current(result, name, method, parameters, arguments)
#else
#define KV_EXPORT_IN_current KV_EXPORT_IN_both
#endif

extern "C" {
KV_DEVICE_COMMANDS(KV_EXPORT)
}
