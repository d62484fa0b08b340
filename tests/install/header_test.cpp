// The installed header as other programs' compilers read it: a caller in C99, in C11 and in
// C++, every warning an error, that calls every export through its prototype's type on the
// virtual mouse.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install_run.h"

namespace fs = std::filesystem;
using kv::install_test::ProgramRun;
using kv::install_test::quoted;
using kv::install_test::shell;

namespace {

// What every_export.c prints on a fresh virtual mouse.
constexpr const char* kEveryExportAnswered =
    "Open_QV_device 1\n"
    "Get_fw_info 1\n"
    "Get_fw_version 1\n"
    "firmware 120 120\n"
    "Set_current_profile_id 1\n"
    "Get_current_profile_id 1\n"
    "profile index 2\n"
    "Read_profile 1\n"
    "first DPI level 500 x 500\n"
    "Write_profile 1\n"
    "Read_profile 1\n"
    "written 1200 x 1100\n"
    "Set_LED_black_out 1\n"
    "Set_LED_black_out_off 1\n"
    "Set_LOD_Percent 1\n"
    "Set_PAD_Calibration_Control 1\n"
    "Get_PAD_Calibration_Data 1\n"
    "Close_QV_device 1\n"
    "sensor 1\n";

TEST(InstalledHeader, CallersInCAndCxxCallEveryExportThroughItsType) {
    const kv::install_test::ScratchFolder scratch("kv_header");
    const fs::path prefix = scratch.path() / "prefix";
    const ProgramRun installed = kv::install_test::install(prefix);
    ASSERT_EQ(installed.exit_code, 0) << installed.out;
    const fs::path libdir = prefix / KV_INSTALL_LIBDIR;

    struct Language {
        const char* name;
        const char* flags;
    };
    for (const Language& language :
         {Language{"c99", "-x c -std=c99"}, Language{"c11", "-x c -std=c11"},
          Language{"cxx11", "-x c++ -std=c++11"}}) {
        SCOPED_TRACE(language.name);
        const fs::path program = scratch.path() / (std::string("every_export_") + language.name);
        const ProgramRun built =
            shell(quoted(KV_CONSUMER_CC) + " " + KV_CONSUMER_FLAGS + " " + language.flags +
                  " -Wall -Wextra -pedantic-errors -Werror " +
                  quoted(fs::path(KV_CONSUMER_DIR) / "every_export.c") + " -x none -o " +
                  quoted(program) + " $(PKG_CONFIG_PATH=" + quoted(libdir / "pkgconfig") +
                  " pkg-config --cflags --libs kestro_v_api) " + KV_CONSUMER_LIBS);
        ASSERT_EQ(built.exit_code, 0) << built.out;

        // Its answers alone: the virtual mouse says on its error output that it is new.
        const ProgramRun ran =
            shell("{ env LD_LIBRARY_PATH=" + quoted(libdir) + " KESTRO_V_EMULATOR=" +
                  quoted(scratch.path() / (std::string(language.name) + ".state")) + " " +
                  quoted(program) + " 2>/dev/null; }");
        EXPECT_EQ(ran.exit_code, 0) << ran.out;
        EXPECT_EQ(ran.out, kEveryExportAnswered);
    }
}

}  // namespace
