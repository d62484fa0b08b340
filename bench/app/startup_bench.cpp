// Start-up to the first paint with the five profiles shown, on the virtual
// mouse. The protocol's pauses are counted, not slept, so the time measured is
// our own; the counters put it beside the pauses the mouse requires.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>

#include "app/application.h"
#include "app/main_window.h"
#include "colours/profile_images.h"
#include "device_exports/exports_backend.h"
#include "emulator/virtual_bus.h"
#include "platform/pointer_settings_memory.h"

namespace fs = std::filesystem;

namespace {

void BM_StartToProfilesShown(benchmark::State& state) {
    kv::emu::VirtualBus bus;
    bus.add_mouse(0x1017);
    kv::device::CountingPause pause;
    kv::device::use_backend(&bus, &pause);

    QTemporaryDir folder;
    for (const char* skin : kv::colours::kSkinFolders)
        fs::create_symlink(fs::path(KV_PROGRAM_DIR) / skin,
                           fs::path(folder.path().toStdString()) / skin);

    double own_ms = 0;
    long long runs = 0;
    for (auto _ : state) {
        kv::platform::RecordedNotices notices;
        kv::platform::RecordedLinks links;
        kv::platform::MemoryPointerSettings pointer;
        kv::app::StartOptions options;
        options.program_folder = folder.path().toStdString();
        options.instance_name = QString("kestro_startup_bench_%1").arg(runs);
        options.library_file = nullptr;  // the exports linked into this program
        const long long pause_before = pause.total_ms;
        const auto start = std::chrono::steady_clock::now();

        kv::app::CPelkaMiceApp app(options);
        app.set_notices(&notices);
        app.set_links(&links);
        app.set_pointer_settings(&pointer);
        if (!app.start()) state.SkipWithError("start failed");
        app.main_window()->grab();  // the first paint posts "windowinit"
        // which reads and shows the five profiles, on the device worker
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        } while (!app.context().device_access.idle());

        own_ms +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (app.main_window()->state().not_detected) state.SkipWithError("no mouse");
        state.counters["required_pause_ms"] = double(pause.total_ms - pause_before);
        ++runs;
    }
    state.counters["own_ms"] = own_ms / double(runs);
    kv::device::use_backend(nullptr, nullptr);
}
BENCHMARK(BM_StartToProfilesShown)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
