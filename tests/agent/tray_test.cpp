// The tray's menu and the agent inside the program, offscreen on an in-process virtual mouse:
// names on the menu and the tiles, a switch from the menu, the agent following the running
// programs through the program's device queue and the window following it, and the window
// closing the program as before where no tray is.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "agent/profile_names.h"
#include "agent/rules_file.h"
#include "app/program_tray.h"
#include "tests/support/program_harness.h"
#include "texts/localized_text.h"
#include "ui/button.h"

namespace fs = std::filesystem;

namespace {

class TrayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config_ = program.program_folder() / "config";
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        // No display: the running programs decide, as in a session whose window is unknown.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
    }
    fs::path folder() const { return config_ / "kestro-v"; }
    kv::app::ProgramTray& tray() { return *program.app().tray(); }
    void write_rules(const kv::agent::Rules& rules) {
        std::string error;
        ASSERT_TRUE(kv::agent::save_rules(folder() / kv::agent::kRulesFileName, rules, error));
    }
    int active() { return program.mouse().state.active_profile; }
    bool tile_selected(int index) {
        auto* tile = dynamic_cast<kv::ui::Option*>(
            program.find(QStringLiteral("profile%1option").arg(index + 1)));
        return tile && tile->isSelected();
    }

    kv::test::Program program;
    fs::path config_;
};

TEST_F(TrayTest, MenuNamesTheProfilesAndSwitchesTheMouse) {
    kv::agent::ProfileNames names;
    names.set_name("251f:1016", 2, "Aim");
    names.set_name("251f:1017", 2, "Another mouse's");
    std::string error;
    ASSERT_TRUE(kv::agent::save_profile_names(folder() / kv::agent::kNamesFileName, names, error));
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);

    EXPECT_EQ(tray().profile_action(1)->text(), "Profile 2: Aim");
    EXPECT_EQ(tray().profile_action(2)->text(), "Profile 3");
    EXPECT_EQ(program.find("profile2option")->text(), "Aim");
    EXPECT_EQ(program.find("kprofile2option")->text(), "Aim");
    EXPECT_EQ(program.find("profile3option")->text(), "");
    EXPECT_FALSE(tray().icon_shown());  // offscreen has no tray

    tray().profile_action(1)->trigger();
    kv::test::settle();
    EXPECT_EQ(active(), 2);
    EXPECT_EQ(tray().active(), 1);
    EXPECT_TRUE(tray().profile_action(1)->isChecked());
    EXPECT_EQ(tray().tooltip(), "Kestro V: Profile 2: Aim");
    EXPECT_EQ(program.state().shown_profile, 1);
    EXPECT_TRUE(tile_selected(1));

    // Edits of the shown profile are not put aside by a switch: the mouse switches, the window
    // keeps showing the edited profile until the user saves or drops it.
    program.context().editor.set_in_use(1, false);
    program.window()->update_unsaved_marks();
    ASSERT_TRUE(program.window()->profiles().unsaved().profile_has_unsaved_edits(1));
    tray().profile_action(3)->trigger();
    kv::test::settle();
    EXPECT_EQ(active(), 4);
    EXPECT_EQ(program.state().shown_profile, 1);
    EXPECT_EQ(program.context().store->profiles[1].in_use, 0);

    // The language of the menu is the program's.
    kv::texts::language_index = 3;
    emit tray().menu().aboutToShow();
    kv::test::settle();
    EXPECT_EQ(tray().profile_action(1)->text(), "Profil 2: Aim");
    EXPECT_EQ(tray().exit_action()->text(), "Beenden");
    kv::texts::language_index = 0;
}

TEST_F(TrayTest, AgentFollowsTheRunningProgramsThroughTheDeviceQueue) {
    // A program of its own: other users of this machine may run any common one.
    const fs::path game_file = program.program_folder() / "kv_tray_test_game";
    fs::copy_file("/bin/sleep", game_file);
    write_rules({{{game_file.string(), 5}}, 1});
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);
    tray().profile_action(2)->trigger();
    kv::test::settle();
    ASSERT_EQ(active(), 3);

    tray().automatic_action()->setChecked(true);
    ASSERT_TRUE(tray().agent().running());
    ASSERT_TRUE(QTest::qWaitFor([&] { return active() == 1; }, 10'000));  // the default
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.state().shown_profile == 0; }, 10'000));

    QProcess game;
    game.start(QString::fromStdString(game_file.string()), {"60"});
    ASSERT_TRUE(game.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return active() == 5; }, 10'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.state().shown_profile == 4; }, 10'000));
    EXPECT_TRUE(tile_selected(4));
    EXPECT_EQ(tray().active(), 4);

    game.kill();
    game.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return active() == 1; }, 10'000));

    // A new rules file (kestro-v rules default 2, or the dialog) is followed at once.
    write_rules({{{game_file.string(), 5}}, 2});
    EXPECT_TRUE(QTest::qWaitFor([&] { return active() == 2; }, 10'000));
    // A broken one is kept, and nothing switches meanwhile.
    std::ofstream(folder() / kv::agent::kRulesFileName) << "game = 9\n";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tray().agent().rules_error().empty(); }, 10'000));
    EXPECT_TRUE(tray().agent().rules().rules.empty());

    tray().automatic_action()->setChecked(false);
    EXPECT_FALSE(tray().agent().running());
}

// Automatic switching stays as the user left it: the next start finds it on, and turning it
// off is kept as well.
TEST_F(TrayTest, AutomaticSwitchingIsKeptForTheNextStart) {
    const fs::path kept = folder() / "automatic_switching";
    fs::create_directories(folder());
    std::ofstream(kept) << "on\n";
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);
    EXPECT_TRUE(tray().automatic_action()->isChecked());
    EXPECT_TRUE(tray().agent().running());

    tray().automatic_action()->setChecked(false);
    EXPECT_FALSE(tray().agent().running());
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "off\n");
}

TEST_F(TrayTest, WithoutATrayClosingTheWindowEndsTheProgram) {
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);
    ASSERT_FALSE(tray().icon_shown());
    QSignalSpy quit(program.window(), &kv::app::CPelkaMainWnd::quitRequested);
    program.window()->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return quit.count() == 1; }, 10'000));
}

}  // namespace
