// The build installed into a scratch prefix, as a package would lay it out, and the installed
// program and tool run by a user who cannot write there (nobody, when the test runs as root):
// the user's files land in the user's folders, nothing in the prefix.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "install_run.h"
#include "texts/localized_text.h"

namespace fs = std::filesystem;
using kv::install_test::ProgramRun;
using kv::install_test::quoted;
using kv::install_test::shell;

namespace {

// The names of the files in `folder`, sorted; empty when there is none.
std::set<std::string> files_in(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

constexpr uid_t kNobody = 65534;

class Installed : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        root_ =
            new fs::path(fs::temp_directory_path() / ("kv_install_" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        fs::create_directories(*root_);
        // Everyone may look inside: the user below is not the one who installs.
        fs::permissions(*root_,
                        fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
        const ProgramRun install = kv::install_test::install(prefix());
        ASSERT_EQ(install.exit_code, 0) << install.out;
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }

    static fs::path prefix() { return *root_ / "prefix"; }

    // A fresh home of the user who runs the installed programs.
    void SetUp() override {
        home_ =
            *root_ / ("home_" +
                      std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(home_ / "runtime");
        fs::permissions(home_ / "runtime", fs::perms::owner_all);
        if (::geteuid() == 0) {
            for (const auto& dir : {home_, home_ / "runtime"})
                ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
        }
    }

    // Runs an installed program as that user, with nothing of this process's environment.
    ProgramRun as_user(const std::string& program_and_args) const {
        const std::string user =
            ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        return shell(user + "env -i HOME=" + quoted(home_) + " XDG_RUNTIME_DIR=" +
                     quoted(home_ / "runtime") + " PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen " +
                     quoted(prefix() / "bin") + "/" + program_and_args);
    }

    static fs::path* root_;
    fs::path home_;
};

fs::path* Installed::root_ = nullptr;

TEST_F(Installed, EverythingLandsInItsPlace) {
    const fs::path p = prefix();
    const fs::path lib = KV_INSTALL_LIBDIR;
    for (const fs::path& file : {
             fs::path("bin/mouse_utility"),
             fs::path("bin/kestro-v"),
             lib / "libkestro_v_api.so.1",
             lib / "libdevice_api_v1.so.1",
             // The names the program and the tool load the libraries by.
             lib / "libkestro_v_api.so",
             lib / "libdevice_api_v1.so",
             fs::path("share/applications/" KV_APP_ID ".desktop"),
             fs::path("share/metainfo/" KV_APP_ID ".metainfo.xml"),
             fs::path("share/icons/hicolor/256x256/apps/" KV_APP_ID ".png"),
             fs::path("share/man/man1/kestro-v.1.gz"),
             fs::path("share/man/man1/mouse_utility.1.gz"),
             fs::path("share/bash-completion/completions/kestro-v"),
             fs::path("share/doc/kestro-v/copyright"),
             fs::path("share/doc/kestro-v/changelog.gz"),
             fs::path("lib/udev/rules.d/70-kestro-v.rules"),
             fs::path("include/kestro-v/kestro_v_api.h"),
             fs::path("include/kestro-v/kestro_v_commands.h"),
             fs::path("include/kestro-v/device_profile.h"),
             lib / "pkgconfig/kestro_v_api.pc",
             lib / "cmake/kestro_v_api/kestro_v_api-config.cmake",
         })
        EXPECT_TRUE(fs::exists(p / file)) << file;

    // Each language's skin folder whole, as built: compressed, the window-sized art at 1x and 2x.
    for (const kv::texts::LanguageInfo& language : kv::texts::Languages) {
        const fs::path built = fs::path(KV_PROGRAM_DIR) / language.skin_folder;
        const fs::path installed = p / "share/kestro-v" / language.skin_folder;
        EXPECT_EQ(files_in(installed), files_in(built)) << installed;
        EXPECT_TRUE(fs::exists(installed / "Background_mask.bmp")) << installed;
        EXPECT_TRUE(fs::exists(installed / "MCBox@2x.png")) << installed;
    }

    std::ifstream icon(p / "share/icons/hicolor/256x256/apps/" KV_APP_ID ".png", std::ios::binary);
    std::array<unsigned char, 24> head{};
    icon.read(reinterpret_cast<char*>(head.data()), head.size());
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 256);  // width

    std::ifstream desktop(p / "share/applications/" KV_APP_ID ".desktop");
    const std::string entry(std::istreambuf_iterator<char>(desktop), {});
    EXPECT_NE(entry.find("\nExec=mouse_utility\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" KV_APP_ID "\n"), std::string::npos) << entry;
}

// The manuals name the version the program shows.
TEST_F(Installed, TheManualsCarryTheProjectsVersion) {
    for (const char* manual : {"kestro-v", "mouse_utility"}) {
        const ProgramRun head =
            shell("gzip -dc " + quoted(prefix() / "share/man/man1" / manual) + ".1.gz");
        ASSERT_EQ(head.exit_code, 0) << head.out;
        EXPECT_NE(head.out.find("\"Kestro V " KV_VERSION "\""), std::string::npos)
            << manual << ": " << head.out.substr(0, 120);
    }
}

// The installed program on the virtual mouse saves profile 2: the profile file, the settings
// and the mouse's state are the user's, and the prefix stays as installed.
TEST_F(Installed, TheProgramKeepsTheUsersFilesInTheUsersFolders) {
    const ProgramRun saved = as_user("mouse_utility --demo --save-profile 2");
    ASSERT_EQ(saved.exit_code, 0) << saved.out;

    const fs::path data = home_ / ".local/share/kestro-v";
    EXPECT_EQ(fs::file_size(data / "profile/profile2.qvp"), 1'030'749u);
    EXPECT_TRUE(fs::is_directory(data / "macro_files"));
    EXPECT_TRUE(fs::exists(data / "virtual_mouse.state"));
    EXPECT_TRUE(fs::exists(home_ / ".config/kestro-v/config.ini"));
    for (const char* beside : {"profile", "macro_files", "config.ini", "virtual_mouse.state"})
        EXPECT_FALSE(fs::exists(prefix() / "bin" / beside)) << beside;

    // The tool finds the library in the prefix and the same virtual mouse in the user's folder.
    const ProgramRun info = as_user("kestro-v --emulate info");
    EXPECT_EQ(info.exit_code, 0) << info.out;
    EXPECT_NE(info.out.find("Active profile   2"), std::string::npos) << info.out;
    const ProgramRun exported =
        as_user("kestro-v --emulate export 2 " + quoted(home_ / "two.json"));
    EXPECT_EQ(exported.exit_code, 0) << exported.out;
    EXPECT_TRUE(fs::exists(home_ / "two.json"));
}

}  // namespace
