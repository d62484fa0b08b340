// Profile transfers against the virtual mouse. The pauses the mouse needs are
// counted, not slept, so the measured time is our own; the counters put the
// two side by side.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "device_api/device_session.h"
#include "emulator/virtual_bus.h"

namespace {

using kv::device::CountingPause;
using kv::device::DeviceSession;

// Every button plays a full 128-event macro.
DeviceProfile macro_on_every_button() {
    DeviceProfile p{};
    p.enabled = 1;
    p.rate_code = 1;
    for (int i = 0; i < 7; ++i) {
        p.buttons[i] = {3, 1, {}, static_cast<uint8_t>(i + 1), 0};
        DeviceMacroBlock& m = p.macro_blocks[i];
        m.event_count = DEVICE_MACRO_MAX_EVENTS;
        for (int e = 0; e < DEVICE_MACRO_MAX_EVENTS; ++e)
            m.events[e] = {0x01, 0, static_cast<uint16_t>(4 + e % 26), static_cast<uint8_t>(e % 2),
                           {},   40};
    }
    return p;
}

using Clock = std::chrono::steady_clock;

// Per call: the pauses the protocol requires, our own time, and our share of the whole.
void report(benchmark::State& state, const CountingPause& pause, long long calls,
            Clock::duration own) {
    const double pause_ms = static_cast<double>(pause.total_ms) / static_cast<double>(calls);
    const double own_ms =
        std::chrono::duration<double, std::milli>(own).count() / static_cast<double>(calls);
    state.counters["required_pause_ms"] = pause_ms;
    state.counters["own_ms"] = own_ms;
    state.counters["own_percent"] = 100.0 * own_ms / pause_ms;
    state.counters["total_over_pauses"] = (pause_ms + own_ms) / pause_ms;
}

// Reads the five profiles (a macro on every button) through `bus` for as long as the benchmark
// runs; the pauses of the writes that fill the mouse are not counted.
void read_five_profiles(benchmark::State& state, kv::emu::VirtualBus& bus) {
    CountingPause pause;
    DeviceSession session(bus, pause, kv::device::kCurrentGeneration);
    const DeviceProfile p = macro_on_every_button();
    for (uint8_t i = 0; i < 5; ++i) session.write_profile(i, &p);
    pause.total_ms = 0;
    static DeviceProfile out[5];
    long long calls = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        std::memset(out, 0, sizeof out);
        for (uint8_t i = 0; i < 5; ++i) benchmark::DoNotOptimize(session.read_profile(i, &out[i]));
        ++calls;
    }
    report(state, pause, calls, Clock::now() - start);
}

void BM_ReadFiveProfiles(benchmark::State& state) {
    kv::emu::VirtualBus bus;
    bus.add_mouse(0x1016);
    read_five_profiles(state, bus);
}
BENCHMARK(BM_ReadFiveProfiles)->Unit(benchmark::kMicrosecond);

// Writes a profile with a macro on every button through `bus` for as long as the benchmark runs.
void write_macro_profiles(benchmark::State& state, kv::emu::VirtualBus& bus) {
    CountingPause pause;
    DeviceSession session(bus, pause, kv::device::kCurrentGeneration);
    const DeviceProfile p = macro_on_every_button();
    long long calls = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(session.write_profile(0, &p));
        ++calls;
    }
    report(state, pause, calls, Clock::now() - start);
}

void BM_WriteProfileMacroOnEveryButton(benchmark::State& state) {
    kv::emu::VirtualBus bus;
    bus.add_mouse(0x1016);
    write_macro_profiles(state, bus);
}
BENCHMARK(BM_WriteProfileMacroOnEveryButton)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same read with the pauses really slept: what a user waits for, against the required pauses.
class TimedPause final : public kv::device::Pause {
  public:
    void sleep_ms(int ms) override {
        required_ms += ms;
        real.sleep_ms(ms);
    }
    long long required_ms = 0;
    kv::device::RealPause real;
};

void BM_ReadFiveProfilesSleeping(benchmark::State& state) {
    kv::emu::VirtualBus bus;
    bus.add_mouse(0x1017);
    TimedPause pause;
    DeviceSession session(bus, pause, kv::device::kCurrentGeneration);
    static DeviceProfile out[5];
    long long calls = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (uint8_t i = 0; i < 5; ++i) benchmark::DoNotOptimize(session.read_profile(i, &out[i]));
        ++calls;
    }
    const double wall_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() / calls;
    const double pause_ms = static_cast<double>(pause.required_ms) / static_cast<double>(calls);
    state.counters["required_pause_ms"] = pause_ms;
    state.counters["wall_ms"] = wall_ms;
    state.counters["wall_over_pauses"] = wall_ms / pause_ms;
}
BENCHMARK(BM_ReadFiveProfilesSleeping)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same transfers on a virtual mouse shared through its state file, as the demo, kestro-v
// and tests share one: every command takes the file's lock, looks whether another process
// changed it, and writes back what changed.
class SharedStateFile {
  public:
    SharedStateFile()
        : path_(std::filesystem::temp_directory_path() /
                ("kv_bench_" + std::to_string(::getpid()) + ".state")) {}
    ~SharedStateFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::filesystem::remove(path_.string() + ".lock", ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

void BM_ReadFiveProfilesThroughTheStateFile(benchmark::State& state) {
    SharedStateFile file;
    kv::emu::VirtualBus bus(file.path());
    read_five_profiles(state, bus);
}
BENCHMARK(BM_ReadFiveProfilesThroughTheStateFile)->Unit(benchmark::kMillisecond);

void BM_WriteProfileThroughTheStateFile(benchmark::State& state) {
    SharedStateFile file;
    kv::emu::VirtualBus bus(file.path());
    write_macro_profiles(state, bus);
}
BENCHMARK(BM_WriteProfileThroughTheStateFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
