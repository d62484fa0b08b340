// The virtual mouse's own contract: state files and image checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "device_api/wire_format.h"
#include "emulator/state_file.h"
#include "emulator/virtual_bus.h"

namespace fs = std::filesystem;
namespace wire = kv::device::wire;

namespace {

fs::path temp_file(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("kv_emu_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

void send(kv::emu::VirtualMouse& mouse, const wire::Image& img) {
    for (int k = 0; k < wire::kOutputReportsPerImage; ++k)
        ASSERT_TRUE(mouse.output_report(wire::image_report(img, k)));
}

}  // namespace

TEST(StateFile, RoundTripKeepsEverything) {
    auto a = kv::emu::factory_state(0x1017);
    a.faults.drop_bursts = 2;
    a.faults.report_gap_ms = 7;
    a.faults.unplug_after_reports = 30;
    a.profiles[4].macros[6][771] = 0xAB;
    a.led_on = false;
    auto b = kv::emu::factory_state(0x1012);
    b.config_only = true;
    const auto back = kv::emu::parse_state(kv::emu::format_state({a, b}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a);
    EXPECT_EQ(back[1], b);
}

TEST(StateFile, BadInputIsAClearError) {
    const char* bad[] = {
        "",
        "something else\n",
        "kestro-v-virtual-mouse 1\nled 1\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nactive_profile 9\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nsettings 1 00ff\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nkeys 6 00\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nfault sideways 1\n",
    };
    for (const char* text : bad)
        EXPECT_THROW(kv::emu::parse_state(text), std::runtime_error) << text;
}

TEST(StateFile, BusPersistsAndPicksUpOutsideChanges) {
    const fs::path file = temp_file("bus.state");
    {
        kv::emu::VirtualBus bus(file);  // no file yet: one factory mouse
        ASSERT_EQ(bus.mouse_count(), 1u);
        auto conn = bus.open(bus.enumerate().at(1).path);
        ASSERT_TRUE(conn->send_feature(wire::feature_report(0x7C, {4})));
    }
    kv::emu::VirtualBus bus(file);
    EXPECT_EQ(bus.mouse(0).state.active_profile, 4);

    auto states = kv::emu::load_state_file(file);
    states.push_back(kv::emu::factory_state(0x1017));
    kv::emu::save_state_file(file, states);
    EXPECT_EQ(bus.enumerate().size(), 6u);  // the second mouse appeared
}

TEST(Images, BadChecksumIsRejectedGoodOneApplied) {
    kv::emu::VirtualBus bus;
    auto& mouse = bus.add_mouse(0x1016);
    std::array<uint8_t, 91> settings{};
    settings[6] = 0x77;
    std::array<uint8_t, 222> surface{};
    std::array<uint8_t, 56> keys{};
    wire::Image img = wire::settings_image(2, settings, surface, keys);
    img[1] ^= 1;
    send(mouse, img);
    EXPECT_EQ(mouse.images_rejected, 1);
    EXPECT_NE(mouse.state.profiles[2].settings[6], 0x77);
    img[1] ^= 1;
    send(mouse, img);
    EXPECT_EQ(mouse.images_accepted, 1);
    EXPECT_EQ(mouse.state.profiles[2].settings[6], 0x77);
    EXPECT_EQ(mouse.state.profiles[2].surface[224], 0xFF);  // past the 222 bytes an image carries
}
