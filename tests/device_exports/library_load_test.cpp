// The shipped libraries loaded by name, and the command-line tool run, on a
// virtual mouse chosen through KESTRO_V_EMULATOR, with real pauses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "device_api/device_library.h"
#include "emulator/state_file.h"
#include "emulator/virtual_mouse_commands.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

// The libraries' files as the system names them.
#ifdef _WIN32
constexpr const char* kCurrentLibrary = "kestro_v_api.dll";
constexpr const char* kEarlierLibrary = "device_api_v1.dll";
constexpr const char* kAbsentLibrary = "no_such_library.dll";
#else
constexpr const char* kCurrentLibrary = "libkestro_v_api.so";
constexpr const char* kEarlierLibrary = "libdevice_api_v1.so";
constexpr const char* kAbsentLibrary = "libno_such_library.so";
#endif

// A C caller names the virtual mouse for the library from outside its process; this test
// stands in for that outside, before the library's first call.
void name_virtual_mouse_outside(const fs::path& state) {
#ifdef _WIN32
    _putenv_s(kv::emu::kVirtualMouseVariable, state.string().c_str());
#else
    // The final 1 overwrites a value already in the environment, so a state file the developer has
    // exported cannot stand in for the test's own.
    setenv(kv::emu::kVirtualMouseVariable, state.c_str(), 1);
#endif
}

// Each library reads KESTRO_V_EMULATOR once, so one file per process; tests
// rewrite its contents and the virtual mouse picks them up.
const fs::path& state_file() {
    // The lambda runs once, on the first call, and names the file in the environment as a side
    // effect. That first call must therefore come before a library reads the variable. The process
    // id in the folder name keeps test processes that run at the same time off each other's mouse.
    static const fs::path file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_lib_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        name_virtual_mouse_outside(dir / "mouse.state");
        return dir / "mouse.state";
    }();
    return file;
}

// Replaces the whole state file, so the given mice become the only ones attached; an empty list
// stands for an unplugged mouse.
void attach(std::vector<kv::emu::MouseState> mice) {
    kv::emu::save_state_file(state_file(), mice);
}

// Binds each library on its first use and keeps it in a static map for the rest of the process,
// because the library reads its environment only once. References into a std::map stay valid when
// another name is added, so a caller may hold the result.
kv::device::DeviceLibrary& library(const char* name) {
    static std::map<std::string, kv::device::DeviceLibrary> libs;
    auto& lib = libs[name];
    if (!lib.loaded()) {
        // Called for its side effect: the environment must name the mouse before the library is
        // bound and used.
        state_file();
        EXPECT_TRUE(lib.bind(kv::test::program_folder(), name));
    }
    // Drops a connection left open by an earlier test, so the next command opens the mouse now in
    // the state file.
    lib.close();
    return lib;
}

// Builds a profile with values that differ between fields, so a field lost or misplaced on the
// round trip shows up. The macro's events sit in the block with the same index as its button, 2.
DeviceProfile profile_with_macro(uint8_t index) {
    DeviceProfile p{};
    p.index = index;
    p.enabled = 1;
    p.rate_code = 2;
    p.dpi[0] = 1200;
    p.buttons[0] = {0, 1, {}, 0, 0};
    p.buttons[1] = {2, 0x2A, {}, 0x04, 0};  // Alt+Backspace
    p.buttons[2] = {3, 3, {}, 1, 0};        // macro 1, three times
    p.macro_blocks[2].event_count = 2;
    p.macro_blocks[2].events[0] = {0x01, 0, 0x0005, 0, {}, 120};
    p.macro_blocks[2].events[1] = {0x01, 0, 0x0005, 1, {}, 20};
    return p;
}

// Runs the tool as a process of its own; what one run leaves for the next passes through the state
// file alone.
kv::test::ProgramRun run_tool(const std::string& args) {
    return kv::test::run_program(kv::test::program_file("kestro-v"), kv::test::split_words(args));
}

}  // namespace

TEST(Binding, MissingLibraryCannotBind) {
    kv::device::DeviceLibrary lib;
    EXPECT_FALSE(lib.bind(kv::test::program_folder(), kAbsentLibrary));
    // Says which file it looked for, where first, and the loader's words.
    const std::string failure = lib.load_failure();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with this text. The loader's own words after it vary by system and are
    // checked separately below.
    EXPECT_EQ(failure.rfind(std::string("the device library ") + kAbsentLibrary +
                                " did not load (looked for " +
                                (kv::test::program_folder() / kAbsentLibrary).string() +
                                ", then on the library path): ",
                            0),
              0u)
        << failure;
    EXPECT_FALSE(lib.load_error().empty());
    EXPECT_NE(failure.find(lib.load_error()), std::string::npos) << failure;
    EXPECT_EQ(lib.open(), 0);  // an unbound table fails every call
    uint16_t v = 7;
    EXPECT_FALSE(lib.get_fw_info(&v));
    // The failed call left the caller's variable as it was.
    EXPECT_EQ(v, 7);
}

TEST(Binding, CurrentLibraryEndToEnd) {
    attach({kv::emu::factory_state(0x1016)});
    auto& lib = library(kCurrentLibrary);
    EXPECT_TRUE(lib.missing_messages().empty());
    EXPECT_EQ(lib.sensor_type(), 1);
    const DeviceProfile written = profile_with_macro(1);
    ASSERT_TRUE(lib.write_profile(1, &written));
    // Static because the record takes over 12 KB. It is zeroed first so that the values checked
    // below can only come from the read.
    static DeviceProfile back;
    std::memset(&back, 0, sizeof back);
    ASSERT_TRUE(lib.read_profile(1, &back));
    EXPECT_EQ(back.dpi[0], 1200);
    EXPECT_EQ(back.rate_code, 2);
    EXPECT_EQ(back.buttons[1].type, 2);
    EXPECT_EQ(back.buttons[1].extra, 4);
    EXPECT_EQ(back.buttons[1].value, 0x2A);
    EXPECT_EQ(back.buttons[2].type, 3);
    EXPECT_EQ(back.buttons[2].value, 3);
    EXPECT_EQ(back.macro_blocks[2].event_count, 2);
    // The code comes back with its two bytes swapped: 0x0005 was written and 0x0500 is read.
    EXPECT_EQ(back.macro_blocks[2].events[0].code, 0x0500);
    // It went to the state file too.
    EXPECT_EQ(kv::emu::load_state_file(state_file())[0].profiles[1].settings[3], 2);
}

TEST(Binding, ThreeFailuresThroughTheStateFile) {
    auto mouse = kv::emu::factory_state(0x1016);
    // The injected fault is enough to fail the first command below, and is used up by the time the
    // second one ends.
    mouse.faults.fail_feature = 3;
    attach({mouse});
    auto& lib = library(kCurrentLibrary);
    EXPECT_FALSE(lib.set_led_black_out());
    EXPECT_TRUE(lib.set_led_black_out());
    EXPECT_FALSE(kv::emu::load_state_file(state_file())[0].led_on);
    EXPECT_EQ(lib.reconnect_device(), 1);
    // The library stays bound while the file changes beneath it; the next reconnect has to notice
    // that the mouse is gone.
    attach({});
    EXPECT_EQ(lib.reconnect_device(), 0);  // unplugged
}

TEST(Binding, EarlierBuildEndToEnd) {
    // The 0x1012 mouse is second on purpose: this library must pass over the 0x1016 listed before
    // it. The checks at the end show the write in mice[1] and the same profile of mice[0] still at
    // its factory values.
    attach({kv::emu::factory_state(0x1016), kv::emu::factory_state(0x1012)});
    auto& lib = library(kEarlierLibrary);
    ASSERT_EQ(lib.missing_messages(), std::vector<std::string>{"Load Get_Sensor_Type Fail !\n"});
    EXPECT_EQ(lib.sensor_type(), 0);  // the empty entry fails
    EXPECT_EQ(lib.open(), 1);
    const DeviceProfile written = profile_with_macro(4);
    ASSERT_TRUE(lib.write_profile(4, &written));
    static DeviceProfile back;
    std::memset(&back, 0, sizeof back);
    ASSERT_TRUE(lib.read_profile(4, &back));
    EXPECT_EQ(back.dpi[0], 1200);
    EXPECT_EQ(back.buttons[2].type, 3);
    EXPECT_EQ(back.macro_blocks[2].event_count, 2);
    const auto mice = kv::emu::load_state_file(state_file());
    EXPECT_EQ(mice[1].profiles[4].settings[10], 24);  // 1200 / 50, on the 0x1012 mouse
    EXPECT_EQ(mice[0].profiles[4], kv::emu::factory_state(0x1016).profiles[4]);
}

// A program told to run on a virtual mouse binds it inside itself: its commands reach that
// mouse, not the one the environment names for the library, and a null output still fails.
TEST(Binding, VirtualMouseInsideTheProgram) {
    attach({kv::emu::factory_state(0x1016)});  // named outside, through the environment
    const fs::path inside = state_file().parent_path() / "inside.state";
    kv::emu::save_state_file(inside, {kv::emu::factory_state(0x1017)});
    kv::device::DeviceLibrary lib;
    lib.bind(kv::emu::virtual_mouse_commands(inside));
    EXPECT_TRUE(lib.loaded());
    EXPECT_TRUE(lib.missing_messages().empty());
    // A 0x1017 answers 2 where the 0x1016 named in the environment would answer 1, so the value
    // tells which mouse was reached.
    EXPECT_EQ(lib.sensor_type(), 2);
    EXPECT_TRUE(lib.set_led_black_out());
    EXPECT_FALSE(kv::emu::load_state_file(inside)[0].led_on);
    EXPECT_TRUE(kv::emu::load_state_file(state_file())[0].led_on);
    EXPECT_FALSE(lib.get_fw_info(nullptr));
}

// Missing commands are named in the list's order, whatever else is bound, and fail alone.
TEST(Binding, MissingCommandsInTheTablesOrder) {
    const fs::path inside = state_file().parent_path() / "partial.state";
    kv::emu::save_state_file(inside, {kv::emu::factory_state(0x1016)});
    kv::device::CommandTable partial = kv::emu::virtual_mouse_commands(inside);
    // Emptied in the reverse of the order expected below, so the messages cannot simply follow the
    // order of these assignments.
    partial.sensor_type = nullptr;
    partial.get_fw_info = nullptr;
    partial.open = nullptr;
    kv::device::DeviceLibrary lib;
    lib.bind(partial);
    EXPECT_EQ(lib.missing_messages(),
              (std::vector<std::string>{"Load Open_QV_device Fail !\n", "Load Get_fw_info Fail !\n",
                                        "Load Get_Sensor_Type Fail !\n"}));
    EXPECT_EQ(lib.open(), 0);
    EXPECT_EQ(lib.sensor_type(), 0);
    uint16_t version = 7;
    EXPECT_FALSE(lib.get_fw_info(&version));
    EXPECT_EQ(version, 7);
    int32_t version32 = 0;
    EXPECT_TRUE(lib.get_fw_version(&version32));  // opens on demand by itself
    EXPECT_EQ(version32, 120);
}

// The cases run in order against one state file and build on each other: "activate 3" decides what
// the next "info" and the "dump" without a number show, and "unplug" makes "info" fail until
// "plug". Exit code 0 is success, 1 a mouse or state file that could not be used, and 2 a wrong
// command line.
TEST(Tool, CommandsAndExitCodes) {
    attach({kv::emu::factory_state(0x1017)});
    const std::string emulate = "--emulate=" + state_file().string();
    const fs::path broken = state_file().parent_path() / "broken.state";
    std::ofstream(broken) << "kestro-v-virtual-mouse 1\nmouse 0x1016\nled maybe\n";
    const fs::path fresh = state_file().parent_path() / "fresh.state";
    // The case that uses this file expects the tool to create it, so one left by an earlier run
    // must go.
    fs::remove(fresh);
    struct Case {
        std::string args;
        int exit_code;
        std::string contains;
    };
    const Case cases[] = {
        {emulate + " info", 0, "Firmware         V1.20"},
        {emulate + " activate 3", 0, ""},
        {emulate + " info", 0, "Active profile   3"},
        {emulate + " dump 2", 0, "DPI levels       400x400 800x800"},
        {emulate + " dump --json", 0, "\"profile\": 3"},
        {emulate + " led off", 0, ""},
        {emulate + " dump 6", 2, "profile number must be 1 to 5"},
        {emulate + " led dim", 2, "led takes on or off"},
        {emulate + " unplug", 0, ""},
        {emulate + " info", 1, "no Kestro V mouse answered"},
        {emulate + " plug", 0, ""},
        {"unplug", 2, "unplug needs --emulate"},
        {emulate + " plug 2", 2, "plug takes no arguments"},
        {"frobnicate", 2, "unknown command"},
        {"--emulate= info", 2, "needs a state file"},
        {"--emulate=" + (state_file().parent_path() / "absent" / "x.state").string() + " info", 1,
         (fs::path("absent") / "x.state").string() +
             ": No such file or directory\nkestro-v: no Kestro V mouse answered"},
        {"--emulate=" + (state_file().parent_path() / "absent" / "x.state").string() + " plug", 1,
         "x.state"},
        {"--emulate=" + broken.string() + " info", 1,
         "virtual mouse: " + broken.string() + ": line 3: bad number 'maybe'"},
        {"--emulate=" + fresh.string() + " info", 0,
         "virtual mouse: " + fresh.string() +
             " does not exist: a new factory mouse is created there\nSensor type      1"},
    };
    for (const auto& c : cases) {
        const kv::test::ProgramRun r = run_tool(c.args);
        // EXPECT rather than ASSERT, so one failing case does not hide the results of the later
        // ones.
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.contains), std::string::npos) << c.args << "\n" << r.out;
    }
    // The "led off" from the middle of the list is still in force, so the setting outlived the
    // unplugging and plugging after it.
    EXPECT_FALSE(kv::emu::load_state_file(state_file())[0].led_on);
}
