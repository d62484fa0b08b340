/*
 * Checks how a whole macro set is written to a file and read back. Tests write either a set or raw
 * bytes into a temporary folder, then read into a set whose slots and count were marked
 * beforehand, so they can tell what the read replaced and what it left. Short, long, empty and
 * missing files each have their expected result, and a stored count is kept as read while
 * usable_macro_count gives the one to work with.
 */
#include "profiles/macro_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "profiles/fixed_text.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

namespace fs = std::filesystem;

class MacroFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The name of the running test is part of the folder name, so the cleanup after one test
        // can't remove the files of another.
        dir_ =
            fs::temp_directory_path() /
            ("kv_macro_file_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes dir_ and the folder below it in one call. The write needs its folder to exist, as
        // the last test shows.
        fs::create_directories(dir_ / "profile");
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write_raw(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned. Binary mode keeps newline bytes as they are on Windows.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A set whose every slot and count is marked, to see what a read replaces.
    static std::unique_ptr<MacroSet> marked_set() {
        auto set = std::make_unique<MacroSet>();
        set->macro_count = 3;
        for (MacroRecord& m : set->macros) set_fixed_text(m.macro_name, "before");
        return set;
    }

    fs::path dir_;
};

TEST_F(MacroFileTest, FixedFileLivesInTheProfileFolder) {
    EXPECT_EQ(macro_file_path(dir_), dir_ / "profile" / "Macros");
    // A path given as second argument is used as it stands and isn't put below the folder.
    EXPECT_EQ(macro_file_path(dir_, "x.qvm"), fs::path("x.qvm"));
}

TEST_F(MacroFileTest, RoundTripOfAnEmptyAndAFullSet) {
    auto empty = std::make_unique<MacroSet>();
    std::string error;
    const fs::path path = macro_file_path(dir_);
    ASSERT_TRUE(write_macro_file(path, *empty, error)) << error;
    // An empty set takes the full size as well: the file has a fixed length whatever the count.
    EXPECT_EQ(fs::file_size(path), 2'053'284u);

    auto full = marked_set();
    // With count 15 the last used slot is 14. Marking its second event checks data far into the
    // file, not just the start.
    full->macro_count = 15;
    full->macros[14].event_count = 2;
    set_fixed_text(full->macros[14].events[1].text, " Z ");
    ASSERT_TRUE(write_macro_file(path, *full, error)) << error;
    auto back = std::make_unique<MacroSet>();
    EXPECT_EQ(read_macro_file(path, *back), MacroFileRead::loaded);
    // Compares every byte, so the slots must return with their "before" names too.
    EXPECT_EQ(std::memcmp(back.get(), full.get(), sizeof(MacroSet)), 0);
    for (const auto& entry : fs::directory_iterator(dir_ / "profile"))
        EXPECT_EQ(entry.path().filename(), "Macros");  // no temporary left behind
}

TEST_F(MacroFileTest, FourByteFileGivesItsCountAndEmptySlots) {
    // The explicit length 4 is needed, as the string would otherwise end at the first zero byte.
    // The bytes 07 00 00 00 are the count 7, low byte first, and everything the file lacks must be
    // cleared, so no slot keeps "before".
    auto set = marked_set();
    EXPECT_EQ(read_macro_file(write_raw("four", std::string("\x07\x00\x00\x00", 4)), *set),
              MacroFileRead::loaded);
    EXPECT_EQ(+set->macro_count, 7);
    for (const MacroRecord& m : set->macros) EXPECT_EQ(fixed_text(m.macro_name), "");
}

TEST_F(MacroFileTest, CountsOutsideTheSetAreKeptButNeverUsedAsIs) {
    struct Case {
        int32_t stored;
        int usable;
    };
    for (const Case c : {Case{1000, 15}, Case{-5, 0}, Case{16, 15}, Case{15, 15}}) {
        std::string bytes(sizeof(MacroSet), '\0');
        // The count is the first four bytes of the file. 1000 and 16 are usable as 15, -5 as 0,
        // and 15 stays 15, while the field itself keeps the stored number.
        std::memcpy(bytes.data(), &c.stored, 4);
        auto set = marked_set();
        ASSERT_EQ(read_macro_file(write_raw("count", bytes), *set), MacroFileRead::loaded);
        EXPECT_EQ(+set->macro_count, c.stored);
        EXPECT_EQ(usable_macro_count(*set), c.usable);
    }
}

TEST_F(MacroFileTest, MissingEmptyAndLongFiles) {
    // One marked set goes through all three failing reads, and the checks after them show that
    // none touched it.
    auto set = marked_set();
    EXPECT_EQ(read_macro_file(dir_ / "missing", *set), MacroFileRead::cannot_open);
    EXPECT_EQ(read_macro_file(write_raw("empty", ""), *set), MacroFileRead::empty);
    EXPECT_EQ(read_macro_file(dir_, *set), MacroFileRead::cannot_open);  // a folder
    EXPECT_EQ(+set->macro_count, 3);
    EXPECT_EQ(fixed_text(set->macros[0].macro_name), "before");

    // The 100 bytes beyond the set are ignored. Four bytes of 01 make the count 0x01010101, which
    // is loaded without being corrected.
    std::string longer(sizeof(MacroSet) + 100, '\x01');
    ASSERT_EQ(read_macro_file(write_raw("long", longer), *set), MacroFileRead::loaded);
    EXPECT_EQ(+set->macro_count, 0x01010101);
}

TEST_F(MacroFileTest, WriteIntoMissingFolderFailsWithTheReason) {
    auto set = marked_set();
    std::string error;
    EXPECT_FALSE(write_macro_file(dir_ / "no_such_folder" / "Macros", *set, error));
    EXPECT_NE(error.find("no_such_folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace kv::profiles
