// Costs of the toolkit layer, offscreen: building a 300-control layout and
// painting it once, and reloading the skin across three windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include "ui/layout_builder.h"
#include "ui/window.h"

namespace {

using namespace kv::ui;

// 300 controls: 20 rows of a label, an option, a button, an edit, a slider, ...
QString bigLayout() {
    QString xml =
        "<Window size=\"1025,701\" caption=\"0,0,80,40\"><Font name=\"Verdana\" size=\"12\"/>"
        "<VerticalLayout name=\"root\" bkimage=\"file='bk.png' source='0,0,100,100'\">";
    // n counts the root layout, the row layouts and the controls in them: 1 + 20 + 279 = 300. Each
    // of the first 19 rows takes 15 numbers; the last one names its controls c287 to c299, so it
    // holds 13 instead of 14.
    int n = 1;
    for (int row = 0; row < 20; ++row) {
        xml += "<HorizontalLayout height=\"34\">";
        // The row layout uses up a number of its own, so control names skip one between rows: c2
        // to c15, then c17 to c30.
        ++n;
        for (int col = 0; col < 14 && n < 300; ++col, ++n) {
            const QString name = QString("c%1").arg(n);
            switch (col % 5) {
                case 0:
                    xml += QString(
                               "<Label name=\"%1\" width=\"70\" text=\"Label %1\" "
                               "textcolor=\"#00FFFFFF\"/>")
                               .arg(name);
                    break;
                case 1:
                    // The row number goes into the group name, so the three options of a row
                    // (columns 1, 6 and 11) share one group.
                    xml +=
                        QString(
                            "<Option name=\"%1\" width=\"70\" group=\"g%2\" "
                            "normalimage=\"file='opt.png' source='0,0,20,20' mask='0xffffffff'\"/>")
                            .arg(name)
                            .arg(row);
                    break;
                case 2:
                    xml += QString(
                               "<Button name=\"%1\" width=\"70\" text=\"Go\" "
                               "normalimage=\"btn.png\" hotimage=\"btn.png\"/>")
                               .arg(name);
                    break;
                case 3:
                    xml += QString(
                               "<Edit name=\"%1\" width=\"70\" text=\"50\" bkcolor=\"#FF000000\"/>")
                               .arg(name);
                    break;
                default:
                    xml += QString(
                               "<Slider name=\"%1\" width=\"70\" min=\"0\" max=\"20\" value=\"4\" "
                               "thumbimage=\"btn.png\"/>")
                               .arg(name);
                    break;
            }
        }
        xml += "</HorizontalLayout>";
    }
    return xml + "</VerticalLayout></Window>";
}

// Two folders hold the same three file names in different colours, so switching the skin folder
// changes the pixels while the layout text stays the same. The folders are deleted with this
// object, so it is declared before the windows that use them.
struct Skin {
    QTemporaryDir first, second;
    Skin() {
        for (QTemporaryDir* dir : {&first, &second}) {
            for (const char* name : {"bk.png", "opt.png", "btn.png"}) {
                QImage picture(100, 100, QImage::Format_ARGB32);
                picture.fill(dir == &first ? Qt::darkBlue : Qt::darkRed);
                picture.save(dir->filePath(name));
            }
        }
        // The folder must be set before a layout is built, because the layout names its pictures
        // without a path.
        PaintManager::setSkinFolder(first.path());
    }
};

// Window and builder live inside the loop, so each pass times construction, parsing, painting and
// teardown. The pictures and the layout text are prepared outside it.
void BuildAndFirstPaint(benchmark::State& state) {
    Skin skin;
    const QString xml = bigLayout();
    for (auto _ : state) {
        Window window;
        LayoutBuilder builder(&window.manager());
        window.setContent(builder.buildText(xml));
        // Grabbing renders the window without showing it, so the paint happens here and not later
        // in an event loop.
        QImage frame = window.grab().toImage();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(BuildAndFirstPaint)->Unit(benchmark::kMillisecond);

// The three windows are built and painted once before the loop, which keeps first-time costs out
// of the measurement.
void SkinReloadThreeWindows(benchmark::State& state) {
    Skin skin;
    const QString xml = bigLayout();
    Window windows[3];
    for (Window& w : windows) {
        LayoutBuilder builder(&w.manager());
        w.setContent(builder.buildText(xml));
        w.grab();
    }
    bool flip = false;
    for (auto _ : state) {
        // Setup left the first folder in use, so flipping before the switch makes pass one load
        // the second. The folders then alternate, and no pass reloads the set already shown.
        flip = !flip;
        PaintManager::setSkinFolder(flip ? skin.second.path() : skin.first.path());
        PaintManager::reloadAllImages();
        for (Window& w : windows) {
            QImage frame = w.grab().toImage();
            benchmark::DoNotOptimize(frame.constBits());
        }
    }
}
BENCHMARK(SkinReloadThreeWindows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // This has to precede QApplication, which chooses its platform plugin when constructed. A
    // value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has already taken its own options out of argc and argv, so the benchmark
    // library parses what is left.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
