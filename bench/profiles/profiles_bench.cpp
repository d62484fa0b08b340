// Our own cost of the profile work: converting all five profiles to and from the device record
// (goal: under 5 ms) and a macro-file round trip of 2 MB (goal: under 20 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "profiles/device_conversion.h"
#include "profiles/macro_events.h"
#include "profiles/macro_file.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// A store whose five profiles each play seven full macros.
std::unique_ptr<ProfileStore> busy_store() {
    auto store = allocate_profile_store();
    reset_all_profiles(*store, 120);
    for (int slot = 0; slot < 7; ++slot) {
        MacroRecord& m = store->macro_set.macros[slot];
        for (int i = 0; i < 64; ++i) {
            add_macro_event(m, " A ", row_kind::kKeyDown, false, 0);
            add_macro_event(m, "0.040", row_kind::kDelay, false, 0);
            add_macro_event(m, "Left Click        ", row_kind::kMouseUp, false, 0);
            add_macro_event(m, "0.020", row_kind::kDelay, false, 0);
        }
    }
    store->macro_set.macro_count = 7;
    for (ProfileRecord& r : store->profiles)
        for (int slot = 0; slot < 7; ++slot) {
            r.button_function[slot] = 15;
            r.button_param[slot] = slot + 1;
        }
    return store;
}

void BM_ConvertFiveProfilesBothWays(benchmark::State& state) {
    auto store = busy_store();
    auto devices = std::make_unique<DeviceProfile[]>(kProfileCount);
    for (auto _ : state) {
        for (int p = 0; p < kProfileCount; ++p)
            fill_device_profile(*store, p, kSensorType2, devices[p]);
        for (int p = 0; p < kProfileCount; ++p) {
            rewrite_form(devices[p]);  // stands in for the mouse's read form
            take_device_profile(*store, p, devices[p], {kSensorType2, 120, nullptr});
        }
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_ConvertFiveProfilesBothWays)->Unit(benchmark::kMillisecond);

void BM_MacroFileRoundTrip(benchmark::State& state) {
    auto store = busy_store();
    auto back = std::make_unique<MacroSet>();
    const auto path = std::filesystem::temp_directory_path() / "kv_bench_Macros";
    std::string error;
    for (auto _ : state) {
        if (!write_macro_file(path, store->macro_set, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read_macro_file(path, *back));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_MacroFileRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kv::profiles
