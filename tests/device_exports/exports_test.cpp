// The C exports over the in-process virtual mouse.
#include <gtest/gtest.h>

#include <cstring>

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

}  // namespace

TEST_F(Exports, NoMouseEveryExportFailsAndWritesNothing) {
    EXPECT_EQ(Open_QV_device(), 0);
    EXPECT_EQ(Get_Sensor_Type(), 0);
    // The outputs start with recognisable non-zero values, so a failed call that cleared or half
    // filled one would show in the checks below.
    uint16_t fw = 0x1234;
    int32_t fw32 = 99;
    uint8_t index = 0x42, cal[7] = {9, 9, 9, 9, 9, 9, 9};
    EXPECT_FALSE(Get_fw_info(&fw));
    EXPECT_FALSE(Get_fw_version(&fw32));
    EXPECT_FALSE(Get_current_profile_id(&index));
    EXPECT_FALSE(Get_PAD_Calibration_Data(cal));
    EXPECT_FALSE(Set_current_profile_id(0));
    EXPECT_FALSE(Set_LED_black_out());
    EXPECT_FALSE(Set_LED_black_out_off());
    EXPECT_FALSE(Set_PAD_Calibration_Control(3));
    EXPECT_FALSE(Set_LOD_Percent(0));
    static DeviceProfile p;
    std::memset(&p, 0x5A, sizeof p);
    EXPECT_FALSE(Read_profile(0, &p));
    EXPECT_FALSE(Write_profile(0, &p));
    EXPECT_EQ(fw, 0x1234);
    EXPECT_EQ(fw32, 99);
    EXPECT_EQ(index, 0x42);
    EXPECT_EQ(cal[0], 9);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&p)[100], 0x5A);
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
