// `mouse_utility --screenshot`: the built program, run as a user runs it without a display, in a
// program folder of its own over the virtual mouse. Every window comes out as a picture, in one
// language or in each; the run always ends, whatever notice it meets or program it finds running.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "emulator/state_file.h"
#include "platform/qt/single_instance.h"
#include "texts/localized_text.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBuilt = KV_PROGRAM_DIR;

// What one language's run writes: each page, each popup and each confirmation.
const QStringList kWindows = {"main_control",
                              "function_menu",
                              "single_key",
                              "performance",
                              "macro_manager",
                              "macro_recorded",
                              "macro_rename",
                              "macro_mouse_event_menu",
                              "macro_play_options",
                              "colour_window",
                              "pad_window",
                              "calibration_idle",
                              "calibration_running",
                              "confirm_exit",
                              "confirm_not_detected",
                              "confirm_save",
                              "confirm_reset",
                              "confirm_unsaved",
                              "message_box_0",
                              "message_box_1",
                              "main_control_other_sensor",
                              "performance_other_sensor",
                              "rules_dialog"};

// Every layout the program has: each window, page and panel it can show.
std::set<int> every_layout() {
    std::set<int> ids;
    for (const auto& entry : fs::directory_iterator(KV_LAYOUTS_DIR))
        if (entry.path().extension() == ".xml") ids.insert(std::stoi(entry.path().stem().string()));
    return ids;
}

// The layouts the pictures of a run show, from the listing beside them.
std::set<int> layouts_shown(const QString& folder) {
    std::set<int> ids;
    std::ifstream listing(QDir(folder).filePath("layouts.txt").toStdString());
    for (std::string line; std::getline(listing, line);) {
        std::istringstream words(line.substr(line.find(':') + 1));
        for (int id; words >> id;) ids.insert(id);
    }
    return ids;
}

struct Outcome {
    int exit_code = -1;
    QString errors;  // standard error
};

class Screenshots : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_program = root() / "program";
        fs::create_directories(m_program);
        fs::copy_file(kBuilt / "mouse_utility", m_program / "mouse_utility");
        for (const auto& language : kv::texts::Languages)
            fs::create_directory_symlink(kBuilt / std::string(language.skin_folder),
                                         m_program / std::string(language.skin_folder));
        fs::create_directories(runtime());
        fs::permissions(runtime(), fs::perms::owner_all);
        kv::emu::save_state_file(root() / "mouse.state", {kv::emu::factory_state(0x1016)});
    }

    void with_library() {
        fs::create_symlink(kBuilt / "libkestro_v_api.so", m_program / "libkestro_v_api.so");
    }
    void set_language(int language) {
        std::ofstream(m_program / "config.ini")
            << "[Configuration Option]\nlang=0" << language << "\n";
    }
    std::string config_ini() const {
        std::ifstream in(m_program / "config.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    Outcome run(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KESTRO_V_EMULATOR", QString::fromStdString(root() / "mouse.state"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime()));
        env.insert("TMPDIR", m_dir.path());
        env.insert("HOME", m_dir.path());
        env.insert("GSETTINGS_BACKEND", "memory");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(m_program / "mouse_utility"), arguments);
        Outcome r;
        // A run that waits for an answer nobody gives never ends: that is the failure.
        if (!p.waitForFinished(240'000)) {
            p.kill();
            p.waitForFinished();
            r.errors = "did not end";
            return r;
        }
        r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.errors = QString::fromLocal8Bit(p.readAllStandardError());
        return r;
    }

    // Every window's picture in `folder`, each one a real picture of a window.
    static void expect_every_window(const QString& folder) {
        for (const QString& name : kWindows) {
            const QImage picture(QDir(folder).filePath(name + ".png"));
            EXPECT_FALSE(picture.isNull()) << folder.toStdString() << "/" << name.toStdString();
            EXPECT_GE(picture.width(), 100) << name.toStdString();
        }
        EXPECT_EQ(QImage(QDir(folder).filePath("main_control.png")).size(), QSize(1025, 701));
    }

    fs::path root() const { return m_dir.path().toStdString(); }
    fs::path runtime() const { return root() / "runtime"; }
    QString out() const { return m_dir.filePath("shots"); }

    QTemporaryDir m_dir;
    fs::path m_program;
};

// The program already runs: the screenshots are taken all the same, and the language asked
// for is not what the user's program starts in next time.
TEST_F(Screenshots, OneLanguageWhileTheProgramRuns) {
    with_library();
    set_language(0);
    kv::platform::SingleInstance running("mouse_utility", QString::fromStdString(runtime()));
    ASSERT_EQ(running.start(), kv::platform::SingleInstance::Start::First);
    ASSERT_TRUE(running.announce_main_window());

    const Outcome r = run({"--screenshot", out(), "--language", "de"});
    ASSERT_EQ(r.exit_code, 0) << r.errors.toStdString();
    // Nothing about the window manager an offscreen run does not have.
    EXPECT_FALSE(r.errors.contains(QLatin1String("does not support"))) << r.errors.toStdString();
    expect_every_window(out());
    // A window, page or panel the program can show and no picture shows fails here.
    EXPECT_EQ(layouts_shown(out()), every_layout());
    EXPECT_NE(config_ini().find("lang=00"), std::string::npos) << config_ini();
}

TEST_F(Screenshots, EveryLanguageInItsOwnFolder) {
    with_library();
    set_language(3);
    const Outcome r = run({"--screenshot", out(), "--language", "all"});
    ASSERT_EQ(r.exit_code, 0) << r.errors.toStdString();
    for (const auto& language : kv::texts::Languages)
        expect_every_window(QDir(out()).filePath(QString::fromLatin1(language.code.data())));
    // The words are the language's own: the German page is not the English one.
    const QString english = QDir(out()).filePath("en/main_control.png");
    const QString german = QDir(out()).filePath("de/main_control.png");
    EXPECT_NE(QImage(english), QImage(german));
    EXPECT_NE(config_ini().find("lang=03"), std::string::npos) << config_ini();
}

// Without the device library the program ends with its own exit code and says on standard
// error which file it looked for and why it did not load; its notice does not wait for a
// hand: in a screenshot run it becomes a picture, in any offscreen run it is answered.
TEST_F(Screenshots, LibraryMissingEndsEveryHeadlessRun) {
    const struct {
        QStringList arguments;
        bool notice_picture;
    } cases[] = {{{"--screenshot", "shots"}, true}, {{}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QStringList arguments = c.arguments;
        if (!arguments.isEmpty()) arguments[1] = out();
        QDir(out()).removeRecursively();
        const Outcome r = run(arguments);
        EXPECT_EQ(r.exit_code, 3);
        const std::string errors = r.errors.toStdString();
        EXPECT_NE(errors.find((m_program / "libkestro_v_api.so").string()), std::string::npos)
            << errors;
        EXPECT_NE(errors.find("No such file"), std::string::npos) << errors;
        EXPECT_NE(errors.find("load QV api failed"), std::string::npos) << errors;
        EXPECT_EQ(QFile::exists(QDir(out()).filePath("notice_1.png")), c.notice_picture);
    }
}

// At scale 2 every picture has twice the pixels of its 1x picture and is drawn from the skin's
// 2x art: the main window's caption band is the 2x background's pixel for pixel.
TEST_F(Screenshots, AtScaleTwoFromTheDoubleArt) {
    with_library();
    const QString once = QDir(out()).filePath("1x"), twice = QDir(out()).filePath("2x");
    for (const auto& [folder, scale] : {std::pair{once, "1"}, std::pair{twice, "2"}}) {
        const Outcome r = run({"--screenshot", folder, "--language", "en", "--scale", scale});
        ASSERT_EQ(r.exit_code, 0) << r.errors.toStdString();
    }
    for (const QString& name : kWindows) {
        const QSize size = QImage(QDir(once).filePath(name + ".png")).size();
        EXPECT_EQ(QImage(QDir(twice).filePath(name + ".png")).size(), size * 2)
            << name.toStdString();
    }
    const QImage main(QDir(twice).filePath("main_control.png"));
    ASSERT_EQ(main.size(), QSize(2050, 1402));
    const QImage art(QString::fromStdString(
        (kBuilt / std::string(kv::texts::Languages[0].skin_folder) / "MCBox@2x.png").string()));
    ASSERT_EQ(art.size(), main.size());
    const QRect caption(400, 20, 800, 100);  // words and edges, no control over them
    EXPECT_EQ(main.copy(caption).convertToFormat(QImage::Format_RGB32),
              art.copy(caption).convertToFormat(QImage::Format_RGB32));
}

TEST_F(Screenshots, UnknownLanguageOrScaleIsAUsageError) {
    with_library();
    const QString past_the_last = QString::number(kv::texts::kLanguageCount);
    for (const QStringList& arguments :
         {QStringList{"--screenshot", out(), "--language", "xx"},
          QStringList{"--screenshot", out(), "--language", past_the_last},
          QStringList{"--language", "de"}, QStringList{"--screenshot", out(), "--scale", "4"},
          QStringList{"--screenshot", out(), "--scale", "two"}, QStringList{"--scale", "2"}}) {
        const Outcome r = run(arguments);
        EXPECT_EQ(r.exit_code, 2) << arguments.join(' ').toStdString();
    }
    EXPECT_FALSE(QDir(out()).exists());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
