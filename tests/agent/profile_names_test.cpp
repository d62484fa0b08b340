// Names of the on-board profiles: the file's text both ways, what a name may be, the file kept
// when it is broken, and kestro-v rules list showing the names of the profiles its rules use.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "agent/profile_names.h"
#include "agent/rules_file.h"
#include "tests/support/run_program.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;
using kv::agent::ProfileNames;

namespace {

using kv::test::read_text;

// These tests take profile names through the text parser and formatter, then the in-memory
// ProfileNames, then the file on disk. Names are filed under a mouse key, and the two keys here
// are the ones the program gives for sensors 1 and 2. The file tests save good names first and
// then overwrite the file with broken bytes, so they depend on that order. The last test runs
// kestro-v as a separate process, which sees the names only through the file.
const std::string kMouse = "251f:1016";
const std::string kOther = "251f:1017";

TEST(ProfileNames, TextIsReadOrRefusedWithTheLine) {
    ProfileNames two_mice;
    two_mice.set_name(kMouse, 1, "Work");
    two_mice.set_name(kMouse, 3, "Aim = sniper");
    two_mice.set_name(kOther, 5, "Ночь 夜");
    struct Case {
        std::string text;
        std::string error;  // empty: read as `names`
        ProfileNames names;
    };
    // The first '=' splits a line, so "3 =  Aim = sniper " gives profile 3 the name "Aim =
    // sniper", with the outer blanks and a trailing \r dropped.
    const Case cases[] = {
        {"", "", {}},
        {"# nothing\n\n", "", {}},
        {"[251f:1016]\n1 = Work\r\n3 =  Aim = sniper \n[251f:1017]\n5=Ночь 夜\n", "", two_mice},
        // An empty name is no name, and a mouse without names no section.
        {"[251f:1016]\n2 =\n", "", {}},
        {"1 = Work\n", "line 1: a name before the first [mouse]", {}},
        {"[251F:1016]\n", "line 1: expected [vendor:product], as [251f:1016]", {}},
        {"[251f:1016\n", "line 1: expected [vendor:product], as [251f:1016]", {}},
        {"[251f:1016]\n6 = Six\n", "line 2: the profile must be 1 to 5, not \"6\"", {}},
        {"[251f:1016]\nWork\n", "line 2: expected NUMBER = NAME", {}},
        {"[251f:1016]\n1 = " + std::string(25, 'x') + "\n",
         "line 2: the name is longer than 24 characters", {}},
        {"[251f:1016]\n1 = a\tb\n", "line 2: the name holds a line break or another control character", {}},
        {"[251f:1016]\n1 = \xff\xfe\n", "line 2: the name is not UTF-8 text", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = kv::agent::parse_profile_names(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        if (c.error.empty()) {
            ASSERT_TRUE(parsed.names) << c.text;
            EXPECT_EQ(*parsed.names, c.names) << c.text;
            // The round trip compares names, not bytes, so the formatter may space its lines
            // differently from the text that was read.
            EXPECT_EQ(kv::agent::parse_profile_names(kv::agent::format_profile_names(c.names)).names,
                      c.names);
        } else {
            EXPECT_FALSE(parsed.names) << c.text;
        }
    }
}

TEST(ProfileNames, NamesAreKeptPerMouse) {
    EXPECT_EQ(kv::agent::mouse_key_for_sensor(1), kMouse);
    EXPECT_EQ(kv::agent::mouse_key_for_sensor(2), kOther);
    // Sensor 0 stands for no mouse that can have names, so its key is empty.
    EXPECT_EQ(kv::agent::mouse_key_for_sensor(0), "");

    ProfileNames names;
    // Profiles count from 1 to 5; 0 and 6 are the nearest numbers outside, and both are refused.
    EXPECT_FALSE(names.set_name(kMouse, 0, "x"));
    EXPECT_FALSE(names.set_name(kMouse, 6, "x"));
    names.set_name(kMouse, 2, "Aim");
    EXPECT_EQ(names.name(kMouse, 2), "Aim");
    EXPECT_EQ(names.name(kOther, 2), "");
    // A name stands alone while the mice that have one agree on it; once they differ, each name is
    // followed by its mouse key.
    EXPECT_EQ(kv::agent::names_of_profile(names, 2), "Aim");
    names.set_name(kOther, 2, "Aim");
    EXPECT_EQ(kv::agent::names_of_profile(names, 2), "Aim");
    names.set_name(kOther, 2, "Race");
    EXPECT_EQ(kv::agent::names_of_profile(names, 2), "Aim (251f:1016), Race (251f:1017)");
    // An empty name erases the entry, and a mouse losing its last name must leave the map too, or
    // by_mouse would still hold two mice without names.
    names.set_name(kMouse, 2, "");
    names.set_name(kOther, 2, "");
    EXPECT_TRUE(names.by_mouse.empty());
}

class NamesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's folders.
        dir_ = fs::temp_directory_path() /
               ("kv_names_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that was cut short may have left a folder with the same name.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // SetUp does not create this folder, so the first save has to.
    fs::path config() const { return dir_ / "config" / "kestro-v"; }
    fs::path file() const { return config() / kv::agent::kNamesFileName; }

    fs::path dir_;
};

TEST_F(NamesFile, SavedBesideTheRulesAndABrokenFileIsKept) {
    EXPECT_EQ(kv::agent::names_file({"/home/u", "", ""}), "/home/u/.config/kestro-v/profile_names");
    // A relative config folder is ignored, and with no home folder either there is no path at all.
    EXPECT_EQ(kv::agent::names_file({"", "relative", ""}), fs::path());
    EXPECT_TRUE(kv::agent::load_profile_names(file()).ok);  // none yet

    ProfileNames names;
    names.set_name(kMouse, 4, "Racing");
    std::string error;
    ASSERT_TRUE(kv::agent::save_profile_names(file(), names, error)) << error;
    auto load = kv::agent::load_profile_names(file());
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(load.names, names);

    std::ofstream(file(), std::ios::binary) << "[251f:1016]\n4 = ok\n9 = broken\n";
    load = kv::agent::load_profile_names(file());
    EXPECT_FALSE(load.ok);
    EXPECT_EQ(load.error, file().string() + ": line 3: the profile must be 1 to 5, not \"9\"");
    // One byte over the limit, and all of it a comment, so only the size can be the reason for
    // refusal.
    std::ofstream(file(), std::ios::binary) << std::string(kv::agent::kMaxNamesFileBytes + 1, '#');
    EXPECT_EQ(kv::agent::load_profile_names(file()).error,
              file().string() + ": longer than 64 KiB, no names file");
}

TEST_F(NamesFile, RulesListShowsTheNamesOfTheProfilesItUses) {
    std::string error;
    // The rules use profiles 2 and 3, and the default uses 1; profile 5 is left out so that its
    // name must not be listed.
    ASSERT_TRUE(kv::agent::save_rules(config() / kv::agent::kRulesFileName,
                                      {{{"xeyes", 2}, {"xclock", 3}}, 1}, error));
    ProfileNames names;
    names.set_name(kMouse, 2, "Aim");
    names.set_name(kMouse, 1, "Desk");
    names.set_name(kMouse, 5, "Unused by any rule");
    ASSERT_TRUE(kv::agent::save_profile_names(file(), names, error));
    ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
    const auto list = [this] {
        return kv::test::run_program(kv::test::program_file("kestro-v"),
                                     {"--emulate=" + (dir_ / "m.state").string(), "rules", "list"});
    };
    auto run = list();
    EXPECT_EQ(run.exit_code, 0) << run.out;
    const std::string rules = "default = 1\nxeyes = 2\nxclock = 3\n";
    // Names follow the rules in order of profile number, not in the order they were set: 1 before
    // 2.
    EXPECT_NE(run.out.find(rules + "# profile 1: Desk\n# profile 2: Aim\n"), std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("Unused"), std::string::npos) << run.out;
    // The listing is still a rules file.
    EXPECT_TRUE(kv::agent::parse_rules(run.out).rules) << run.out;

    // A broken names file names nothing, keeps the rules listed and stays as it was.
    const std::string broken = "[251f:1016]\n2 = \x01\n";
    std::ofstream(file(), std::ios::binary) << broken;
    run = list();
    EXPECT_EQ(run.exit_code, 0) << run.out;
    EXPECT_NE(run.out.find(rules), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("# profile"), std::string::npos) << run.out;
    // Compared byte for byte, since listing must not rewrite a file it could not read.
    EXPECT_EQ(read_text(file()), broken);
}

}  // namespace
