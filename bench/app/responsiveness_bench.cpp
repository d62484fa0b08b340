// How the program feels on the virtual mouse with the protocol's real pauses: the time from
// start until the shown profile's settings are on the screen, and the longest stretch the
// user-interface thread is kept from its event loop during start, a save, a calibration, a
// colour confirmed in the colour window (the profile pictures of five skins recoloured) and a
// language change (a heartbeat timer on that thread measures the gaps between its ticks).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/application.h"
#include "app/main_window.h"
#include "colours/color_setting_wnd.h"
#include "colours/profile_images.h"
#include "device_exports/exports_backend.h"
#include "emulator/virtual_bus.h"
#include "platform/device_monitor.h"
#include "platform/pointer_settings_memory.h"
#include "ui/combo.h"
#include "ui/list.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Ticks as often as the user-interface thread lets it; the longest gap is the longest stretch
// the thread spent away from its event loop.
struct Heartbeat {
    Heartbeat() {
        timer.setInterval(1);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            if (last)
                longest_ms = std::max(
                    longest_ms, std::chrono::duration<double, std::milli>(now - *last).count());
            last = now;
            ++ticks;
        });
        timer.start();
    }
    QTimer timer;
    std::optional<Clock::time_point> last;
    double longest_ms = 0;
    int ticks = 0;
};

// A page that notes when a profile reaches the pages.
struct WatchingPage final : kv::host::Page {
    kv::host::PageRoutes routes() const override { return {}; }
    void show_profile(int index) override {
        if (!shown_at) shown_at = Clock::now(), shown = index;
    }
    std::optional<Clock::time_point> shown_at;
    int shown = -1;
};

// The program on an in-memory virtual mouse whose library sleeps the real pauses. The profile
// pictures are copies of the built ones (recolouring rewrites them); the rest is linked.
struct Program {
    Program() {
        bus.add_mouse(0x1017);
        kv::device::use_backend(&bus, &pause);
        const fs::path built = KV_PROGRAM_DIR;
        const fs::path here = folder.path().toStdString();
        for (const char* skin : kv::colours::kSkinFolders) {
            fs::create_directories(here / skin);
            for (const auto& entry : fs::directory_iterator(built / skin)) {
                const std::string file = entry.path().filename().string();
                if (file.rfind("Profile0", 0) == 0 || file == kv::colours::kMaskPicture)
                    fs::copy_file(entry.path(), here / skin / file);
                else
                    fs::create_symlink(entry.path(), here / skin / file);
            }
        }
        std::ofstream(fs::path(folder.path().toStdString()) / "config.ini")
            << "[Configuration Option]\nnumber=02\n";
    }
    ~Program() { kv::device::use_backend(nullptr, nullptr); }

    std::unique_ptr<kv::app::CPelkaMiceApp> start(WatchingPage*& page) {
        kv::app::StartOptions options;
        options.program_folder = folder.path().toStdString();
        options.instance_name = QString("kestro_responsiveness_bench_%1").arg(++runs);
        options.library_file = nullptr;  // the exports linked into this program
        auto app = std::make_unique<kv::app::CPelkaMiceApp>(options);
        app->set_notices(&notices);
        app->set_links(&links);
        app->set_pointer_settings(&pointer);
        app->set_device_monitor(std::make_unique<kv::platform::ManualDeviceMonitor>());
        if (!app->start()) return nullptr;
        auto owned = std::make_unique<WatchingPage>();
        page = owned.get();
        app->main_window()->add_page(std::move(owned));
        app->main_window()->grab();  // the first paint posts "windowinit"
        return app;
    }

    kv::emu::VirtualBus bus;
    kv::device::RealPause pause;
    QTemporaryDir folder;
    kv::platform::RecordedNotices notices;
    kv::platform::RecordedLinks links;
    kv::platform::MemoryPointerSettings pointer;
    int runs = 0;
};

void wait_until(const std::function<bool()>& done) {
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (!done());
}

// The first visible colour window.
kv::colours::CColorSettingWnd* colour_window() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = dynamic_cast<kv::colours::CColorSettingWnd*>(w);
            window && window->isVisible())
            return window;
    return nullptr;
}

// Each colour flow takes another swatch, so that every run paints the pictures anew.
QString iteration_colour() {
    static int run = 0;
    return QString("default_color0%1_option").arg(run++ % 6 + 2);
}

void post_click(kv::ui::PaintManager& manager, const QString& control) {
    kv::ui::Notification click;
    click.type = "click";
    click.sender = manager.find(control);
    manager.post(click);
}

void BM_StartUntilTheShownProfileIsOnScreen(benchmark::State& state) {
    Program program;
    for (auto _ : state) {
        const auto start = Clock::now();
        WatchingPage* page = nullptr;
        auto app = program.start(page);
        if (!app) state.SkipWithError("start failed");
        auto& profiles = app->main_window()->profiles();
        wait_until([&] { return page->shown_at && !profiles.is_unread(page->shown); });
        state.SetIterationTime(std::chrono::duration<double>(*page->shown_at - start).count());
        if (page->shown != 2) state.SkipWithError("another profile was shown first");
        // The reads behind it are not part of the measure.
        wait_until([&] { return app->context().device_access.idle(); });
    }
}
BENCHMARK(BM_StartUntilTheShownProfileIsOnScreen)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BM_LongestWindowStretch(benchmark::State& state) {
    Program program;
    double start_ms = 0, save_ms = 0, calibration_ms = 0, whole_start_ms = 0, colour_ms = 0,
           language_ms = 0, macro_ms = 0;
    for (auto _ : state) {
        WatchingPage* page = nullptr;
        {
            Heartbeat beat;
            const auto begun = Clock::now();
            auto app = program.start(page);
            if (!app) state.SkipWithError("start failed");
            auto& access = app->context().device_access;
            wait_until([&] { return page->shown_at && access.idle(); });
            whole_start_ms = ms_since(begun);
            start_ms = std::max(start_ms, beat.longest_ms);

            beat.longest_ms = 0;
            bool saved = false;
            app->main_window()->profiles().save_profile(2, [&](bool) { saved = true; });
            wait_until([&] { return saved && access.idle(); });
            save_ms = std::max(save_ms, beat.longest_ms);

            // A calibration's device work: the run is started, then its result read.
            beat.longest_ms = 0;
            access.run<bool>(
                [](kv::device::DeviceLibrary& d) { return d.set_pad_calibration_control(1); });
            bool measured = false;
            access.run<bool>(
                [](kv::device::DeviceLibrary& d) {
                    uint8_t status[7] = {};
                    return d.get_pad_calibration_data(status);
                },
                [&](bool) { measured = true; });
            wait_until([&] { return measured && access.idle(); });
            calibration_ms = std::max(calibration_ms, beat.longest_ms);

            // A preset colour confirmed for the shown profile: the mouse takes it and the
            // pictures of every skin are painted in it.
            beat.longest_ms = 0;
            kv::ui::PaintManager& main = app->main_window()->manager();
            post_click(main, "profile3clrsettingoption");
            wait_until([&] { return colour_window() != nullptr; });
            kv::ui::PaintManager& colours = colour_window()->manager();
            post_click(colours, "defaultcoloroption");
            post_click(colours, iteration_colour());
            post_click(colours, "colorwnd_ok_btn");
            wait_until([&] { return colour_window() == nullptr && access.idle(); });
            app->main_window()->grab();  // the pictures drawn again
            colour_ms = std::max(colour_ms, beat.longest_ms);

            // Another language and back: other skin pictures, texts and positions.
            auto* combo = main.find<kv::ui::Combo>("selectlanguagecmb");
            for (int language : {2, 0}) {
                beat.longest_ms = 0;
                combo->selectItem(language);
                wait_until([&] { return access.idle(); });
                app->main_window()->grab();
                QCoreApplication::processEvents();
                language_ms = std::max(language_ms, beat.longest_ms);
            }

            // A macro added and deleted on the macro page: the macro file (2 MB) written anew.
            post_click(main, "macromanagebtn");
            wait_until([&] { return access.idle(); });
            beat.longest_ms = 0;
            const int ticks_before = beat.ticks;
            main.find("macro_new_btn")->notify("click");
            auto* names = main.find<kv::ui::List>("macro_name_list");
            if (!names || names->count() == 0) state.SkipWithError("no macro to delete");
            const int last = names->count() - 1;
            names->itemAt(last)->notify("itemclick", last);
            main.find("macro_delete_btn")->notify("click");
            // The clicks are posted: the heartbeat goes on past them before the file is waited for.
            wait_until([&] { return beat.ticks > ticks_before + 5 && access.idle(); });
            QCoreApplication::processEvents();
            macro_ms = std::max(macro_ms, beat.longest_ms);
        }
    }
    state.counters["start_all_read_ms"] = whole_start_ms;
    state.counters["longest_start_ms"] = start_ms;
    state.counters["longest_save_ms"] = save_ms;
    state.counters["longest_calibration_ms"] = calibration_ms;
    state.counters["longest_colour_ms"] = colour_ms;
    state.counters["longest_language_ms"] = language_ms;
    state.counters["longest_macro_file_ms"] = macro_ms;
}
BENCHMARK(BM_LongestWindowStretch)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
