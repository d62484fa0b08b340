// Recolouring a profile's six pictures in all five skins (30 loads and saves, 5 mask loads),
// and the colour window following a drag across its palette: the notification, the edits,
// the preview, the marker and the repaint of the window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <filesystem>

#include "colours/color_setting_wnd.h"
#include "colours/profile_images.h"
#include "host/app_context.h"
#include "layouts/layouts.h"
#include "platform/qt/notices.h"
#include "texts/localized_text.h"
#include "ui/color_palette.h"
#include "ui/window.h"

namespace fs = std::filesystem;

namespace {

// The built skins' profile pictures and masks, copied: the benchmark rewrites them.
fs::path copy_profile_pictures(const QTemporaryDir& dir) {
    // The returned path is only good while the caller's QTemporaryDir lives, since its destructor
    // deletes the folder.
    const fs::path folder = dir.path().toStdString();
    for (const char* skin : kv::colours::kSkinFolders) {
        fs::create_directories(folder / skin);
        for (const auto& entry : fs::directory_iterator(fs::path(KV_PROGRAM_DIR) / skin)) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 tests for a prefix: "Profile01.png" matches,
            // "OldProfile01.png" does not.
            if (name.rfind("Profile0", 0) == 0 || name == kv::colours::kMaskPicture)
                fs::copy_file(entry.path(), folder / skin / name);
        }
    }
    return folder;
}

void BM_ComposeProfileImages(benchmark::State& state) {
    QTemporaryDir dir;
    const fs::path folder = copy_profile_pictures(dir);
    kv::platform::RecordedNotices notices;
    int step = 0;
    for (auto _ : state) {
        const auto shade = uint8_t(step++ * 37);
        kv::colours::ComposeProfileImages({folder, folder}, notices, 1,
                                          {shade, uint8_t(255 - shade), 40});
    }
    if (!notices.shown.isEmpty()) state.SkipWithError("a picture did not load");
}
// The skins are painted on threads of their own: the time until done, and the work of all of
// them (the process's CPU time).
BENCHMARK(BM_ComposeProfileImages)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_PaletteFollowsTheMouse(benchmark::State& state) {
    kv::ui::PaintManager::setSkinFolder(QString(KV_PROGRAM_DIR) + "/" +
                                        kv::texts::Languages[0].skin_folder.data());
    kv::host::AppContext app;
    app.store->profiles[0].led_colour_choice = kv::colours::CColorSettingWnd::kCustomChoice;
    kv::ui::Window main;
    auto* owner = new kv::ui::Control;
    main.setContent(owner);
    main.show();
    auto* window = new kv::colours::CColorSettingWnd(app, owner, 0);
    window->show_at({});
    auto* palette = window->manager().find<kv::ui::ColorPalette>("color_pannel_palette");
    if (!palette) {
        state.SkipWithError("no palette");
        return;
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), palette->mapToGlobal(QPointF(1, 1)),
                      Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(palette, &press);
    int x = 0;
    for (auto _ : state) {
        x = (x + 7) % palette->width();
        const QPointF at(x, (x / 7) % palette->height());
        QMouseEvent move(QEvent::MouseMove, at, palette->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(palette, &move);
        benchmark::DoNotOptimize(window->grab());  // the whole window drawn again
    }
    if (window->red() + window->green() + window->blue() == 0) state.SkipWithError("no colour");
    window->close();
}
BENCHMARK(BM_PaletteFollowsTheMouse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform when constructed. A variable set to
    // empty counts as set and is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    kv::layouts::init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
