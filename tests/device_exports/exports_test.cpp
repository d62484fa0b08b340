// The C exports over the in-process virtual mouse.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <type_traits>

#include "device_api/device_commands.h"
#include "device_api/kestro_v_api.h"
#include "device_exports/exports_backend.h"
#include "emulator/virtual_bus.h"

namespace {

// The exports take no handle, so the backend they talk to is state shared by the whole process.
// SetUp points them at this fixture's own bus and pause, and TearDown takes both pointers back
// before those members are destroyed. Each test gets a new fixture and so starts with an empty
// bus.
class Exports : public ::testing::Test {
  protected:
    void SetUp() override { kv::device::use_backend(&bus, &pause); }
    void TearDown() override { kv::device::use_backend(nullptr, nullptr); }
    kv::emu::VirtualBus bus;
    kv::device::CountingPause pause;
};

// Room for any command's output, set to one byte throughout before each call.
struct Primed {
    static constexpr uint8_t kByte = 0x5A;
    void prime() { std::memset(bytes, kByte, sizeof bytes); }
    bool untouched() const {
        for (const uint8_t b : bytes)
            if (b != kByte) return false;
        return true;
    }
    alignas(DeviceProfile) uint8_t bytes[sizeof(DeviceProfile)];
};

// Calls `command` with every pointer parameter pointing at `out` and every value 0.
template <typename Parameter>
Parameter primed_argument(Primed& out) {
    if constexpr (std::is_pointer_v<Parameter>)
        return reinterpret_cast<Parameter>(out.bytes);
    else
        return Parameter{};
}
template <typename Result, typename... Parameters>
Result call_primed(Result (*command)(Parameters...), Primed& out) {
    return command(primed_argument<Parameters>(out)...);
}

}  // namespace

// Every command of the list, its outputs primed: each fails without a mouse (but the close,
// which always answers 1) and writes nothing.
TEST_F(Exports, NoMouseEveryExportFailsAndWritesNothing) {
    static Primed out;
#define KV_CALL_PRIMED(result, name, method, parameters, arguments, builds)                 \
    {                                                                                       \
        SCOPED_TRACE(#name);                                                                \
        out.prime();                                                                        \
        EXPECT_EQ(int(call_primed(&::name, out)), std::string(#name) == "Close_QV_device"); \
        EXPECT_TRUE(out.untouched());                                                       \
    }
    KV_DEVICE_COMMANDS(KV_CALL_PRIMED)
#undef KV_CALL_PRIMED
    EXPECT_EQ(Close_QV_device(), 1);
    EXPECT_EQ(Close_QV_device(), 1);  // harmless when already closed
}

TEST_F(Exports, OpenOnDemandAndProbeLeavesClosed) {
    bus.add_mouse(0x1017);
    EXPECT_EQ(Get_Sensor_Type(), 2);
    const int opens = bus.opens;
    uint8_t index = 0xFF;
    EXPECT_TRUE(Get_current_profile_id(&index));  // reopens by itself
    EXPECT_EQ(index, 0);
    // The count was taken after the probe had closed the mouse; the one read that follows costs
    // two opens on the bus.
    EXPECT_EQ(bus.opens, opens + 2);
    EXPECT_TRUE(Set_current_profile_id(4));
    // The export counts profiles from 0 and the mouse's state from 1, so 4 is stored as 5.
    EXPECT_EQ(bus.mouse(0).state.active_profile, 5);
    EXPECT_FALSE(Get_fw_info(nullptr));  // a null output is a failure, not a crash
}
