/*
 * Checks how settings in ini files are read and rewritten: number parsing, edits in place, size
 * limits, permissions, links, error messages and leftover temporary files. Parsing is tested on
 * text in memory, the rest on real files in a scratch folder that the fixture makes before a test
 * and deletes after it. A typical test puts exact bytes on disk, calls write_ini_value, then
 * compares the whole file or reads one number back through read_ini_integer. The tests for
 * oversized, read-only and foreign files also check that the old content survives the refusal.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/file_image.h"

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

// The file texts below spell this section name out by hand, so a change here has to be made there
// too, or the lookups end in their fallback.
constexpr std::string_view kSection = "Configuration Option";

// The test's own name is part of the folder name, so tests of this suite that run side by side in
// separate processes do not delete each other's files.
class IniFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv_ini_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run left behind; the count of folder entries further down
        // depends on starting empty.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = dir_ / "config.ini";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the whole content. The unnamed stream closes at the end of the statement, so the
    // bytes are in the file before the next call looks at it.
    void write(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    // Gives the bytes unchanged, line endings included, and an empty string when the file cannot
    // be opened.
    std::string read() {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir_;
    fs::path path_;
};

// The fallback of -1 tells two outcomes apart: a key that is there with an empty, negative or
// non-numeric value gives 0, while a key missing from the section gives -1. Digits count up to the
// first other character, so "12abc" is 12, and a number too large for an int stops at 2147483647.
TEST(IniFile, IntegerReadsLikeTheSystemDid) {
    struct Case {
        const char* text;
        int expected;
    };
    const Case cases[] = {
        {"[Configuration Option]\nnumber=07\n", 7},
        {"[configuration option]\r\n  NUMBER = 3 \r\n", 3},  // names without regard to case
        {"[Configuration Option]\nnumber=12abc\n", 12},
        {"[Configuration Option]\nnumber=abc\n", 0},
        {"[Configuration Option]\nnumber=-2\n", 0},
        {"[Configuration Option]\nnumber=99999999999999\n", 2147483647},
        {"[Configuration Option]\nnumber=\n", 0},
        {"[Other]\nnumber=4\n", -1},  // the key is in another section: the fallback
        {"number=4\n[Configuration Option]\n", -1},
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IniFile(c.text).integer(kSection, "number", -1), c.expected) << c.text;
}

// Three edits in one file. "number" is missing from the section, although [Other] has one, so it
// goes in after "x = y" and before the blank line that ends the section. "lang" is there and
// changes on its own line. The section "New" does not exist and is appended at the end with its
// key.
TEST_F(IniFileTest, WriteKeepsEverythingElseAndAddsWhatIsMissing) {
    write(
        "; comment\n[Other]\nnumber=9\n\n[Configuration Option]\nlang=01\nx = y\n\n[Last]\nk=v\n");
    std::string error;
    ASSERT_TRUE(write_ini_value(path_, kSection, "number", "03", error)) << error;
    ASSERT_TRUE(write_ini_value(path_, kSection, "lang", "04", error)) << error;
    ASSERT_TRUE(write_ini_value(path_, "New", "a", "1", error)) << error;
    EXPECT_EQ(read(),
              "; comment\n[Other]\nnumber=9\n\n[Configuration Option]\nlang=04\nx = y\nnumber=03\n"
              "\n[Last]\nk=v\n[New]\na=1\n");
    // The text is stored as "03" with its leading zero and still reads as 3.
    EXPECT_EQ(read_ini_integer(path_, kSection, "number", -1), 3);
}

// A new file gets plain line feeds. An existing file sets the style for lines added to it, so
// "number=02" ends in a carriage return and line feed like its neighbours.
TEST_F(IniFileTest, MissingFileIsCreatedAndCrlfFilesStayCrlf) {
    std::string error;
    ASSERT_TRUE(write_ini_value(path_, kSection, "lang", "00", error)) << error;
    EXPECT_EQ(read(), "[Configuration Option]\nlang=00\n");

    write("[Configuration Option]\r\nlang=00\r\n");
    ASSERT_TRUE(write_ini_value(path_, kSection, "number", "02", error)) << error;
    EXPECT_EQ(read(), "[Configuration Option]\r\nlang=00\r\nnumber=02\r\n");
    // One entry in the folder means that the two writes left no temporary file beside config.ini.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// Bounded reads give the file's bytes up to the limit, whatever the sizes of file and limit.
TEST_F(IniFileTest, BoundedReadTakesAtMostTheLimit) {
    constexpr size_t kPiece = 64 * 1024;  // what the read takes at a time
    // The sizes lie on and just past the edge of a piece, where a loop over pieces tends to go
    // wrong, plus an empty file and one of three pieces and 7 bytes.
    for (const size_t size : {size_t(0), size_t(10), kPiece, kPiece + 1, 3 * kPiece + 7}) {
        std::string text(size, '\0');
        // The pattern repeats after 23 bytes, which does not divide a piece: the second piece
        // starts at 65536 % 23 = 9, with 'j' and not 'a'. A piece read twice or left out therefore
        // shows up in the comparison.
        for (size_t i = 0; i < size; ++i) text[i] = char('a' + i % 23);
        write(text);
        for (const size_t limit : {size_t(1) << 20, kPiece, kPiece + 1, size_t(5)}) {
            const FileRead got = read_file_prefix(path_, limit);
            ASSERT_TRUE(got.opened) << size << "/" << limit;
            const std::string expected = text.substr(0, std::min(size, limit));
            EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), expected)
                << size << "/" << limit;
            // A file of exactly the limit is not truncated: 65536 bytes with a limit of 65536 is a
            // full read, while 65537 bytes with the same limit is cut by one.
            EXPECT_EQ(got.truncated, size > limit) << size << "/" << limit;
        }
    }
    EXPECT_FALSE(read_file_prefix(dir_ / "missing.ini", 100).opened);
}

TEST_F(IniFileTest, OversizedFileIsRefusedAndLeftAlone) {
    // The filler alone is as long as the limit, so the 33 bytes before it push the file over. They
    // hold a valid number=2 at the very front.
    const std::string big = "[Configuration Option]\nnumber=2\n;" + std::string(kMaxIniBytes, 'x');
    write(big);
    std::string error;
    EXPECT_FALSE(write_ini_value(path_, kSection, "number", "03", error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(read(), big);
    // The fallback 0 comes back and not the 2, so an oversized file is not even read in part.
    EXPECT_EQ(read_ini_integer(path_, kSection, "number", 0), 0);
}

// The modes are 0600 and 0644. A write that puts a new file in place of the old one has to carry
// the mode over, or a private file could become readable to others.
TEST_F(IniFileTest, WriteKeepsThePermissionsAndFollowsASymbolicLink) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write |
                                     fs::perms::group_read | fs::perms::others_read}) {
        write("[Configuration Option]\nlang=00\n");
        fs::permissions(path_, mode);
        std::string error;
        ASSERT_TRUE(write_ini_value(path_, kSection, "lang", "02", error)) << error;
        EXPECT_EQ(fs::status(path_).permissions() & fs::perms::mask, mode);
    }

    // config.ini as a link into a folder of the user's settings: the link stays a link.
    const fs::path real = dir_ / "kept" / "config.ini";
    fs::create_directories(real.parent_path());
    std::ofstream(real) << "[Configuration Option]\nlang=01\n";
    // The link needs the name free, since create_symlink fails on an existing path.
    fs::remove(path_);
    // The target is relative and is resolved from the folder of the link, not from the working
    // directory of the test.
    fs::create_symlink(fs::path("kept") / "config.ini", path_);
    std::string error;
    ASSERT_TRUE(write_ini_value(path_, kSection, "number", "04", error)) << error;
    EXPECT_TRUE(fs::is_symlink(path_));
    // Reading through the real path shows that the write reached the target, and that the target's
    // old "lang" is still there.
    EXPECT_EQ(read_ini_integer(real, kSection, "number", -1), 4);
    EXPECT_EQ(read_ini_integer(real, kSection, "lang", -1), 1);
}

// A read-only settings file is the user's way of keeping it: it is refused, left as it was and
// read-only, never replaced by a writable copy.
TEST_F(IniFileTest, ReadOnlyFileIsRefusedAndStaysReadOnly) {
    const std::string kept = "[Configuration Option]\nlang=00\n";
    for (const fs::perms mode :
         {fs::perms::owner_read,
          fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read}) {
        std::error_code absent;  // the first time round there is no file yet
        // The round before left the file read-only, and without the owner's write permission the
        // next write(kept) would fail for an ordinary user. The error code keeps the first round
        // from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, absent);
        write(kept);
        fs::permissions(path_, mode);
        std::string error;
        // This test has no exception for root, whom the mode would not stop from opening the file.
        // The refusal therefore has to come from looking at the permission bits.
        EXPECT_FALSE(write_ini_value(path_, kSection, "lang", "02", error));
        EXPECT_NE(error.find("read-only"), std::string::npos) << error;
        EXPECT_EQ(read(), kept);
        EXPECT_EQ(fs::status(path_).permissions() & fs::perms::mask, mode);
    }
}

// Run as root, the program writes through no link another user could have placed or aimed: such
// a link is refused and the file it names stays as it was.
TEST_F(IniFileTest, RootFollowsNoLinkOfOrToAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root: the rule holds for root only";
    // chown takes a bare number, so no account with this id has to exist.
    constexpr uid_t kSomeoneElse = 4321;
    const fs::path theirs = dir_ / "theirs.ini";
    const fs::path mine = dir_ / "mine.ini";
    const std::string kept = "[Configuration Option]\nlang=01\n";
    struct Case {
        const char* name;
        fs::path target;
        bool link_is_theirs;
    };
    // The two cases separate the two owners that matter: first the file is foreign and the link is
    // root's, then the link is foreign and the file is root's. Either one is enough for a refusal.
    for (const Case& c : {Case{"link to another user's file", theirs, false},
                          Case{"another user's link to root's file", mine, true}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(theirs) << kept;
        std::ofstream(mine) << kept;
        ASSERT_EQ(::chown(theirs.c_str(), kSomeoneElse, kSomeoneElse), 0);
        fs::remove(path_);
        fs::create_symlink(c.target.filename(), path_);
        if (c.link_is_theirs) {
            // lchown changes the link itself; chown would follow it and give away mine.ini, which
            // turns this case into the other one.
            ASSERT_EQ(::lchown(path_.c_str(), kSomeoneElse, kSomeoneElse), 0);
        }
        std::string error;
        EXPECT_FALSE(write_ini_value(path_, kSection, "lang", "02", error));
        EXPECT_NE(error.find("another user"), std::string::npos) << error;
        EXPECT_EQ(read_ini_integer(c.target, kSection, "lang", -1), 1);
        EXPECT_TRUE(fs::is_symlink(path_));
    }
    // Root's own link to root's own file is followed as before.
    fs::remove(path_);
    // The counterpart to the refusals: with both owners equal to root the same write succeeds, so
    // it was the owner that counted and not the link as such.
    fs::create_symlink(mine.filename(), path_);
    std::string error;
    EXPECT_TRUE(write_ini_value(path_, kSection, "lang", "03", error)) << error;
    EXPECT_EQ(read_ini_integer(mine, kSection, "lang", -1), 3);
}

TEST_F(IniFileTest, AFolderIsNoFileToRead) {
    const FileRead got = read_file_prefix(dir_, 100);
    EXPECT_FALSE(got.opened);
    EXPECT_EQ(got.error, "cannot read " + dir_.string() + ": it is a folder, not a file");
}

// What the program cannot use is said once on standard error, with the reason.
TEST_F(IniFileTest, UnusableFileOrFolderIsSaidOnce) {
    // A plain file in the place of a folder makes the write fail for root as well, which missing
    // permissions would not.
    const fs::path not_a_folder = dir_ / "plain_file";
    std::ofstream(not_a_folder) << "x";
    const fs::path unwritable = not_a_folder / "config.ini";
    write("[Configuration Option]\n;" + std::string(kMaxIniBytes, 'x'));
    std::string error;
    ::testing::internal::CaptureStderr();
    // Three rounds make six failures, yet the captured text must hold two messages, one for each
    // path, in the order in which they first failed.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(write_ini_value(unwritable, kSection, "lang", "01", error));
        EXPECT_EQ(read_ini_integer(path_, kSection, "lang", 7), 7);
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "settings: cannot write " + unwritable.string() +
                        ": Not a directory (no new file can be made in its folder)\n"
                        "settings: " +
                        path_.string() +
                        " is larger than a settings file can be (1 MiB); it is neither read nor "
                        "written\n");
}

TEST_F(IniFileTest, StaleTemporariesOfAKilledWriteAreRemoved) {
    // A name counts as a leftover when it starts with a dot and ends in ".tmp-", a number, a dash
    // and a number. The kept names each miss one part: the ending, the numbers, the leading dot,
    // or digits in the last place.
    const char* stale[] = {".config.ini.tmp-123-4", ".profile3.qvp.tmp-9-1"};
    const char* kept[] = {"config.ini", ".config.ini.tmp-", "notes.tmp-1-2", ".x.tmp-1-a"};
    for (const char* name : stale) std::ofstream(dir_ / name) << "half";
    for (const char* name : kept) std::ofstream(dir_ / name) << "mine";
    EXPECT_EQ(remove_stale_temporaries(dir_), 2);
    for (const char* name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
}

}  // namespace
}  // namespace kv::platform
