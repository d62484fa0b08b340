/*
 * Checks that a saved profile is the packed record byte for byte, that a failed save leaves the
 * record's name alone, that names are cut out of paths, and that the settings file keeps its
 * numbers. The tests that touch the disk share a fixture that builds a folder before the test and
 * removes it afterwards. Expected offsets and sizes are written out as numbers, so a change in the
 * record's layout fails here.
 */
#include "profiles/profile_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "profiles/profile_defaults.h"
#include "profiles/profile_file.h"
#include "profiles/settings_file.h"

namespace kv::profiles {
namespace {

namespace fs = std::filesystem;

class ProgramFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so differently named tests of this
        // fixture do not meet in one folder. Clearing it first drops what an interrupted run left
        // behind.
        dir_ = fs::temp_directory_path() /
               ("kv_program_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "profile");
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<uint8_t> bytes_of(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
};

uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    // The lower three bytes fit an int after their shifts. The top byte is widened to unsigned
    // first, since 0x80 or more shifted by 24 would not fit.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

TEST(ProfileStore, AllocatedZeroFilled) {
    auto store = allocate_profile_store();
    const auto* bytes = reinterpret_cast<const uint8_t*>(store.get());
    // The count of zero bytes pins two things at once: one byte that is not zero, or a record
    // layout of another size, gives a different number.
    EXPECT_EQ(std::count(bytes, bytes + sizeof(ProfileStore), 0), 7'207'546);
}

TEST_F(ProgramFolder, SavedProfileFileIsTheRecordByteForByte) {
    auto store = allocate_profile_store();
    reset_all_profiles(*store, 105);
    ProfileRecord& r = store->profiles[1];
    r.dpi[7] = 6400;
    r.led_colour_choice = 0x85;
    r.mouse_acceleration = 4;
    r.custom_pads[4].name[0] = u'Z';

    const fs::path path = profile_file_path(dir_, 2);
    EXPECT_EQ(path, dir_ / "profile" / "profile2.qvp");
    std::string error;
    ASSERT_TRUE(save_profile_file(*store, path, 1, error)) << error;

    const std::vector<uint8_t> b = bytes_of(path);
    ASSERT_EQ(b.size(), 1'030'749u);
    EXPECT_EQ(b[0], 1);  // in use
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[1])), "profile2.qvp");
    EXPECT_EQ(le32(b, 257 + 3 * 4), 11u);  // button slot 3: Profile Select
    EXPECT_EQ(le32(b, 345), 125u);         // report rate
    EXPECT_EQ(le32(b, 408 + 7 * 4), 6400u);
    EXPECT_EQ(b[490], 255);  // red of profile index 1
    EXPECT_EQ(b[491], 255);
    // Pad entries are 515 bytes apart and the name starts 3 bytes into its entry; the low byte of
    // the 16-bit character comes first.
    EXPECT_EQ(b[1'027'142 + 4 * 515 + 3], 'Z');
    EXPECT_EQ(b[1'030'747], 4);
    EXPECT_EQ(b[1'030'748], 0x85);
    EXPECT_EQ(std::memcmp(b.data(), &store->profiles[1], b.size()), 0);
}

TEST_F(ProgramFolder, FailedSaveKeepsTheRecordsName) {
    auto store = allocate_profile_store();
    std::strcpy(store->profiles[0].name, "profile1.qvp");
    std::string error;
    // SetUp creates only "profile", so this path cannot be opened. The later call has a folder
    // that exists and is refused for its index 5.
    EXPECT_FALSE(save_profile_file(*store, dir_ / "missing" / "other.qvp", 0, error));
    EXPECT_FALSE(error.empty());
    EXPECT_STREQ(store->profiles[0].name, "profile1.qvp");
    EXPECT_FALSE(save_profile_file(*store, dir_ / "profile" / "x.qvp", 5, error));
}

TEST(ProfileFile, NameIsTheLastPathPartCutOnACharacter) {
    EXPECT_EQ(profile_name_for_path("C:\\prog\\profile\\profile3.qvp"), "profile3.qvp");
    EXPECT_EQ(profile_name_for_path("/opt/kv/profile/profile3.qvp"), "profile3.qvp");
    EXPECT_EQ(profile_name_for_path("plain.qvp"), "plain.qvp");
    EXPECT_EQ(profile_name_for_path("dir/"), "");
    const std::string long_name = std::string(254, 'a') + "\xC3\xA9";  // 256 bytes
    // A cut after 255 bytes would keep half of the two-byte last character, so the whole character
    // goes.
    EXPECT_EQ(profile_name_for_path(long_name), std::string(254, 'a'));
}

TEST_F(ProgramFolder, SettingsFileNumberAndLang) {
    const fs::path ini = settings_file_path(dir_);
    EXPECT_EQ(remembered_profile_index(ini), 0);  // no file
    std::ofstream(ini) << "[Other]\nnumber=3\n";
    EXPECT_EQ(remembered_profile_index(ini), 0);  // no section
    EXPECT_EQ(read_setting(ini, kLanguageKey), 0);

    std::string error;
    ASSERT_TRUE(write_setting(ini, kProfileNumberKey, 3, error)) << error;
    ASSERT_TRUE(write_setting(ini, kLanguageKey, 4, error)) << error;
    std::ifstream in(ini);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("number=03\n"), std::string::npos) << text;
    EXPECT_NE(text.find("lang=04\n"), std::string::npos) << text;
    EXPECT_EQ(remembered_profile_index(ini), 3);

    ASSERT_TRUE(write_setting(ini, kProfileNumberKey, 7, error)) << error;
    EXPECT_EQ(read_setting(ini, kProfileNumberKey), 7);
    EXPECT_EQ(remembered_profile_index(ini), 0);  // "07": start on profile 1
}

}  // namespace
}  // namespace kv::profiles
