// The installed device library as other programs use it: a versioned file name, nothing
// exported but its C interface, and a program of someone else's built against it through
// pkg-config or the CMake package, linked to the versioned name and run on the virtual mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "install_run.h"

namespace fs = std::filesystem;
using kv::install_test::ProgramRun;
using kv::install_test::quoted;
using kv::install_test::shell;

namespace {

// Splits at white space into a set, so the order of the symbols and repeated names make no
// difference when compared. Empty text gives an empty set.
std::set<std::string> words(const std::string& text) {
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string word; in >> word;) out.insert(word);
    return out;
}

// The exports both libraries share. For the earlier library this is the complete list; the current
// one adds Get_Sensor_Type.
const std::set<std::string> kExportsV1 = {
    "Open_QV_device",
    "Close_QV_device",
    "Get_fw_info",
    "Get_fw_version",
    "Get_current_profile_id",
    "Set_current_profile_id",
    "Read_profile",
    "Write_profile",
    "Set_LED_black_out",
    "Set_LED_black_out_off",
    "Set_PAD_Calibration_Control",
    "Set_LOD_Percent",
    "Get_PAD_Calibration_Data",
};

// The set is taken by value, so the addition goes into a copy and the shared list stays as it is.
std::set<std::string> with_sensor_type(std::set<std::string> exports) {
    exports.insert("Get_Sensor_Type");
    return exports;
}

// One install serves all tests of the suite, since they only read from the prefix. What they build
// and the mouse states they create go beside it in the same scratch folder, and all of it goes
// when the suite ends.
class InstalledLibrary : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // This has to come first: prefix(), work() and libdir() all go through this pointer.
        scratch_ = new kv::install_test::ScratchFolder("kv_library");
        const ProgramRun installed = kv::install_test::install(prefix());
        ASSERT_EQ(installed.exit_code, 0) << installed.out;
    }
    static void TearDownTestSuite() {
        delete scratch_;
        scratch_ = nullptr;
    }
    static fs::path prefix() { return scratch_->path() / "prefix"; }
    static fs::path work() { return scratch_->path(); }
    // The library folder must be a relative path; joining an absolute one would drop the prefix.
    static fs::path libdir() { return prefix() / KV_INSTALL_LIBDIR; }

    // Runs a program built against the library, with the library found in the prefix and the
    // mouse a fresh virtual one.
    ProgramRun run_consumer(const fs::path& program, const std::string& name) const {
        // Each caller passes its own name, so no consumer run sees the state another one left.
        const fs::path state = work() / (name + ".state");
        // The scratch prefix is not among the folders the loader searches, so the library has to
        // be pointed out through LD_LIBRARY_PATH.
        return shell("env LD_LIBRARY_PATH=" + quoted(libdir()) +
                     " KESTRO_V_EMULATOR=" + quoted(state) + " " + quoted(program));
    }

    // The program links the library by its versioned name, as its file is installed.
    void expect_linked_by_soname(const fs::path& program) const {
        // The linker copies the library's SONAME into the program, even when it found the library
        // under the unversioned name. That recorded name is what the loader looks for at start.
        // The spaces in the expected text are objdump's column padding, and the line end keeps a
        // longer name such as one ending in ".so.10" from matching.
        const ProgramRun needed = shell("objdump -p " + quoted(program));
        ASSERT_EQ(needed.exit_code, 0) << needed.out;
        EXPECT_NE(needed.out.find("NEEDED               libkestro_v_api.so.1\n"), std::string::npos)
            << needed.out;
    }

    static kv::install_test::ScratchFolder* scratch_;
};

kv::install_test::ScratchFolder* InstalledLibrary::scratch_ = nullptr;

TEST_F(InstalledLibrary, ShowsOnlyItsCExportsUnderAVersionedName) {
    struct Case {
        const char* file;
        const char* soname;
        std::set<std::string> exports;
    };
    const Case cases[] = {
        {"libkestro_v_api.so.1", "libkestro_v_api.so.1", with_sensor_type(kExportsV1)},
        {"libdevice_api_v1.so.1", "libdevice_api_v1.so.1", kExportsV1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path library = libdir() / c.file;
        const ProgramRun head = shell("objdump -p " + quoted(library));
        ASSERT_EQ(head.exit_code, 0) << head.out;
        // This is the name that programs linked against the library will record, so it has to
        // agree with the installed file's name.
        EXPECT_NE(head.out.find(std::string("SONAME               ") + c.soname + "\n"),
                  std::string::npos)
            << head.out;

        // Defined dynamic symbols, without their version ("Open_QV_device@@KESTRO_V_API_1");
        // the version node itself is listed as a symbol too.
        const ProgramRun symbols =
            shell("nm -D --defined-only --format=just-symbols " + quoted(library) +
                  " | sed 's/@.*//' | grep -v '_API_1$\\|_V1_1$'");
        // The sets must be equal, so an internal symbol that leaks out fails the test just as a
        // missing export does. If nm lists nothing, the empty set fails here as well.
        EXPECT_EQ(words(symbols.out), c.exports) << symbols.out;
    }
}

TEST_F(InstalledLibrary, AProgramBuildsAgainstItWithPkgConfig) {
    const fs::path program = work() / "consumer_pkg_config";
    // The compiler flags, the extra libraries and the output of pkg-config are left unquoted so
    // that the shell splits them into separate arguments. The paths are quoted because each has to
    // stay one. PKG_CONFIG_PATH is set for the pkg-config call alone and leads it to the installed
    // .pc file.
    const ProgramRun built =
        shell(quoted(KV_CONSUMER_CC) + " " + KV_CONSUMER_FLAGS + " " +
              quoted(fs::path(KV_CONSUMER_DIR) / "consumer.c") + " -o " + quoted(program) +
              " $(PKG_CONFIG_PATH=" + quoted(libdir() / "pkgconfig") +
              " pkg-config --cflags --libs kestro_v_api) " + KV_CONSUMER_LIBS);
    ASSERT_EQ(built.exit_code, 0) << built.out;
    expect_linked_by_soname(program);

    const ProgramRun ran = run_consumer(program, "pkg_config");
    EXPECT_EQ(ran.exit_code, 0) << ran.out;
    // These are the values of a newly made factory mouse. The consumer asks for the sensor type
    // after it has closed the device, so the line also depends on that call opening the mouse by
    // itself.
    EXPECT_NE(ran.out.find("sensor 1 firmware 120\n"), std::string::npos) << ran.out;
}

TEST_F(InstalledLibrary, AProgramBuildsAgainstItWithItsCMakePackage) {
    const fs::path build = work() / "consumer_cmake";
    // CMAKE_PREFIX_PATH is how the consumer's project finds the package in the scratch prefix.
    // Unlike in the pkg-config test, the flags stand inside double quotes: each set belongs to one
    // -D argument, and a space in it would otherwise start a new one.
    const ProgramRun configured =
        shell(std::string(KV_CMAKE_COMMAND) + " -S " + quoted(KV_CONSUMER_DIR) + " -B " +
              quoted(build) + " -DCMAKE_PREFIX_PATH=" + quoted(prefix()) +
              " -DCMAKE_C_COMPILER=" + quoted(KV_CONSUMER_CC) + " \"-DCMAKE_C_FLAGS=" +
              KV_CONSUMER_FLAGS + "\" \"-DCMAKE_EXE_LINKER_FLAGS=" + KV_CONSUMER_LIBS +
              "\"");
    ASSERT_EQ(configured.exit_code, 0) << configured.out;
    const ProgramRun built = shell(std::string(KV_CMAKE_COMMAND) + " --build " + quoted(build));
    ASSERT_EQ(built.exit_code, 0) << built.out;
    // Checked before the run, so that a program linked to the wrong name is reported as such and
    // not only as one that fails to start.
    expect_linked_by_soname(build / "consumer");

    const ProgramRun ran = run_consumer(build / "consumer", "cmake");
    EXPECT_EQ(ran.exit_code, 0) << ran.out;
    // The same line as in the pkg-config test: both ways of building have to give a program that
    // behaves alike.
    EXPECT_NE(ran.out.find("sensor 1 firmware 120\n"), std::string::npos) << ran.out;
}

}  // namespace
