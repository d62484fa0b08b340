// Showing a profile on the buttons, DPI and performance pages, and opening a button's function
// menu, in the program's main window offscreen with the English skin. Goal: each under one frame
// (16 ms). No mouse is bound: the time is the pages' own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>

#include "app/main_window.h"
#include "buttons/dpi_panel.h"
#include "buttons/main_control_page.h"
#include "buttons/performance_page.h"
#include "layouts/layouts.h"
#include "platform/pointer_settings_memory.h"
#include "profiles/profile_defaults.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/popup_menu.h"

namespace {

struct Program {
    Program() {
        app.folders = kv::platform::single_folder(folder.path().toStdString());
        app.notices = &notices;
        app.links = &links;
        app.pointer_settings = &pointer;
        kv::ui::PaintManager::setSkinFolder(QString(KV_PROGRAM_DIR) + "/" +
                                            kv::texts::Languages[0].skin_folder.data());
        window = std::make_unique<kv::app::CPelkaMainWnd>(app);
        auto main_page = std::make_unique<kv::buttons::MainControlPage>(*window);
        auto dpi_page = std::make_unique<kv::buttons::DpiPanel>(*window);
        auto performance_page = std::make_unique<kv::buttons::PerformancePage>(*window);
        pages = {main_page.get(), dpi_page.get(), performance_page.get()};
        main = main_page.get();
        window->add_page(std::move(main_page));
        window->add_page(std::move(dpi_page));
        window->add_page(std::move(performance_page));
        window->create();
        kv::profiles::reset_all_profiles(*app.store, 120);
        auto& set = app.store->macro_set;
        for (int m = 0; m < 15; ++m)
            std::snprintf(set.macros[m].macro_name, sizeof set.macros[m].macro_name, "Macro_%d",
                          m + 1);
        set.macro_count = 15;
        app.store->profiles[1].button_function[2] = 16;
        app.store->profiles[1].button_param[2] = 0x41;
        window->state().sensor_type = kv::profiles::kSensorType1;
        window->state().not_detected = 1;  // no first-paint read of a mouse
        window->show();
    }
    QTemporaryDir folder;
    kv::platform::RecordedNotices notices;
    kv::platform::RecordedLinks links;
    kv::platform::MemoryPointerSettings pointer;
    kv::host::AppContext app;
    std::unique_ptr<kv::app::CPelkaMainWnd> window;
    std::vector<kv::host::Page*> pages;
    kv::buttons::MainControlPage* main = nullptr;
};

// Made in main, between the application's start and end.
Program* g_program = nullptr;
Program& program() {
    return *g_program;
}

// The pages' part of showing a profile: button texts, DPI panels, performance controls.
void BM_RefreshPages(benchmark::State& state) {
    Program& p = program();
    int index = 0;
    for (auto _ : state) {
        for (kv::host::Page* page : p.pages) page->show_profile(index);
        index = (index + 1) % 5;
    }
}
BENCHMARK(BM_RefreshPages)->Unit(benchmark::kMillisecond);

// The whole of showing a profile as a click on a profile option does it, with the redraw.
void BM_ShowProfile(benchmark::State& state) {
    Program& p = program();
    int index = 0;
    for (auto _ : state) {
        p.window->show_profile(index);
        p.window->repaint();
        index = (index + 1) % 5;
    }
}
BENCHMARK(BM_ShowProfile)->Unit(benchmark::kMillisecond);

// A click on a button box until its menu is on screen, fifteen macros in the Macro sub-menu.
void BM_OpenFunctionMenu(benchmark::State& state) {
    Program& p = program();
    auto* box = p.window->manager().find<kv::ui::Button>("button_2_btn");
    for (auto _ : state) {
        box->activate();
        kv::ui::PopupMenu* menu = p.main->open_menu();
        if (!menu || !menu->isVisible()) state.SkipWithError("no menu");
        if (menu) menu->repaint();
        state.PauseTiming();
        if (menu) menu->hide();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFunctionMenu)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kv::layouts::init();
    benchmark::Initialize(&argc, argv);
    auto p = std::make_unique<Program>();
    g_program = p.get();
    benchmark::RunSpecifiedBenchmarks();
    p.reset();
    benchmark::Shutdown();
    return 0;
}
