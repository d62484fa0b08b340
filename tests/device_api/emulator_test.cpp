// The virtual mouse's own contract: state files and image checks.
#include <gtest/gtest.h>
#include <unistd.h>

#ifdef _WIN32
#include <atomic>
#else
#include <sys/wait.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "device_api/device_session.h"
#include "device_api/wire_format.h"
#include "emulator/state_file.h"
#include "emulator/virtual_bus.h"

namespace fs = std::filesystem;
namespace wire = kv::device::wire;
using kv::emu::VirtualBus;

namespace {

fs::path temp_file(const char* name) {
    const fs::path dir = fs::temp_directory_path() / ("kv_emu_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::remove(dir / name);
    return dir / name;
}

// Runs `work` in `count` workers that share nothing but the file system: processes of their own
// where the system can fork, else threads each with objects of their own. How many failed.
int failures_apart(int count, const std::function<bool()>& work) {
#ifdef _WIN32
    std::atomic<int> failed{0};
    std::vector<std::thread> workers;
    for (int i = 0; i < count; ++i) workers.emplace_back([&] { failed += work() ? 0 : 1; });
    for (auto& worker : workers) worker.join();
    return failed;
#else
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid == 0) _exit(work() ? 0 : 1);
        if (pid > 0) children.push_back(pid);
    }
    int failed = count - static_cast<int>(children.size());
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        failed += WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
    }
    return failed;
#endif
}

void send(kv::emu::VirtualMouse& mouse, const wire::Image& img) {
    for (int k = 0; k < wire::kOutputReportsPerImage; ++k)
        ASSERT_TRUE(mouse.output_report(wire::image_report(img, k)));
}

}  // namespace

TEST(StateFile, RoundTripKeepsEverything) {
    auto a = kv::emu::factory_state(0x1017);
    a.faults.drop_bursts = 2;
    a.faults.report_gap_ms = 7;
    a.faults.unplug_after_reports = 30;
    a.profiles[4].macros[6][771] = 0xAB;
    a.led_on = false;
    a.calibration_run = {{0, {0x08}}, {1500, {0x10, 1, 2, 3, 4, 5, 6}}};
    auto b = kv::emu::factory_state(0x1012);
    b.config_only = true;
    const auto back = kv::emu::parse_state(kv::emu::format_state({a, b}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], a);
    EXPECT_EQ(back[1], b);
}

TEST(StateFile, BadInputIsAClearError) {
    const char* bad[] = {
        "",
        "something else\n",
        "kestro-v-virtual-mouse 1\nled 1\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nactive_profile 9\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nsettings 1 00ff\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nkeys 6 00\n",
        "kestro-v-virtual-mouse 1\nmouse 0x1016\nfault sideways 1\n",
    };
    for (const char* text : bad)
        EXPECT_THROW(kv::emu::parse_state(text), std::runtime_error) << text;
}

// Two processes on one state file: each exchange starts from the other's latest change.
TEST(SharedStateFile, NeitherUndoesTheOther) {
    const fs::path file = temp_file("shared.state");
    VirtualBus program(file);
    kv::device::CountingPause pause;
    kv::device::DeviceSession session(program, pause, kv::device::kCurrentGeneration);
    ASSERT_TRUE(session.set_led_black_out());  // the program holds the mouse open

    {
        VirtualBus tool(file);  // "kestro-v activate 3"
        kv::device::DeviceSession other(tool, pause, kv::device::kCurrentGeneration);
        ASSERT_TRUE(other.set_current_profile_id(2));
    }
    ASSERT_TRUE(session.set_led_black_out_off());  // the program's next command
    const auto mice = kv::emu::load_state_file(file);
    EXPECT_EQ(mice[0].active_profile, 3);
    EXPECT_TRUE(mice[0].led_on);
}

// Processes counting the same fault down at once lose no step of it.
TEST(SharedStateFile, ConcurrentProcessesLoseNoChange) {
    const fs::path file = temp_file("count.state");
    auto mouse = kv::emu::factory_state(0x1016);
    constexpr int kPerProcess = 30, kProcesses = 3;
    mouse.faults.fail_feature = kPerProcess * kProcesses + 5;
    kv::emu::save_state_file(file, {mouse});

    const int failed = failures_apart(kProcesses, [&] {
        VirtualBus bus(file);
        auto conn = bus.open(bus.enumerate().at(1).path);
        int refused = 0;
        for (int i = 0; i < kPerProcess; ++i)
            refused += conn && !conn->send_feature(wire::feature_report(0x04, {0xFF}));
        return refused == kPerProcess;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(kv::emu::load_state_file(file)[0].faults.fail_feature, 5);
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find(".part-"), std::string::npos)
            << entry.path();
}

TEST(SharedStateFile, StaleTemporariesGoAtTheNextStart) {
    const fs::path file = temp_file("stale.state");
    const fs::path stale = file.parent_path() / ".stale.state.part-99999-1";
    const fs::path other = file.parent_path() / ".other.state.part-99999-1";
    std::ofstream(stale) << "half a state";
    std::ofstream(other) << "another file's";
    VirtualBus bus(file);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(other));
    fs::remove(other);
}

// A read-only state file is kept as it is: the save is refused, the file stays read-only and
// the bus says why it has no mouse.
TEST(SharedStateFile, ReadOnlyFileIsRefusedAndStaysReadOnly) {
    const fs::path file = temp_file("read_only.state");
    kv::emu::save_state_file(file, {kv::emu::factory_state(0x1016)});
    const std::string before = kv::emu::format_state(kv::emu::load_state_file(file));
    const auto read_only = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(file, read_only);
    {
        VirtualBus bus(file);
        auto conn = bus.open(bus.enumerate().at(1).path);
        ASSERT_TRUE(conn);
        EXPECT_FALSE(conn->send_feature(wire::feature_report(0x7C, {4})));
        EXPECT_NE(bus.state_error().find("read-only"), std::string::npos) << bus.state_error();
    }
    // (Windows keeps one read-only flag, no permission bits: what is compared is the writing.)
    constexpr fs::perms kAnyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    EXPECT_EQ(fs::status(file).permissions() & kAnyWrite, fs::perms::none);
    EXPECT_EQ(kv::emu::format_state(kv::emu::load_state_file(file)), before);
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    // Writable again, it is written as before and keeps its permissions.
    VirtualBus bus(file);
    ASSERT_TRUE(
        bus.open(bus.enumerate().at(1).path)->send_feature(wire::feature_report(0x7C, {4})));
    EXPECT_EQ(kv::emu::load_state_file(file).at(0).active_profile, 4);
    EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
#ifndef _WIN32
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, read_only | fs::perms::owner_write);
#endif
}

// A broken file is said once, with its file and line, and gives no mouse until mended; a
// missing one is said to become a new factory mouse.
TEST(SharedStateFile, BrokenOrMissingFileIsSaid) {
    const fs::path file = temp_file("said.state");
    std::vector<std::string> said;
    auto report = [&](const std::string& line) { said.push_back(line); };
    {
        VirtualBus bus(file, report);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], file.string() + " does not exist: a new factory mouse is created there");
        EXPECT_EQ(bus.enumerate().size(), 3u);
    }
    const std::string good = kv::emu::format_state(kv::emu::load_state_file(file));
    std::ofstream(file) << "kestro-v-virtual-mouse 1\nmouse 0x1016\nled maybe\n";
    said.clear();
    VirtualBus bus(file, report);
    EXPECT_TRUE(bus.enumerate().empty());
    EXPECT_TRUE(bus.enumerate().empty());
    EXPECT_EQ(said, std::vector<std::string>{file.string() + ": line 3: bad number 'maybe'"});
    EXPECT_EQ(bus.state_error(), said[0]);

    kv::emu::save_state_file(file, kv::emu::parse_state(good));
    EXPECT_EQ(bus.enumerate().size(), 3u);
    EXPECT_TRUE(bus.state_error().empty());
}

// The calibration run answers by the time since it started; a failing run ends in an error.
TEST(Calibration, RunStepsOverTime) {
    struct Case {
        const char* name;
        std::vector<kv::emu::CalibrationStep> run;
        bool ends;  // the run comes to its last step while the test reads it
        uint8_t flags, first_byte;
    };
    const Case cases[] = {
        {"factory: at once", kv::emu::factory_state(0x1016).calibration_run, false, 0x00, 0x20},
        {"still running", {{0, {0x08}}, {600000, {0x00, 0x44}}}, false, 0x08, 0},
        {"finished", {{0, {0x08}}, {30, {0x00, 0x44}}}, true, 0x00, 0x44},
        {"fails with an error", {{0, {0x08}}, {30, {0x20}}}, true, 0x20, 0},
        {"times out", {{0, {0x10}}}, false, 0x10, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualBus bus;
        bus.add_mouse(0x1016).state.calibration_run = c.run;
        kv::device::CountingPause pause;
        kv::device::DeviceSession session(bus, pause, kv::device::kCurrentGeneration);
        uint8_t out[7] = {};
        ASSERT_TRUE(session.get_pad_calibration_data(out));
        EXPECT_EQ(out[0], 0x08);  // no run yet: no result
        ASSERT_TRUE(session.set_pad_calibration_control(3));
        ASSERT_TRUE(session.get_pad_calibration_data(out));
        // A run that ends is read again until it has left its first step ("running").
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (c.ends && out[0] == 0x08 && std::chrono::steady_clock::now() < give_up) {
            std::this_thread::yield();
            ASSERT_TRUE(session.get_pad_calibration_data(out));
        }
        EXPECT_EQ(out[0], c.flags);
        EXPECT_EQ(out[1], c.first_byte);
    }
}

TEST(StateFile, BusPersistsAndPicksUpOutsideChanges) {
    const fs::path file = temp_file("bus.state");
    {
        kv::emu::VirtualBus bus(file);  // no file yet: one factory mouse
        ASSERT_EQ(bus.mouse_count(), 1u);
        auto conn = bus.open(bus.enumerate().at(1).path);
        ASSERT_TRUE(conn->send_feature(wire::feature_report(0x7C, {4})));
    }
    kv::emu::VirtualBus bus(file);
    EXPECT_EQ(bus.mouse(0).state.active_profile, 4);

    auto states = kv::emu::load_state_file(file);
    states.push_back(kv::emu::factory_state(0x1017));
    kv::emu::save_state_file(file, states);
    EXPECT_EQ(bus.enumerate().size(), 6u);  // the second mouse appeared
}

TEST(Images, BadChecksumIsRejectedGoodOneApplied) {
    kv::emu::VirtualBus bus;
    auto& mouse = bus.add_mouse(0x1016);
    std::array<uint8_t, 91> settings{};
    settings[6] = 0x77;
    std::array<uint8_t, 222> surface{};
    std::array<uint8_t, 56> keys{};
    wire::Image img = wire::settings_image(2, settings, surface, keys);
    img[1] ^= 1;
    send(mouse, img);
    EXPECT_EQ(mouse.images_rejected, 1);
    EXPECT_NE(mouse.state.profiles[2].settings[6], 0x77);
    img[1] ^= 1;
    send(mouse, img);
    EXPECT_EQ(mouse.images_accepted, 1);
    EXPECT_EQ(mouse.state.profiles[2].settings[6], 0x77);
    EXPECT_EQ(mouse.state.profiles[2].surface[224], 0xFF);  // past the 222 bytes an image carries
}

namespace {

// Counts the protocol's pauses and runs `hook` at pause number `at` (never with `at` 0).
class HookedPause final : public kv::device::Pause {
  public:
    void sleep_ms(int) override {
        if (++count == at && hook) hook();
    }
    int count = 0;
    int at = 0;
    std::function<void()> hook;
};

DeviceProfile coloured(uint8_t red) {
    DeviceProfile p{};
    p.enabled = 1;
    p.rgb[0] = red;
    return p;
}

}  // namespace

// A save cut off by pulling the mouse out leaves half an image in the mouse; plugged in again, it
// must take the next save whole rather than count its reports on from the half.
TEST(Replug, AMousePluggedInAgainTakesTheNextSave) {
    const fs::path file = temp_file("replug.state");
    const auto plug = [&](bool plugged) {
        kv::emu::update_state_file(file, [plugged](auto& mice) { mice.at(0).plugged = plugged; });
    };
    struct Case {
        const char* name;
        bool by_itself;  // the mouse's own fault knob pulls it; else another process does
    };
    for (const Case c :
         {Case{"pulled by the fault knob", true}, Case{"pulled by another process", false}}) {
        SCOPED_TRACE(c.name);
        kv::emu::save_state_file(file, {kv::emu::factory_state(0x1016)});
        VirtualBus bus(file);
        HookedPause pause;
        kv::device::DeviceSession session(bus, pause, kv::device::kCurrentGeneration);
        // A whole save first, to count its pauses: it ends with the nine reports of its one
        // image, a pause after each, and one pause after the image.
        DeviceProfile saved = coloured(0x11);
        ASSERT_TRUE(session.write_profile(0, &saved));
        const int pauses_of_a_save = pause.count;
        const int after_four_reports = pauses_of_a_save - 10 + 4;

        pause.count = 0;
        if (c.by_itself) {
            kv::emu::update_state_file(
                file, [](auto& mice) { mice.at(0).faults.unplug_after_reports = 4; });
        } else {
            pause.at = after_four_reports;
            pause.hook = [&] { plug(false); };  // "kestro-v unplug" in the middle of the save
        }
        saved = coloured(0x22);
        EXPECT_FALSE(session.write_profile(0, &saved));
        ASSERT_FALSE(kv::emu::load_state_file(file).at(0).plugged);

        plug(true);
        pause.hook = nullptr;
        saved = coloured(0x33);
        ASSERT_TRUE(session.write_profile(0, &saved));
        DeviceProfile back{};
        ASSERT_TRUE(session.read_profile(0, &back));
        EXPECT_EQ(+back.rgb[0], 0x33);
    }
}
