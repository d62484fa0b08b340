// Where the program finds its libraries and skins and keeps the user's files, in the build's
// portable layout and in an installed one, and what moves when the user's files move.
#include "platform/program_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace kv::platform {
namespace {

namespace fs = std::filesystem;

// The tests create this as a one-letter file, which is enough for the lookup: it goes by the
// file's presence and does not load it.
constexpr const char* kLibrary = "libkestro_v_api.so";
constexpr const char* kSkin = "EnglishSkin";  // the folder the program looks for its skins by

// Each test works in a folder named after the process and the test, so parallel runs do not meet.
// The environment is handed over as a value, which keeps the real HOME and XDG variables out of
// the results.
class ProgramFoldersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kv_folders_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // One test takes write permission from this folder, and remove_all could not delete the
        // files in it without getting that back. Most tests have no such folder, so the error is
        // ignored.
        fs::permissions(root_ / "prefix/bin", fs::perms::owner_all, fs::perm_options::add,
                        ignored_);
        fs::remove_all(root_);
    }
    // Creates missing parent folders and replaces the text of an existing file.
    static void touch(const fs::path& file, const std::string& text = "x") {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A file that cannot be opened reads as empty text, so comparing it with any expected content
    // fails.
    static std::string read(const fs::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The members are HOME, the XDG configuration folder and the XDG data folder, in that order;
    // an empty string counts as not set.
    FolderEnvironment home() const { return {(root_ / "home").string(), "", ""}; }

    fs::path root_;
    std::error_code ignored_;
};

TEST_F(ProgramFoldersTest, PortableLayoutKeepsEverythingBesideTheProgram) {
    const fs::path bin = root_ / "build/bin";
    touch(bin / kLibrary);
    fs::create_directories(bin / kSkin);
    ProgramFolders f;
    std::string error;
    ASSERT_TRUE(resolve_program_folders(bin, kLibrary, kSkin, home(), f, error)) << error;
    EXPECT_EQ(f.libraries, bin);
    EXPECT_EQ(f.skins, bin);
    EXPECT_TRUE(f.user_files_beside_program());
    EXPECT_EQ(f.settings_file(), bin / "config.ini");
}

TEST_F(ProgramFoldersTest, InstalledLayoutUsesThePrefixAndTheUsersFolders) {
    const fs::path prefix = root_ / "prefix";
    const fs::path libraries = prefix / KV_INSTALL_LIBDIR;  // lib, or lib/<multiarch>
    touch(libraries / kLibrary);
    fs::create_directories(prefix / "share/kestro-v" / kSkin);
    // The program's folder exists but holds neither library nor skins, so both have to be found
    // through the prefix.
    fs::create_directories(prefix / "bin");
    struct Case {
        FolderEnvironment env;
        fs::path config, data;
    };
    const fs::path h = root_ / "home";
    // In turn: without XDG folders the defaults below HOME apply, absolute XDG folders replace
    // them, and relative ones fall back to HOME.
    const Case cases[] = {
        {{h.string(), "", ""}, h / ".config/kestro-v", h / ".local/share/kestro-v"},
        {{h.string(), "/x/conf", "/x/data"}, "/x/conf/kestro-v", "/x/data/kestro-v"},
        // Relative XDG folders are to be ignored.
        {{h.string(), "conf", "data"}, h / ".config/kestro-v", h / ".local/share/kestro-v"},
    };
    for (const Case& c : cases) {
        ProgramFolders f;
        std::string error;
        ASSERT_TRUE(resolve_program_folders(prefix / "bin", kLibrary, kSkin, c.env, f, error))
            << error;
        EXPECT_EQ(f.libraries, libraries);
        EXPECT_EQ(f.skins, prefix / "share/kestro-v");
        EXPECT_EQ(f.config, c.config);
        EXPECT_EQ(f.data, c.data);
        // The virtual mouse's state goes with the data, not with the configuration.
        EXPECT_EQ(f.virtual_mouse_state(), c.data / "virtual_mouse.state");
    }
    ProgramFolders f;
    std::string error;
    // With neither HOME nor XDG folders there is nowhere to put the user's files, so the call
    // fails and its message has to mention HOME.
    EXPECT_FALSE(resolve_program_folders(prefix / "bin", kLibrary, kSkin, {"", "", ""}, f, error));
    EXPECT_NE(error.find("HOME"), std::string::npos);
}

TEST_F(ProgramFoldersTest, AFolderThatCannotBeWrittenSendsTheUsersFilesHome) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
    const fs::path bin = root_ / "prefix/bin";
    touch(bin / kLibrary);
    // Execute permission stays, since without it the library inside could not be looked up; only
    // writing is refused. The library is still used from here while the user's files move.
    fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
    ProgramFolders f;
    std::string error;
    ASSERT_TRUE(resolve_program_folders(bin, kLibrary, kSkin, home(), f, error));
    EXPECT_EQ(f.libraries, bin);
    EXPECT_EQ(f.data, root_ / "home/.local/share/kestro-v");
}

// Files saved beside the program come along into the user's folders; nothing there is
// overwritten and nothing beside the program is removed.
TEST_F(ProgramFoldersTest, UsersFilesBesideTheProgramAreCopiedOnce) {
    const fs::path bin = root_ / "bin";
    touch(bin / "config.ini", "[Configuration Option]\nlang=03\n");
    touch(bin / "virtual_mouse.state", "state");
    touch(bin / "profile/profile2.qvp", "two");
    touch(bin / "profile/Macros", "macros");
    touch(bin / "macro_files/mine.qvm", "mine");
    // Starts with everything in one folder and then moves just the user's side, which makes bin
    // the source and home the target of the copy.
    ProgramFolders f = single_folder(bin);
    f.config = root_ / "home/config";
    f.data = root_ / "home/data";
    // Already in the target before the first run, so it must survive; the different text shows
    // which of the two files is there afterwards.
    touch(f.data / "profile/profile2.qvp", "newer");

    std::string error;
    const auto copied = prepare_user_folders(f, error);
    EXPECT_EQ(error, "");
    // Five files lie beside the program, but profile2.qvp exists in the target already, which
    // leaves four to copy.
    EXPECT_EQ(copied.size(), 4u);
    EXPECT_EQ(read(f.settings_file()), "[Configuration Option]\nlang=03\n");
    EXPECT_EQ(read(f.virtual_mouse_state()), "state");
    EXPECT_EQ(read(f.data / "profile/Macros"), "macros");
    EXPECT_EQ(read(f.data / "macro_files/mine.qvm"), "mine");
    EXPECT_EQ(read(f.data / "profile/profile2.qvp"), "newer");
    EXPECT_TRUE(fs::exists(bin / "profile/profile2.qvp"));

    // By the second run each file has a counterpart in the target, so nothing is copied and the
    // user's later change stays.
    touch(f.settings_file(), "changed");
    EXPECT_TRUE(prepare_user_folders(f, error).empty());
    EXPECT_EQ(read(f.settings_file()), "changed");
}

// A user folder that cannot hold the user's files is named with the reason, so the program can
// say it: one that is a file, and one that cannot be written to.
TEST_F(ProgramFoldersTest, UserFoldersThatCannotBeUsedAreNamed) {
    // prepare spoils the data folder before the call, and said is how the resulting message
    // starts. The lambdas capture nothing, as conversion to a plain function pointer requires.
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& data);
        const char* said;
    };
    const Case cases[] = {
        {"misplaced", [](const fs::path& data) { touch(data, "a file"); }, "cannot create "},
        {"unwritable",
         [](const fs::path& data) {
             fs::create_directories(data);
             fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
         },
         "cannot write to "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Permissions do not hold the superuser back.
        if (std::string(c.name) == "unwritable" && ::geteuid() == 0) continue;
        ProgramFolders f = single_folder(root_ / "bin");
        f.config = root_ / c.name / "config";
        f.data = root_ / c.name / "data";
        c.prepare(f.data);
        std::string error;
        prepare_user_folders(f, error);
        // Done before the checks and for both cases: TearDown restores prefix/bin alone and could
        // not be relied on to clear a folder left read-only here.
        fs::permissions(f.data, fs::perms::owner_all, fs::perm_options::add, ignored_);
        // Both subfolders must appear in the one message, so the call may not stop at the first
        // that fails.
        EXPECT_NE(error.find(c.said + (f.data / "profile").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.said + (f.data / "macro_files").string()), std::string::npos)
            << error;
        // The configuration folder can be used in both cases, so it must not be reported.
        EXPECT_EQ(error.find((f.config).string() + ":"), std::string::npos) << error;
    }
}

// Source and target are the same folder here, so there is nothing to copy. Not even bin exists
// beforehand; the call creates it along with the two subfolders.
TEST_F(ProgramFoldersTest, PortableFoldersAreCreatedAndNothingIsCopied) {
    const ProgramFolders f = single_folder(root_ / "bin");
    std::string error;
    EXPECT_TRUE(prepare_user_folders(f, error).empty());
    EXPECT_TRUE(fs::is_directory(root_ / "bin/profile"));
    EXPECT_TRUE(fs::is_directory(root_ / "bin/macro_files"));
}

}  // namespace
}  // namespace kv::platform
