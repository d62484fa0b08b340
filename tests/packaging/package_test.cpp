// The Debian packages of this build, made once with cpack into a scratch folder and checked as
// the distribution checks a package: lintian finds no errors, the desktop entry and the
// AppStream metadata pass their validators, and each package holds what it is for, with the
// dependencies its binaries need.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/install/install_run.h"
#include "texts/localized_text.h"

namespace fs = std::filesystem;

namespace {

using kv::install_test::ProgramRun;
using kv::install_test::quoted;
using kv::install_test::shell;

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The packages are built once for the whole suite, since a cpack run is slow, and the tests share
// them through the static paths. Tests read the packages and never change them, so they can run in
// any order. The first test that needs a package's files unpacks them for the rest.
class DebianPackages : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id keeps test runs going on at the same time out of each other's folder;
        // clearing it first drops what an earlier process with the same id left.
        folder_ =
            new fs::path(fs::temp_directory_path() / ("kv_packages_" + std::to_string(::getpid())));
        fs::remove_all(*folder_);
        fs::create_directories(*folder_);
        // cpack reads its configuration from the current folder, hence the cd, while -B sends the
        // packages to the scratch folder instead of the build tree.
        const ProgramRun made = shell("cd " + quoted(KV_BUILD_DIR) +
                                      " && " KV_CPACK_COMMAND " -G DEB -B " + quoted(*folder_));
        // A failed ASSERT leaves this function at once, so the package paths are set only after
        // cpack and dpkg have both succeeded.
        ASSERT_EQ(made.exit_code, 0) << made.out;
        const ProgramRun arch = shell("dpkg --print-architecture");
        ASSERT_EQ(arch.exit_code, 0) << arch.out;
        // Debian names a package file name_version_architecture.deb. dpkg ends its answer with a
        // newline, which is cut off: "amd64\n" gives a suffix ending in "_amd64.deb".
        const std::string suffix =
            "_" KV_VERSION "_" + arch.out.substr(0, arch.out.find('\n')) + ".deb";
        runtime_ = new fs::path(*folder_ / ("kestro-v" + suffix));
        development_ = new fs::path(*folder_ / ("kestro-v-dev" + suffix));
        ASSERT_TRUE(fs::exists(*runtime_)) << made.out;
        ASSERT_TRUE(fs::exists(*development_)) << made.out;
    }
    static void TearDownTestSuite() {
        // Uses folder_ before it is deleted. Deleting a path that was never set is harmless, as it
        // is still null.
        fs::remove_all(*folder_);
        delete folder_;
        delete runtime_;
        delete development_;
    }

    // The files of a package, unpacked below a folder of their own.
    static fs::path unpacked(const fs::path& package) {
        // stem() drops just the final ".deb", so the two packages get different folders. An
        // existing folder means an earlier test has unpacked it already.
        const fs::path root = *folder_ / ("root_" + package.stem().string());
        if (!fs::exists(root)) {
            const ProgramRun x = shell("dpkg-deb -x " + quoted(package) + " " + quoted(root));
            EXPECT_EQ(x.exit_code, 0) << x.out;
        }
        return root;
    }
    // Asked for a single field, dpkg-deb prints its value without the field's name but with a
    // newline, so callers search the text rather than compare it.
    static std::string field(const fs::path& package, const char* name) {
        return shell("dpkg-deb -f " + quoted(package) + " " + name).out;
    }

    static fs::path* folder_;
    static fs::path* runtime_;
    static fs::path* development_;
};

fs::path* DebianPackages::folder_ = nullptr;
fs::path* DebianPackages::runtime_ = nullptr;
fs::path* DebianPackages::development_ = nullptr;

TEST_F(DebianPackages, LintianFindsNoErrors) {
    // Warnings leave the exit code at 0, because --fail-on names errors alone; the output is
    // printed below so that they can be seen in a passing run too.
    const ProgramRun lintian = shell("lintian --fail-on error --no-tag-display-limit " +
                                     quoted(*runtime_) + " " + quoted(*development_));
    EXPECT_EQ(lintian.exit_code, 0) << lintian.out;
    std::printf("lintian:\n%s", lintian.out.c_str());
}

TEST_F(DebianPackages, TheDesktopEntryAndTheMetadataPassTheirValidators) {
    const fs::path root = unpacked(*runtime_);
    const fs::path entry = root / "usr/share/applications" / (KV_APP_ID ".desktop");
    const fs::path metainfo = root / "usr/share/metainfo" / (KV_APP_ID ".metainfo.xml");
    ASSERT_TRUE(fs::exists(entry));
    ASSERT_TRUE(fs::exists(metainfo));

    const ProgramRun desktop = shell("desktop-file-validate " + quoted(entry));
    EXPECT_EQ(desktop.exit_code, 0) << desktop.out;
    // The validator can print warnings and still exit with 0, so the output has to be empty as
    // well.
    EXPECT_EQ(desktop.out, "");
    // --no-net leaves out the checks that fetch web addresses, so the result does not depend on a
    // connection.
    const ProgramRun appstream = shell("appstreamcli validate --no-net " + quoted(metainfo));
    EXPECT_EQ(appstream.exit_code, 0) << appstream.out;
}

TEST_F(DebianPackages, TheProgramsPackageHoldsWhatTheProgramAndTheToolNeed) {
    const fs::path root = unpacked(*runtime_) / "usr";
    // Has to be a relative path: appending an absolute one with / would replace the unpacked root
    // and test the running system instead.
    const fs::path lib = KV_INSTALL_LIBDIR;
    // fs::exists follows symbolic links, so a library link whose target was not packed fails here
    // too. The elements are all spelled as fs::path because a braced list in a range-for needs one
    // common type.
    for (const fs::path& file : {
             fs::path("bin/mouse_utility"),
             fs::path("bin/kestro-v"),
             lib / "libkestro_v_api.so.1",
             lib / "libkestro_v_api.so",
             lib / "libdevice_api_v1.so.1",
             lib / "libdevice_api_v1.so",
             fs::path("share/icons/hicolor/256x256/apps/" KV_APP_ID ".png"),
             fs::path("share/man/man1/mouse_utility.1.gz"),
             fs::path("share/man/man1/kestro-v.1.gz"),
             fs::path("share/bash-completion/completions/kestro-v"),
             fs::path("lib/udev/rules.d/70-kestro-v.rules"),
             fs::path("share/doc/kestro-v/copyright"),
         })
        EXPECT_TRUE(fs::exists(root / file)) << file;
    // Goes by the program's own language table, so a language added there without its skin folder
    // in the package fails here.
    for (const kv::texts::LanguageInfo& language : kv::texts::Languages)
        EXPECT_TRUE(fs::exists(root / "share/kestro-v" / language.skin_folder / "MCBox@2x.png"))
            << language.skin_folder;
    EXPECT_FALSE(fs::exists(root / "include")) << "the header belongs to kestro-v-dev";

    // Found by dpkg-shlibdeps in the binaries: the toolkit of the program, hidapi of the library.
    const std::string depends = field(*runtime_, "Depends");
    // Searches for parts of the field, so a version bound such as "libc6 (>= 2.34)" or a longer
    // name such as "libqt6widgets6t64" also passes.
    for (const char* package : {"libqt6widgets6", "libhidapi-hidraw0", "libc6"})
        EXPECT_TRUE(has(depends, package)) << package << " in " << depends;
    // Others' packages that link the library depend on this one through its shlibs file.
    const ProgramRun shlibs = shell("dpkg-deb -I " + quoted(*runtime_) + " shlibs");
    // A shlibs line gives the library's name, the number from its soname (1 for
    // libkestro_v_api.so.1) and the dependency to write into packages that link it.
    EXPECT_TRUE(has(shlibs.out, "libkestro_v_api 1 kestro-v (>= " KV_VERSION ")")) << shlibs.out;
}

TEST_F(DebianPackages, TheDevelopmentPackageHoldsTheHeaderAndNeedsTheLibrary) {
    const fs::path root = unpacked(*development_) / "usr";
    const fs::path lib = KV_INSTALL_LIBDIR;
    for (const fs::path& file : {
             fs::path("include/kestro-v/kestro_v_api.h"),
             fs::path("include/kestro-v/kestro_v_commands.h"),
             fs::path("include/kestro-v/device_profile.h"),
             lib / "pkgconfig/kestro_v_api.pc",
             lib / "cmake/kestro_v_api/kestro_v_api-config.cmake",
             fs::path("share/doc/kestro-v-dev/copyright"),
         })
        EXPECT_TRUE(fs::exists(root / file)) << file;
    EXPECT_FALSE(fs::exists(root / "bin"));
    const std::string depends = field(*development_, "Depends");
    // Demands exactly the same version, unlike the >= of the shlibs line, so headers are never
    // installed against a library from another release.
    EXPECT_TRUE(has(depends, "kestro-v (= " KV_VERSION ")")) << depends;
}

}  // namespace
