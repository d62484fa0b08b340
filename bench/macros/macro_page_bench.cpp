// The macro page's own cost: filling it with a full working set (15 macros of 256 events),
// choosing a macro, and taking one recorded input into the macro and the event list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "layouts/layouts.h"
#include "macros/macro_page.h"
#include "macros/macro_recorder.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/notices.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "profiles/working_macros.h"
#include "texts/localized_text.h"
#include "ui/list.h"

namespace {

// A source that reads nothing: the benchmark hands the page its input itself.
struct NoInput final : kv::platform::RawInputSource {
    bool start(Sink, std::string&) override { return true; }
    void stop() override {}
};

struct Page {
    Page() {
        app.folders = kv::platform::single_folder(folder.path().toStdString());
        std::filesystem::create_directories(app.folders.data / "profile");
        for (const kv::texts::LanguageInfo& language : kv::texts::Languages)
            std::filesystem::create_symlink(
                std::filesystem::path(KV_PROGRAM_DIR) / language.skin_folder,
                app.folders.data / language.skin_folder);
        app.notices = &notices;
        app.links = &links;
        app.pointer_settings = &pointer;
        kv::ui::PaintManager::setSkinFolder(folder.path() + "/" +
                                            kv::texts::Languages[0].skin_folder.data());
        window = std::make_unique<kv::app::CPelkaMainWnd>(app);
        auto p = std::make_unique<kv::macros::MacroPage>(
            *window, std::make_unique<kv::platform::ScriptedFileDialogs>(),
            std::make_unique<NoInput>());
        page = p.get();
        window->add_page(std::move(p));
        window->create();
        window->show();
        // The first paint posts the window's start-up, which shows the first page.
        QApplication::processEvents();
        QApplication::processEvents();
        window->select_page(2);
        QApplication::processEvents();
    }
    // Deleted rows go at once, as they would when the event loop runs next.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    QTemporaryDir folder;
    kv::platform::RecordedNotices notices;
    kv::platform::RecordedLinks links;
    kv::platform::MemoryPointerSettings pointer;
    kv::host::AppContext app;
    std::unique_ptr<kv::app::CPelkaMainWnd> window;
    kv::macros::MacroPage* page = nullptr;
};

// 15 macros of 256 events: key presses and releases, delays and mouse buttons in turn.
void fill_profile(kv::profiles::ProfileStore& store) {
    using namespace kv::profiles;
    kv::profiles::ProfileRecord& record = store.profiles[0];
    std::memset(record.macros, 0, sizeof record.macros);
    MacroSet& set = store.macro_set;
    for (int m = 0; m < kUsableMacros; ++m) {
        MacroRecord& macro = set.macros[m];
        std::memset(&macro, 0, sizeof macro);
        set_fixed_text(macro.macro_name, "Macro_" + std::to_string(m + 1));
        for (int e = 0; e < kMaxEvents; ++e) {
            static const struct {
                const char* text;
                int kind;
            } kinds[] = {{" A ", row_kind::kKeyDown},
                         {"0.125", row_kind::kDelay},
                         {" A ", row_kind::kKeyUp},
                         {"Left Click        ", row_kind::kMouseDown}};
            add_macro_event(macro, kinds[e % 4].text, kinds[e % 4].kind, false, 0);
        }
    }
    set.macro_count = kUsableMacros;
}

// From an empty page: 15 name rows and macro 0's 256 event rows built.
void BM_FillEmptyPageWith15MacrosOf256Events(benchmark::State& state) {
    Page p;
    auto empty = kv::profiles::allocate_profile_store();
    for (auto _ : state) {
        state.PauseTiming();
        std::swap(p.app.store, empty);
        p.page->show_profile(0);
        Page::settle();
        std::swap(p.app.store, empty);
        fill_profile(*p.app.store);
        state.ResumeTiming();
        p.page->show_profile(0);
        Page::settle();
    }
}
BENCHMARK(BM_FillEmptyPageWith15MacrosOf256Events)->Unit(benchmark::kMillisecond);

// Showing the profile again over a full page: the rows are reused.
void BM_RefillPageWith15MacrosOf256Events(benchmark::State& state) {
    Page p;
    fill_profile(*p.app.store);
    p.page->show_profile(0);
    for (auto _ : state) {
        p.page->show_profile(0);
        Page::settle();
    }
}
BENCHMARK(BM_RefillPageWith15MacrosOf256Events)->Unit(benchmark::kMillisecond);

void BM_ChooseAMacroOf256Events(benchmark::State& state) {
    Page p;
    fill_profile(*p.app.store);
    p.page->show_profile(0);
    auto* names = p.window->manager().find<kv::ui::List>("macro_name_list");
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % kv::profiles::kUsableMacros;
        names->itemAt(row)->notify("itemclick", row);
        Page::settle();
    }
}
BENCHMARK(BM_ChooseAMacroOf256Events)->Unit(benchmark::kMillisecond);

// Key inputs while recording with measured delays: each a delay event and a key event, stored
// in the macro and shown as a row. A new recording starts when the macro is full, or after
// every `inputs_per_recording` inputs (0: only when full); starting one is not a recorded
// event and is not timed.
void record_inputs(benchmark::State& state, int inputs_per_recording) {
    Page p;
    p.page->show_profile(0);
    p.window->manager().find("macro_new_btn")->notify("click");
    p.window->manager().find<kv::ui::List>("macro_name_list")->itemAt(0)->notify("itemclick", 0);
    QCoreApplication::processEvents();
    kv::platform::RawInput key;
    key.kind = kv::platform::RawInput::Kind::key;
    key.virtual_key = 0x41;
    int inputs = 0;
    for (auto _ : state) {
        const bool due = inputs_per_recording > 0 && inputs++ % inputs_per_recording == 0;
        if (due || !p.app.recording) {
            state.PauseTiming();
            auto& controls = p.window->manager();
            if (p.app.recording) controls.find("macro_record_stop_btn")->notify("click");
            controls.find("macro_record_btn")->notify("click");
            Page::settle();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
        key.down = !key.down;
        key.time += std::chrono::milliseconds(40);
        p.page->raw_input(key);
        QCoreApplication::processEvents();
    }
    state.counters["events_per_input"] = 2;
    state.SetItemsProcessed(state.iterations() * 2);
}

// Recordings that fill the macro: most rows land below the list's view.
void BM_RecordOneInput(benchmark::State& state) {
    record_inputs(state, 0);
}
BENCHMARK(BM_RecordOneInput)->Unit(benchmark::kMicrosecond);

// Short recordings of 12 events: every row lands in view and is drawn.
void BM_RecordOneInputIntoAShortMacro(benchmark::State& state) {
    record_inputs(state, 6);
}
BENCHMARK(BM_RecordOneInputIntoAShortMacro)->Unit(benchmark::kMicrosecond);

// The recording's own logic without the event list: raw input to stored events.
void BM_RecorderOnlyOneInput(benchmark::State& state) {
    kv::macros::MacroRecorder recorder;
    auto macro = std::make_unique<kv::profiles::MacroRecord>();
    std::memset(macro.get(), 0, sizeof *macro);
    recorder.start(kv::macros::MacroRecorder::DelayMode::measured, 0);
    kv::platform::RawInput key;
    key.kind = kv::platform::RawInput::Kind::key;
    key.virtual_key = 0x41;
    for (auto _ : state) {
        key.down = !key.down;
        key.time += std::chrono::milliseconds(40);
        // Always room: the macro below is emptied when it fills, so the recording never ends.
        for (const auto& e : recorder.take(key, false, kv::profiles::kMaxEvents))
            kv::profiles::add_macro_event(*macro, e.text, e.row_kind, false, 0);
        if (macro->event_count >= kv::profiles::kMaxEvents) macro->event_count = 0;
    }
}
BENCHMARK(BM_RecorderOnlyOneInput)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kv::layouts::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
