// Builds every window from its layout with each language skin, offscreen, and saves
// screenshots: <out>/<language>/<window>.png. The program's page classes are stood in
// for by a generic page that loads the layout its tag names.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "layouts/layouts.h"
#include "sample_content.h"
#include "ui/button.h"
#include "ui/color_palette.h"
#include "ui/container.h"

using namespace kv::ui;
namespace shots = kv::screenshots;

namespace {

// passFactory tells whether custom tags inside the page's own layout are resolved too. With false
// the layout is built with an empty Factory, so makeControl is not asked about its tags.
struct PageTag {
    const char* tag;
    int layout;  // 0: no layout, the page stays empty
    bool passFactory;
};
// The program's own tags and the layouts their classes load.
const PageTag kPages[] = {
    {"PelkaMainControl", 213, true}, {"PelkaPerformance", 214, true}, {"PelkaMacro", 211, false},
    {"PelkaSupport", 0, false},      {"PelkaCalibration", 0, false},  {"Sensor3360", 234, false},
    {"Sensor9800", 235, false},      {"Sensor3360pm", 236, false},    {"Sensor9800pm", 237, false},
};

// Problems of the current shot. It is global because makePage has no other way to report: it runs
// inside loadLayout, through the factory callback.
QStringList g_problems;

// Declared early because makePage and makeControl call each other: a page with passFactory set may
// contain further pages. A layout that names its own tag would recurse without end.
Control* makeControl(const QString& tag);

// Returns a container even when the layout fails to build. The errors go to g_problems, so the
// rest of the window is still drawn while the shot counts as failed.
Control* makePage(const PageTag& page) {
    auto* container = new Container;
    if (page.layout == 0) return container;
    LayoutBuilder builder;
    Control* root =
        builder.buildResource(page.layout, page.passFactory ? Factory(makeControl) : Factory());
    g_problems << builder.errors();
    if (root) container->add(root);
    return container;
}

// Returns a new control for a known tag and null for an unknown one.
Control* makeControl(const QString& tag) {
    for (const PageTag& page : kPages)
        if (tag == page.tag) return makePage(page);
    if (tag == "ColorPalette") return new ColorPalette;
    return nullptr;
}

struct Shot {
    const char* name;
    int layout;
    int page;        // main window: the tab to show
    int sensorType;  // main window: 1 or 2
    int kind;        // popups: which label to show
};
// The name becomes the file name, so it must be unique within this table or a later shot
// overwrites an earlier one. kind has to stay a single digit, because takeShot packs it with the
// layout number: layout 221 with kind 4 becomes 2214.
const Shot kShots[] = {
    {"219-main-control", 219, 0, 1, 0}, {"219-main-control-sensor2", 219, 0, 2, 0},
    {"219-performance", 219, 1, 1, 0},  {"219-performance-sensor2", 219, 1, 2, 0},
    {"219-macro", 219, 2, 1, 0},        {"221-save", 221, 0, 0, 4},
    {"221-reset", 221, 0, 0, 5},        {"221-exit", 221, 0, 0, 2},
    {"221-not-detected", 221, 0, 0, 3}, {"177-macro-limit", 177, 0, 0, 0},
    {"177-repeat-1-99", 177, 0, 0, 1},  {"220-single-key", 220, 0, 0, 0},
    {"179-macro-play", 179, 0, 0, 0},   {"216-colour", 216, 0, 0, 0},
    {"212-pad-select", 212, 0, 0, 0},   {"222-calibration", 222, 0, 0, 0},
};

// shot.page indexes tabs unchecked and must be 0 to 2. The tab button and the page are set
// separately, so both have to be switched for the picture to agree. sensorType counts from 1, the
// sensor pages from 0.
void showMainPage(Window& window, const Shot& shot) {
    const char* const tabs[] = {"maincontrolbtn", "performancebtn", "macromanagebtn"};
    if (auto* tab = window.manager().find<Option>(tabs[shot.page])) tab->setSelected(true, false);
    if (auto* pages = window.manager().find<TabLayout>("Tabs")) pages->selectItem(shot.page);
    for (const char* name : {"TabSensorUI", "TabSensorPMUI"})
        if (auto* sensor = window.manager().find<TabLayout>(name))
            sensor->selectItem(shot.sensorType - 1);
}

// g_problems is cleared first, so that problems of the previous shot are not blamed on this one. A
// window that cannot be loaded ends the shot before anything is filled in or saved.
bool takeShot(const Shot& shot, int language, const QDir& out) {
    g_problems.clear();
    Window window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    if (!window.loadLayout(shot.layout, makeControl)) {
        std::fprintf(stderr, "layout %d: %s\n", shot.layout,
                     qPrintable(window.layoutErrors().join("; ")));
        return false;
    }
    g_problems << window.layoutErrors();
    if (shot.layout == 219) {
        showMainPage(window, shot);
        shots::fillMainWindow(window, language);
    } else {
        shots::fillPopup(window, shot.layout * 10 + shot.kind, language);
    }
    window.show();
    // Lets the events queued by show() run before the errors are collected and the picture is
    // taken.
    QApplication::processEvents();
    g_problems << window.manager().errors();
    for (const QString& problem : g_problems)
        std::fprintf(stderr, "%s/%s: %s\n", qPrintable(shots::languageCode(language)), shot.name,
                     qPrintable(problem));
    // Saving stands on the left of && so that a picture is written even when there are problems to
    // look into.
    return window.saveScreenshot(out.filePath(QString(shot.name) + ".png")) && g_problems.isEmpty();
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which chooses its platform when constructed. A value already in
    // the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication has by now removed the options it knows, such as -platform, from argc, so just
    // the two folders are counted.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <program folder with the skins> <output folder>\n",
                     argv[0]);
        return 2;
    }
    kv::layouts::init();
    const QDir program(QString::fromLocal8Bit(argv[1]));
    int failures = 0;
    for (int language = 0; language < shots::kLanguageCount; ++language) {
        // Set before the windows of this round are built, so that they load with this language's
        // skin.
        PaintManager::setSkinFolder(program.filePath(shots::skinFolder(language)));
        QDir out(QString::fromLocal8Bit(argv[2]));
        // The folder is created first because cd() fails on a missing one and would leave out at
        // the parent.
        out.mkpath(shots::languageCode(language));
        out.cd(shots::languageCode(language));
        for (const Shot& shot : kShots) failures += takeShot(shot, language, out) ? 0 : 1;
    }
    std::printf("screenshots in %s, %d with problems\n", argv[2], failures);
    return failures == 0 ? 0 : 1;
}
