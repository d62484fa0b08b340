/*
 * Builds a main window over a temporary program folder for each fixture and runs the tests. main()
 * writes a state file without mice and puts its path in the environment before a fixture can bind
 * the device library; attach_mice() later rewrites that same file. The skin writer and
 * shown_picture() go through one list of picture names, where the position in the list gives the
 * colour, so a drawn pixel leads back to a file name.
 */
#include "tests/app/app_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <array>
#include <fstream>
#include <sstream>

#include "app/main_window.h"
#include "app/page_classes.h"
#include "emulator/state_file.h"
#include "layouts/layouts.h"
#include "texts/localized_text.h"
#include "ui/container.h"
#include "ui/control.h"
#include "ui/layout_builder.h"

namespace fs = std::filesystem;

namespace kv::test {

// The device library reads KESTRO_V_EMULATOR once per process: one state file, rewritten by
// each test, which the virtual mouse reloads.
const fs::path& state_file() {
    // Runs once, at the first call, so the path stays the same for the whole process; the process
    // id keeps test programs running side by side apart.
    static const fs::path file = [] {
        const fs::path dir = fs::temp_directory_path() / ("kv_app_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        return dir / "mouse.state";
    }();
    return file;
}

namespace {

// The pictures the profile controls name, each with its own colour.
QStringList test_picture_files() {
    // The order matters, as an index here is also the colour's index: Profile01-1.png is 0,
    // Profile02-1.png is 7, and ColorSettingbutton2.png is the last, 40.
    QStringList files;
    for (int profile = 1; profile <= 5; ++profile)
        for (int state = 1; state <= 7; ++state)
            files << QString("Profile0%1-%2.png").arg(profile).arg(state);
    for (const char* button : {"ProfileSavebutton", "ProfileDefaultbutton", "ColorSettingbutton"})
        for (int state = 1; state <= 2; ++state)
            files << QString("%1%2.png").arg(button).arg(state);
    return files;
}

}  // namespace

void attach_mice(const std::vector<emu::MouseState>& mice) {
    emu::save_state_file(state_file(), mice);
}

std::vector<emu::MouseState> attached_mice() {
    return emu::load_state_file(state_file());
}

AppFixture::AppFixture(bool with_library) {
    // Comes first: the profile, skin and settings paths are all derived from these folders.
    app.folders = platform::single_folder(fs::path(folder.path().toStdString()));
    fs::create_directories(profile_folder());
    app.notices = &notices;
    app.links = &links;
    app.pointer_settings = &pointer;
    texts::language_index = 0;
    ui::PaintManager::setSkinFolder(
        QString::fromStdString((app.folders.skins / texts::Languages[0].skin_folder).string()));
    if (with_library) {
        EXPECT_TRUE(app.device.bind(KV_PROGRAM_DIR));
        app.device.close();  // a session left open by an earlier test
    }
    EXPECT_TRUE(window.loadLayout(app::CPelkaMainWnd::kLayoutId, app::CDialogBuilderCallbackEx{}))
        << window.layoutErrors().join('\n').toStdString();
}

AppFixture::~AppFixture() {
    // Device access stops before the session is closed, so that no job is left working on a closed
    // one.
    app.device_access.stop();
    if (app.device.loaded()) app.device.close();
}

bool AppFixture::settle(int timeout_ms) {
    return QTest::qWaitFor([this] { return app.device_access.idle(); }, timeout_ms);
}

std::string AppFixture::settings_text() const {
    std::ifstream in(app.settings_file(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void AppFixture::write_settings(const std::string& text) const {
    std::ofstream(app.settings_file(), std::ios::binary) << text;
}

namespace {

// Distinct, opaque and never the white that the pictures' colour key removes.
QColor picture_colour(int index) {
    // With 41 pictures the index ends at 40: from (20, 200, 40) to (220, 40, 160), all within 0 to
    // 255. A longer list must keep green from going below 0, which it does after index 50.
    return QColor::fromRgb(20 + 5 * index, 200 - 4 * index, 40 + 3 * index);
}

}  // namespace

void write_test_skin(const fs::path& folder) {
    fs::create_directories(folder);
    const QStringList files = test_picture_files();
    for (int index = 0; index < files.size(); ++index) {
        const QString& file = files[index];
        QImage picture(40, 40, QImage::Format_ARGB32);
        picture.fill(picture_colour(index));
        const QString path = QString::fromStdString((folder / file.toStdString()).string());
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }
    // A mask that marks nothing: recolouring leaves the pictures as they are.
    QImage mask(40, 40, QImage::Format_ARGB32);
    mask.fill(Qt::white);
    EXPECT_TRUE(mask.save(QString::fromStdString((folder / "ProfileSetting.png").string())));
}

QString shown_picture(ui::Control* control) {
    if (!control) return "<no control>";
    const QImage shot = control->grab().toImage();
    // One pixel is enough, since each test picture is a single plain colour.
    const QColor shown = shot.pixelColor(shot.width() / 2, shot.height() / 2);
    const QStringList files = test_picture_files();
    for (int index = 0; index < files.size(); ++index)
        if (picture_colour(index).rgb() == shown.rgb()) return files[index];
    // Alpha is written first, so opaque white reads #ffffffff.
    return shown.name(QColor::HexArgb);
}

}  // namespace kv::test

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; the choice must be made before QApplication is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Before the library's first call: it reads the variable once and needs a readable file.
    kv::test::attach_mice({});
    qputenv("KESTRO_V_EMULATOR", QByteArray::fromStdString(kv::test::state_file().string()));
    QApplication application(argc, argv);
    kv::layouts::init();
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    // The error code overload does not throw on a failed removal, so the tests' result is still
    // returned.
    fs::remove_all(kv::test::state_file().parent_path(), ignored);
    return result;
}
