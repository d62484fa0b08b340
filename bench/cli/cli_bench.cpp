// kestro-v's own cost around a write, beside the seconds the mouse's pauses take: the trip
// through the mouse model that finds what the mouse cannot hold, and profile documents.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "cli/held_profile.h"
#include "cli/profile_json.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"
#include "profiles/working_macros.h"

namespace {

// A profile with six macro buttons of 128 events each: the most a write carries.
std::unique_ptr<kv::profiles::ProfileStore> full_store() {
    auto store = kv::profiles::allocate_profile_store();
    kv::profiles::reset_all_profiles(*store, 120);
    auto& r = store->profiles[0];
    r.macro_count = 6;
    for (int m = 0; m < 6; ++m) {
        for (int e = 0; e < 128; ++e)
            kv::profiles::add_macro_event(
                r.macros[m], e % 2 ? " B " : "0.100",
                e % 2 ? kv::profiles::row_kind::kKeyDown : kv::profiles::row_kind::kDelay, false,
                0);
        const int slot = m < 3 ? m : m + 1;  // every button but the profile switch
        r.button_function[slot] = 15, r.button_param[slot] = m + 1, r.macro_repeat[slot] = 1;
    }
    r.lod_level = 10;
    kv::profiles::load_macros_from_profile(*store, 0);
    return store;
}

void HeldReportOfAFullProfile(benchmark::State& state) {
    const auto store = full_store();
    for (auto _ : state) benchmark::DoNotOptimize(kv::cli::held_report(*store, 0, 1));
}
BENCHMARK(HeldReportOfAFullProfile)->Unit(benchmark::kMillisecond);

void DocumentWriteAndRead(benchmark::State& state) {
    const auto store = full_store();
    auto record = std::make_unique<kv::profiles::ProfileRecord>();
    for (auto _ : state) {
        const std::string text = kv::cli::profile_document(store->profiles[0], 1);
        std::vector<std::string> problems;
        benchmark::DoNotOptimize(kv::cli::read_profile_document(text, *record, problems));
    }
}
BENCHMARK(DocumentWriteAndRead)->Unit(benchmark::kMillisecond);

}  // namespace
