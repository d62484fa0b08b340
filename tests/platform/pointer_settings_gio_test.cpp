// Runs the desktop backend against a real GSettings store chosen by argv[1]: "keyfile" (a
// key-file store in a scratch folder, written through) or "memory" (which never reaches a
// desktop, so the backend must refuse to write).
#include "platform/pointer_settings_gio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

// main sets this before the tests run. The two tests that touch a store compare it with the kind
// they need and skip themselves otherwise.
std::string g_store;

bool schema_installed() {
    return fs::exists("/usr/share/glib-2.0/schemas/org.gnome.desktop.peripherals.gschema.xml");
}

// The middle of the Windows range, 10, is the desktop's 0, and a step is a tenth: 20 gives 1.0 and
// 1 gives -0.9. Values beyond the range are held at its end, so 40 also gives 1.0.
TEST(GioPointerSettings, SpeedMapsWindowsRangeOntoDesktopRange) {
    EXPECT_DOUBLE_EQ(desktop_speed_from_windows(10), 0.0);
    EXPECT_DOUBLE_EQ(desktop_speed_from_windows(20), 1.0);
    EXPECT_DOUBLE_EQ(desktop_speed_from_windows(1), -0.9);
    EXPECT_DOUBLE_EQ(desktop_speed_from_windows(40), 1.0);
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(windows_speed_from_desktop(desktop_speed_from_windows(s)), s);
    // By the same steps -1.0 would be 0, which is below the Windows range, so it is raised to 1.
    EXPECT_EQ(windows_speed_from_desktop(-1.0), 1);
}

TEST(GioPointerSettings, KeyFileStoreTakesWhatTheDesktopHasAndNamesTheRest) {
    if (g_store != "keyfile") GTEST_SKIP() << "key-file run only";
    if (!schema_installed()) GTEST_SKIP() << "no desktop mouse schema on this system";
    auto settings = make_gio_pointer_settings();
    ASSERT_TRUE(settings->set_double_click_time_ms(550));
    ASSERT_TRUE(settings->set_mouse_speed(20));
    // The thresholds 6 and 10 have no place in the desktop's store. The call still succeeds, and
    // the read below gives zeros for them with the on/off value kept.
    ASSERT_TRUE(settings->set_mouse_acceleration({6, 10, 1}));
    EXPECT_EQ(settings->double_click_time_ms(), 550);
    EXPECT_EQ(settings->mouse_speed(), 20);
    EXPECT_EQ(settings->mouse_acceleration(), (MouseAcceleration{0, 0, 1}));
    ASSERT_TRUE(settings->set_mouse_acceleration({0, 0, 0}));
    EXPECT_EQ(settings->mouse_acceleration(), (MouseAcceleration{0, 0, 0}));

    EXPECT_FALSE(settings->set_wheel_scroll_lines(3));
    EXPECT_EQ(settings->wheel_scroll_lines(), std::nullopt);
    const auto limits = settings->limits();
    // What the desktop cannot hold is listed in a fixed order that the next two checks rely on:
    // wheel lines first, then thresholds.
    ASSERT_EQ(limits.size(), 2u);
    EXPECT_NE(limits[0].find("wheel scroll lines"), std::string::npos);
    EXPECT_NE(limits[1].find("thresholds"), std::string::npos);

    // A fresh backend reads back from the store, not from its own memory.
    EXPECT_EQ(make_gio_pointer_settings()->double_click_time_ms(), 550);
}

TEST(GioPointerSettings, MemoryStoreIsRefusedNotFaked) {
    if (g_store != "memory") GTEST_SKIP() << "memory run only";
    auto settings = make_gio_pointer_settings();
    EXPECT_FALSE(settings->set_double_click_time_ms(550));
    EXPECT_FALSE(settings->set_mouse_speed(10));
    EXPECT_FALSE(settings->set_mouse_acceleration({}));
    EXPECT_EQ(settings->double_click_time_ms(), std::nullopt);
    ASSERT_EQ(settings->limits().size(), 1u);
    EXPECT_NE(settings->limits()[0].find("cannot be applied"), std::string::npos);
}

}  // namespace
}  // namespace kv::platform

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv, so argv[1] is the store's name.
    // Without an argument the memory run is chosen.
    kv::platform::g_store = argc > 1 ? argv[1] : "memory";
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("kv_gsettings_" + kv::platform::g_store);
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // Both variables have to be set before the first use of GSettings, because GLib settles its
    // default store and its configuration folder once per process. That is also why the two stores
    // need two runs of this program.
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("GSETTINGS_BACKEND", kv::platform::g_store.c_str(), 1);
    const int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home);
    return result;
}
