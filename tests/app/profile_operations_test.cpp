// Whole-profile operations in the main window: reading the five profiles from the virtual mouse
// (the shown one first, the others behind it), showing one, the in-use toggle, saving and
// resetting to the mouse and the profile file, the failures the user is told about, and the
// pointer settings that travel with a profile.
#include "app/profile_operations.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <utility>

#include "colours/profile_images.h"
#include "device_api/wire_format.h"
#include "emulator/mouse_state.h"
#include "profiles/device_conversion.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_defaults.h"
#include "profiles/profile_file.h"
#include "tests/app/app_fixture.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/container.h"

namespace {

using kv::app::ProfileOperations;
using kv::test::AppFixture;
namespace fs = std::filesystem;

std::string file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct Operations {
    explicit Operations(bool with_library) : f(with_library) {
        ops.set_page_refresh([this](int index) { refreshed.push_back(index); });
    }
    // Runs a save or reset and waits for its answer and the device work it left behind.
    bool outcome(void (ProfileOperations::*operation)(int, ProfileOperations::Done), int index) {
        std::optional<bool> result;
        (ops.*operation)(index, [&](bool done) { result = done; });
        (void)QTest::qWaitFor([&] { return result.has_value(); }, 10'000);
        EXPECT_TRUE(f.settle());
        return result.value_or(false);
    }
    AppFixture f;
    ProfileOperations ops{f.app, f.state, f.main()};
    std::vector<int> refreshed;
};

TEST(ProfileOperations, ClickingTheShownProfileTogglesItsInUseFlag) {
    Operations o(false);
    kv::profiles::reset_all_profiles(*o.f.app.store, 120);
    auto in_use = [&](int index) { return o.f.app.store->profiles[index].in_use; };

    struct Click {
        int option;  // profile index clicked
        uint8_t in_use_after;
        const char* number;  // remembered in config.ini
    };
    const Click clicks[] = {
        {2, 1, "number=02"},  // another profile: only shown
        {2, 0, "number=02"},  // the shown one: switched off
        {2, 1, "number=02"},  // and on again
        {4, 1, "number=04"},
    };
    for (const Click& c : clicks) {
        o.ops.click_profile_option(c.option);
        EXPECT_EQ(in_use(c.option), c.in_use_after);
        EXPECT_EQ(o.f.state.shown_profile, c.option);
        ASSERT_TRUE(o.f.settle());
        EXPECT_NE(o.f.settings_text().find(c.number), std::string::npos);
    }
    EXPECT_EQ(o.refreshed, std::vector<int>({2, 2, 2, 4}));
    auto* option = o.f.main().find<kv::ui::Option>("kprofile5option");
    ASSERT_NE(option, nullptr);
    EXPECT_TRUE(option->isSelected());
    EXPECT_FALSE(o.f.main().find<kv::ui::Option>("profile3option")->isSelected());

    o.ops.show_profile(5);  // ignored
    EXPECT_EQ(o.f.state.shown_profile, 4);
}

TEST(ProfileOperations, ReadsTheFiveProfilesFromTheMouse) {
    auto mouse = kv::emu::factory_state(0x1017);  // sensor type 2
    mouse.led_on = false;
    mouse.active_profile = 3;
    kv::test::attach_mice({mouse});
    Operations o(true);
    o.f.write_settings("[Configuration Option]\r\nnumber=07\r\n");
    kv::texts::language_index = 3;

    o.ops.read_all_profiles();
    ASSERT_TRUE(o.f.settle());

    EXPECT_TRUE(o.f.notices.shown.isEmpty()) << o.f.notices.shown.join('|').toStdString();
    EXPECT_EQ(o.f.state.sensor_type, 2);
    EXPECT_EQ(o.f.state.shown_profile, 0);          // "number" 07 is out of range: profile 1
    EXPECT_EQ(o.refreshed, std::vector<int>({0}));  // the others are read, not shown
    EXPECT_NE(o.f.settings_text().find("number=00"), std::string::npos);
    for (const char* tabs : {"TabSensorUI", "TabSensorPMUI"})
        EXPECT_EQ(o.f.main().find<kv::ui::TabLayout>(tabs)->currentIndex(), 1) << tabs;

    // The records hold what the mouse holds: written back, each profile is the mouse's own.
    DeviceProfile from_mouse{};
    for (int index = 0; index < 5; ++index) {
        EXPECT_EQ(o.f.app.store->profiles[index].in_use, 1);
        ASSERT_TRUE(o.f.app.device.read_profile(uint8_t(index), &from_mouse));
        DeviceProfile& kept = (*o.f.app.device_profiles)[index];
        EXPECT_EQ(std::memcmp(kept.dpi, from_mouse.dpi, sizeof kept.dpi), 0) << index;
        EXPECT_EQ(+o.f.app.store->profiles[index].dpi[0], +from_mouse.dpi[0]) << index;
    }
    const auto after = kv::test::attached_mice().at(0);
    EXPECT_TRUE(after.led_on);
    EXPECT_EQ(o.f.app.store->led_on, 1);
    EXPECT_TRUE(o.f.main().find<kv::ui::Option>("ledlightonoffoption")->isSelected());
    EXPECT_EQ(after.active_profile, 1);
    // The German positions are in place after the read.
    EXPECT_EQ(o.f.main().find("macro_record_btn")->fixedWidth(), 143);
}

// Showing a profile (a page switch does) gives the mouse the profile's light without holding
// the pages: a click that follows at once is heard.
TEST(ProfileOperations, ShowingAProfileSetsTheLightWithoutHoldingThePages) {
    kv::test::attach_mice({kv::emu::factory_state(0x1017)});
    Operations o(true);
    o.ops.read_all_profiles();
    ASSERT_TRUE(o.f.settle());
    ASSERT_TRUE(kv::test::attached_mice().at(0).led_on);

    o.f.app.store->led_on = 0;
    o.ops.show_profile(1);
    EXPECT_FALSE(o.f.app.device_access.busy());
    ASSERT_TRUE(o.f.settle());
    EXPECT_FALSE(kv::test::attached_mice().at(0).led_on);
}

// A profile the mouse does not send whole is listed as failed and starts from its sensor
// type's defaults, never from a half-read record that a save would write over the mouse's.
// The firmware version is read with the profiles, before the first one is shown.
TEST(ProfileOperations, ProfileLostOnTheWayStartsFromTheSensorsDefaults) {
    auto mouse = kv::emu::factory_state(0x1017);  // sensor type 2
    mouse.fw_major = 2;
    mouse.fw_minor = 7;
    mouse.faults.drop_bursts = 2;  // the shown profile 5 is read first: its settings burst lost
    mouse.profiles[3].settings[kv::device::wire::settings_byte::kResolution] = 2000 / 50;
    kv::test::attach_mice({mouse});
    Operations o(true);
    o.f.write_settings("[Configuration Option]\r\nnumber=04\r\n");
    std::vector<std::string> firmware_shown;
    o.ops.set_page_refresh([&](int) { firmware_shown.emplace_back(o.f.app.store->fw_version); });

    o.ops.read_all_profiles();
    ASSERT_TRUE(o.f.settle());

    EXPECT_EQ(o.f.notices.shown, QStringList({"\r\nFailed to load profile : \r\n\r\n   5 . \r\n"}));
    const kv::profiles::ProfileRecord& lost = o.f.app.store->profiles[4];
    EXPECT_EQ(+lost.in_use, 1);
    EXPECT_EQ(+lost.dpi[0], 450);  // profile 5's default for sensor type 2
    EXPECT_EQ(+lost.report_rate, 500);
    for (int button = 0; button < 7; ++button)
        EXPECT_EQ(+lost.button_function[button], +kv::profiles::DefaultFunctions[button]);
    EXPECT_EQ(+o.f.app.store->profiles[3].dpi[0], 2000);  // read from the mouse
    ASSERT_FALSE(firmware_shown.empty());
    for (const auto& shown : firmware_shown) EXPECT_EQ(shown, "V2.07");
}

TEST(ProfileOperations, WithoutMouseEveryProfileIsListedAsFailed) {
    kv::test::attach_mice({});
    Operations o(true);
    o.ops.read_all_profiles();
    ASSERT_TRUE(o.f.settle());
    ASSERT_EQ(o.f.notices.shown.size(), 1);
    EXPECT_EQ(o.f.notices.shown[0], "\r\nFailed to load profile : \r\n\r\n   5  4  3  2  1 . \r\n");
    EXPECT_EQ(o.refreshed, std::vector<int>({0}));            // only the profile finally shown
    EXPECT_EQ(+o.f.app.store->profiles[2].report_rate, 125);  // defaults stay
}

TEST(ProfileOperations, TheShownProfileFirstAClickedOneNextTheOthersBehind) {
    auto mouse = kv::emu::factory_state(0x1016);
    mouse.profiles[4].settings[6] = 0x5A;  // profile 5's LED red, to tell it was read
    kv::test::attach_mice({mouse});
    Operations o(true);
    o.f.write_settings("[Configuration Option]\r\nnumber=02\r\n");
    // Which profiles were still waiting to be read when each one reached the pages.
    std::vector<std::pair<int, std::set<int>>> shown;
    o.ops.set_page_refresh([&](int index) {
        std::set<int> unread;
        for (int i = 0; i < 5; ++i)
            if (o.ops.is_unread(i)) unread.insert(i);
        shown.emplace_back(index, unread);
    });

    o.ops.read_all_profiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown.empty(); }, 10'000));
    EXPECT_EQ(shown[0], std::make_pair(2, std::set<int>({0, 1, 3, 4})));
    EXPECT_EQ(o.f.state.shown_profile, 2);

    // A profile not asked for yet is read next, ahead of the others; the user waits for it.
    o.ops.click_profile_option(0);
    EXPECT_TRUE(o.f.app.device_access.busy());
    EXPECT_EQ(o.f.state.shown_profile, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 10'000));
    EXPECT_EQ(shown[1], std::make_pair(0, std::set<int>({1, 3})));  // 5 was under way already

    // A profile being read is shown right after its read.
    o.ops.click_profile_option(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.size() == 3; }, 10'000));
    EXPECT_EQ(shown[2], std::make_pair(3, std::set<int>({1})));

    ASSERT_TRUE(o.f.settle());
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_TRUE(o.f.notices.shown.isEmpty());
    EXPECT_EQ((*o.f.app.device_profiles)[4].rgb[0], 0x5A);
    EXPECT_EQ(o.f.app.store->profiles[1].in_use, 1);
}

// The user may edit the shown profile's macros while the others are still being read.
TEST(ProfileOperations, ProfilesReadBehindKeepTheShownProfilesMacros) {
    kv::test::attach_mice({kv::emu::factory_state(0x1016)});
    Operations o(true);
    o.ops.read_all_profiles();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !o.refreshed.empty(); }, 10'000));
    ASSERT_TRUE(o.ops.is_unread(4));
    kv::profiles::MacroSet& set = o.f.app.store->macro_set;
    set.macro_count = 1;
    std::strcpy(set.macros[0].macro_name, "Macro_1");

    ASSERT_TRUE(o.f.settle());
    EXPECT_FALSE(o.ops.is_unread(4));
    EXPECT_EQ(+set.macro_count, 1);  // a packed field: compared by value
    EXPECT_STREQ(set.macros[0].macro_name, "Macro_1");
}

TEST(ProfileOperations, SavingProfileThreeWritesTheMouseTheFileAndPointerSettings) {
    kv::test::attach_mice({kv::emu::factory_state(0x1016)});
    Operations o(true);
    kv::profiles::reset_all_profiles(*o.f.app.store, 120);
    o.f.state.sensor_type = 1;
    o.f.state.shown_profile = 2;
    kv::profiles::ProfileRecord& record = o.f.app.store->profiles[2];
    record.dpi[0] = record.dpi[1] = 1300;
    record.double_click_level = 5;
    record.wheel_speed_level = 0;
    record.pointer_speed_level = 10;
    record.mouse_acceleration = 0;

    ASSERT_TRUE(o.outcome(&ProfileOperations::save_profile, 2));

    EXPECT_TRUE(o.f.notices.shown.isEmpty());
    DeviceProfile from_mouse{};
    ASSERT_TRUE(o.f.app.device.read_profile(2, &from_mouse));
    EXPECT_EQ(+from_mouse.dpi[0], 1300);
    EXPECT_EQ(kv::test::attached_mice().at(0).active_profile, 3);

    const fs::path file = o.f.profile_folder() / "profile3.qvp";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(fs::file_size(file), 1'030'749u);
    EXPECT_STREQ(record.name, "profile3.qvp");
    EXPECT_EQ(file_bytes(file), std::string(reinterpret_cast<const char*>(&record), sizeof record));

    EXPECT_EQ(o.f.pointer.double_click, 550);
    EXPECT_EQ(o.f.pointer.wheel_lines, 1);
    EXPECT_EQ(o.f.pointer.speed, 20);
    EXPECT_EQ(o.f.pointer.acceleration, kv::platform::MouseAcceleration({0, 0, 0}));
    EXPECT_EQ(o.refreshed, std::vector<int>({2}));
}

TEST(ProfileOperations, ResetWritesTheSensorsDefaultsToTheMouse) {
    kv::test::attach_mice({kv::emu::factory_state(0x1016)});
    Operations o(true);
    kv::profiles::reset_all_profiles(*o.f.app.store, 120);
    o.f.state.sensor_type = 1;
    o.f.app.store->profiles[3].dpi[0] = 5000;

    ASSERT_TRUE(o.outcome(&ProfileOperations::reset_profile_to_default, 3));

    DeviceProfile from_mouse{};
    ASSERT_TRUE(o.f.app.device.read_profile(3, &from_mouse));
    EXPECT_EQ(+from_mouse.dpi[0], 1000);  // profile 4's default for sensor type 1
    EXPECT_EQ(from_mouse.rate_code, 1);   // 1000 Hz
    EXPECT_EQ(fs::file_size(o.f.profile_folder() / "profile4.qvp"), 1'030'749u);
    EXPECT_EQ(kv::test::attached_mice().at(0).active_profile, 4);
}

TEST(ProfileOperations, FailedWriteTellsTheUserAndWritesNoFile) {
    struct Case {
        bool reset;
        const char* message;
        int32_t dpi_after;  // the edit stays, or the defaults of a reset without sensor
    };
    const Case cases[] = {
        {false, "Failed to save the profile !", 4321},
        {true, "Failed to reset the default profile !", 810},
    };
    kv::test::attach_mice({});
    for (const Case& c : cases) {
        Operations o(true);
        // A reset recolours the profile's pictures in every skin, whether the mouse took it or not.
        for (const char* skin : kv::colours::kSkinFolders)
            kv::test::write_test_skin(o.f.app.folders.skins / skin);
        kv::profiles::reset_all_profiles(*o.f.app.store, 120);
        o.f.app.store->profiles[1].dpi[0] = 4321;
        o.f.app.store->profiles[1].wheel_speed_level = 9;

        EXPECT_FALSE(o.outcome(c.reset ? &ProfileOperations::reset_profile_to_default
                                       : &ProfileOperations::save_profile,
                               1));

        EXPECT_EQ(o.f.notices.shown, QStringList({c.message}));
        EXPECT_FALSE(fs::exists(o.f.profile_folder() / "profile2.qvp"));
        EXPECT_EQ(+o.f.app.store->profiles[1].dpi[0], c.dpi_after);
        EXPECT_EQ(o.f.pointer.wheel_lines, 3);  // the system keeps its settings
        EXPECT_EQ(o.f.app.store->profiles[1].name[0], 0);
    }
}

}  // namespace
