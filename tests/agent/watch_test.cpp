// kestro-v watch as a user runs it: on a virtual X display with openbox, windows of small X
// programs taking the focus in turn; without a window manager, programs starting and ending.
// What counts is what the mouse shows (kestro-v info on the same virtual mouse) and what the
// agent says.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "emulator/state_file.h"
#include "tests/desktop/x_desktop.h"
#include "tests/support/run_program.h"
#include "tests/support/wait_for.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

using kv::test::wait_for;

namespace {

using kv::test::read_text;

class Watch : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root_ = dir_.path().toStdString();
        fs::create_directories(root_ / "runtime");
        fs::permissions(root_ / "runtime", fs::perms::owner_all);
        kv::emu::save_state_file(state(), {kv::emu::factory_state(0x1016)});
    }
    void TearDown() override {
        for (auto& p : programs_) {
            p->kill();
            p->waitForFinished(3000);
        }
        if (agent_.state() != QProcess::NotRunning) {
            agent_.terminate();
            EXPECT_TRUE(agent_.waitForFinished(5000));
            EXPECT_EQ(agent_.exitCode(), 0) << output();
        }
    }

    fs::path state() const { return root_ / "mouse.state"; }
    fs::path rules() const { return root_ / "config" / "kestro-v" / "profile_rules"; }

    // The user's folders in the test's own, the virtual mouse, and a display or none.
    kv::test::EnvironmentChanges changes(bool display) const {
        kv::test::EnvironmentChanges changes{
            {"HOME", root_.string()},
            {"XDG_CONFIG_HOME", (root_ / "config").string()},
            {"XDG_RUNTIME_DIR", (root_ / "runtime").string()},
            {"KESTRO_V_EMULATOR", state().string()},
        };
        if (!display) changes.push_back({"DISPLAY", std::nullopt});
        return changes;
    }
    QProcessEnvironment environment(bool display) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] : changes(display)) {
            if (value)
                env.insert(QString::fromStdString(name), QString::fromStdString(*value));
            else
                env.remove(QString::fromStdString(name));
        }
        return env;
    }

    // What kestro-v says to `args` on the test's mouse, standard output and error together.
    std::string tool(const std::string& args) const {
        return kv::test::run_tool(state(), kv::test::split_words(args), changes(false)).out;
    }
    int active_profile() const {
        const std::string info = tool("info");
        const size_t at = info.find("Active profile   ");
        return at == std::string::npos ? 0 : info[at + 17] - '0';
    }
    bool wait_profile(int profile) {
        return wait_for([&] { return active_profile() == profile; });
    }

    void start_agent(bool display) {
        agent_.setProcessEnvironment(environment(display));
        agent_.setProcessChannelMode(QProcess::MergedChannels);
        agent_.start(QString::fromStdString(kv::test::program_file("kestro-v").string()),
                     {"watch"});
        ASSERT_TRUE(agent_.waitForStarted(5000));
    }
    std::string output() {
        said_ += agent_.readAll().toStdString();
        return said_;
    }
    bool wait_said(const std::string& text, size_t count = 1) {
        return wait_for([&] { return said_count(text) >= count; });
    }

    QProcess& start_program(const QString& program, const QStringList& args = {},
                            bool display = true) {
        programs_.push_back(std::make_unique<QProcess>());
        QProcess& p = *programs_.back();
        p.setProcessEnvironment(environment(display));
        p.start(program, args);
        EXPECT_TRUE(p.waitForStarted(5000));
        return p;
    }
    // A mapped top-level window of `wm_class`, once its program shows it.
    static QString xdotool(const QStringList& args) {
        QProcess p;
        p.start("xdotool", args);
        p.waitForFinished(20000);
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    }
    // The mapped top-level window whose WM_CLASS instance is `instance`, once it is shown.
    static QString window_of(const QString& instance) {
        return xdotool({"search", "--sync", "--onlyvisible", "--classname", instance})
            .section('\n', -1);
    }
    static void activate(const QString& window) { xdotool({"windowactivate", "--sync", window}); }
    size_t said_count(const std::string& text) {
        const std::string all = output();
        size_t found = 0;
        for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1))
            ++found;
        return found;
    }

    QTemporaryDir dir_;
    fs::path root_;
    QProcess agent_;
    std::string said_;
    std::vector<std::unique_ptr<QProcess>> programs_;
};

// xcalc and xlogo take the focus (xeyes and xclock refuse it, so a window manager never makes
// them active); xedit has no rule.
TEST_F(Watch, TheProfileFollowsTheWindowInFrontAndComesBackWithTheMouse) {
    ASSERT_EQ(tool("rules add xcalc 2 "), "");
    ASSERT_EQ(tool("rules add XLogo 3"), "");
    ASSERT_EQ(tool("rules default 1"), "");
    ASSERT_EQ(tool("activate 5"), "");
    const QString calc = window_of((start_program("xcalc"), "xcalc"));
    const QString logo = window_of((start_program("xlogo"), "xlogo"));
    const QString edit = window_of((start_program("xedit"), "xedit"));
    const auto factory = kv::emu::factory_state(0x1016);

    start_agent(true);
    ASSERT_TRUE(wait_said("following the window in front")) << output();
    activate(calc);
    EXPECT_TRUE(wait_profile(2)) << output();
    activate(logo);
    EXPECT_TRUE(wait_profile(3)) << output();
    activate(edit);
    EXPECT_TRUE(wait_profile(1)) << output();
    // Said in order: once this is said, everything before it is too.
    ASSERT_TRUE(wait_said("profile 1 for window class Xedit")) << output();

    // Another window of a program whose profile is active: nothing is sent. The next switch
    // shows that the focus change before it was taken.
    const QString calc2 = window_of((start_program("xcalc", {"-name", "calc2"}), "calc2"));
    const size_t switches_to_2 = said_count("profile 2 for") + 1;
    const size_t switches_to_3 = said_count("profile 3 for");
    activate(calc);
    ASSERT_TRUE(wait_said("profile 2 for", switches_to_2)) << output();
    activate(calc2);
    activate(logo);
    ASSERT_TRUE(wait_said("profile 3 for", switches_to_3 + 1)) << output();
    EXPECT_EQ(said_count("profile 2 for"), switches_to_2) << output();

    // Pulled out, the mouse misses a focus change; plugged in again, it gets its profile.
    ASSERT_EQ(tool("unplug"), "");
    activate(calc);
    ASSERT_TRUE(wait_said("no mouse answered: profile 2 when it is back")) << output();
    ASSERT_EQ(tool("plug"), "");
    EXPECT_TRUE(wait_profile(2)) << output();

    // Only the active profile was written.
    const auto mouse = kv::emu::load_state_file(state()).at(0);
    for (int p = 0; p < 5; ++p) EXPECT_EQ(mouse.profiles[p], factory.profiles[p]) << p;
}

TEST_F(Watch, ABrokenRulesFileIsKeptAndTheAgentGoesOnWithNoRules) {
    const std::string broken = "# my rules\nxcalc = 7\n";
    fs::create_directories(rules().parent_path());
    std::ofstream(rules(), std::ios::binary) << broken;
    ASSERT_EQ(tool("activate 4"), "");
    start_agent(true);
    EXPECT_TRUE(wait_said(rules().string() + ": line 2: the profile must be 1 to 5, not \"7\"; "
                                             "going on with no rules until the file is mended"))
        << output();
    const QString calc = window_of((start_program("xcalc"), "xcalc"));
    activate(calc);
    EXPECT_EQ(read_text(rules()), broken);
    EXPECT_EQ(agent_.state(), QProcess::Running) << output();

    // Mended, the file is read again at once.
    std::ofstream(rules().string() + ".new", std::ios::binary) << "xcalc = 2\n";
    fs::rename(rules().string() + ".new", rules());
    EXPECT_TRUE(wait_profile(2)) << output();
    EXPECT_EQ(active_profile(), 2);
}

// Without a window manager no window is known to be in front: the running programs decide.
TEST_F(Watch, WithoutAWindowTheRunningProgramsDecide) {
    // A program of its own name, so no other process on the machine matches the rule.
    const fs::path game = root_ / "kv_watch_game";
    fs::copy_file("/bin/sleep", game);
    ASSERT_EQ(tool("rules add " + game.string() + " 4"), "");
    ASSERT_EQ(tool("rules default 1"), "");
    ASSERT_EQ(tool("activate 5"), "");
    start_agent(false);
    ASSERT_TRUE(wait_said("following the running programs: no X display")) << output();
    EXPECT_TRUE(wait_profile(1)) << output();
    QProcess& running = start_program(QString::fromStdString(game.string()), {"600"}, false);
    EXPECT_TRUE(wait_profile(4)) << output();
    running.kill();
    running.waitForFinished(3000);
    EXPECT_TRUE(wait_profile(1)) << output();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new kv::test::XDesktopEnvironment);
    static int app_argc = 1;
    static char name[] = "agent_watch_test";
    static char* app_argv[] = {name, nullptr};
    // QTest::qWait needs the application object; this process draws nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(app_argc, app_argv);
    return RUN_ALL_TESTS();
}
