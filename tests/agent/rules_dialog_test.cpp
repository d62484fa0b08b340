// The rules dialog, offscreen on an in-process virtual mouse: opened from the tray and from the
// main page, a running program picked, rules added and removed, the default and a name set, and
// the files on disk are what the user asked for; Escape writes nothing; a file that cannot be
// read is said so and kept byte for byte.
#include "app/rules_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "agent/profile_names.h"
#include "agent/rules_file.h"
#include "app/program_tray.h"
#include "tests/support/program_harness.h"
#include "ui/combo.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;
using kv::app::CRulesDialogWnd;

namespace {

using kv::test::read_text;

class RulesDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        config_ = program.program_folder() / "config";
        ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        fs::create_directories(folder());
    }
    fs::path folder() const { return config_ / "kestro-v"; }
    fs::path rules_file() const { return folder() / kv::agent::kRulesFileName; }
    fs::path names_file() const { return folder() / kv::agent::kNamesFileName; }

    CRulesDialogWnd* open_from_tray() {
        program.app().tray()->rules_action()->trigger();
        kv::test::settle();
        return program.popup<CRulesDialogWnd>();
    }
    template <class T = kv::ui::Control>
    T* control(CRulesDialogWnd* dialog, const QString& name) {
        return dialog->manager().find<T>(name);
    }
    void type(CRulesDialogWnd* dialog, const QString& edit_name, const QString& text) {
        auto* edit = control<kv::ui::Edit>(dialog, edit_name);
        ASSERT_NE(edit, nullptr);
        edit->setText({});
        edit->focusText();  // clicked into, as a user does
        QTest::keyClicks(edit->lineEdit(), text);
    }
    // The row of `list` whose text starts with `start`, or -1.
    static int row_of(kv::ui::List* list, const QString& start) {
        for (int row = 0; list && row < list->count(); ++row)
            if (list->itemAt(row)->text().startsWith(start)) return row;
        return -1;
    }
    kv::agent::Rules rules_on_disk() {
        const kv::agent::RulesLoad load = kv::agent::load_rules(rules_file());
        EXPECT_TRUE(load.ok) << load.error;
        return load.rules;
    }

    kv::test::Program program;
    fs::path config_;
};

TEST(RunningProgramNames, EachFileNameOnceAndOnlyProgramsARuleCanName) {
    using kv::platform::ProgramIdentity;
    const std::vector<ProgramIdentity> running = {
        {"/usr/bin/xeyes", "", ""},
        {"/usr/bin/xeyes", "XEyes", "xeyes"},
        {"/opt/game/game (deleted)", "", ""},  // replaced by an update while it runs
        {"/memfd:sealed-1 (deleted)", "", ""},
        {"", "", ""},  // hidden by the system
        {"/usr/bin/bash", "", ""},
    };
    EXPECT_EQ(kv::app::running_program_names(running),
              (std::vector<std::string>{"bash", "game", "xeyes"}));
}

TEST_F(RulesDialogTest, FromTheTrayItAddsRemovesSetsTheDefaultAndNamesAProfile) {
    // A program of its own name: it shows among the running ones.
    const fs::path game_file = program.program_folder() / "kv_rules_dialog_game";
    fs::copy_file("/bin/sleep", game_file);
    QProcess game;
    game.start(QString::fromStdString(game_file.string()), {"60"});
    ASSERT_TRUE(game.waitForStarted());
    std::string error;
    ASSERT_TRUE(kv::agent::save_rules(rules_file(), {{{"xeyes", 2}, {"xclock", 5}}, {}}, error));
    kv::agent::ProfileNames names;
    names.set_name("251f:1017", 3, "The other mouse's");
    ASSERT_TRUE(kv::agent::save_profile_names(names_file(), names, error));
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);

    CRulesDialogWnd* dialog = open_from_tray();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(program.context().popup_open, 1);
    EXPECT_EQ(dialog->error_text(), "");
    auto* rules = control<kv::ui::List>(dialog, "rules_list");
    ASSERT_EQ(rules->count(), 2);
    EXPECT_EQ(rules->itemAt(0)->text(), "xeyes  →  Profile 2");
    EXPECT_FALSE(control(dialog, "rules_remove_btn")->isEnabled());  // no rule chosen yet

    // Picked from the running programs, for profile 4.
    auto* running = control<kv::ui::List>(dialog, "rules_running_list");
    const int game_row = row_of(running, "kv_rules_dialog_game");
    ASSERT_GE(game_row, 0);
    kv::test::click(running->itemAt(game_row));
    EXPECT_EQ(control<kv::ui::Edit>(dialog, "rules_program_edit")->text(), "kv_rules_dialog_game");
    control<kv::ui::Combo>(dialog, "rules_profile_combo")->selectItem(3);
    kv::test::click(control(dialog, "rules_add_btn"));
    // Typed, and given again: the rule keeps its place and takes the new profile.
    type(dialog, "rules_program_edit", "xclock");
    control<kv::ui::Combo>(dialog, "rules_profile_combo")->selectItem(0);
    kv::test::click(control(dialog, "rules_add_btn"));
    ASSERT_EQ(rules->count(), 3);

    kv::test::click(rules->itemAt(row_of(rules, "xeyes")));
    ASSERT_TRUE(control(dialog, "rules_remove_btn")->isEnabled());
    kv::test::click(control(dialog, "rules_remove_btn"));
    EXPECT_EQ(row_of(rules, "xeyes"), -1);

    control<kv::ui::Combo>(dialog, "rules_default_combo")->selectItem(2);
    type(dialog, "rules_name3_edit", "Aim");
    kv::test::click(control(dialog, "rules_ok_btn"));

    EXPECT_EQ(program.popup<CRulesDialogWnd>(), nullptr);
    EXPECT_EQ(program.context().popup_open, 0);
    EXPECT_EQ(rules_on_disk(), (kv::agent::Rules{{{"xclock", 1}, {"kv_rules_dialog_game", 4}}, 2}));
    const kv::agent::NamesLoad saved = kv::agent::load_profile_names(names_file());
    ASSERT_TRUE(saved.ok) << saved.error;
    EXPECT_EQ(saved.names.name("251f:1016", 3), "Aim");
    EXPECT_EQ(saved.names.name("251f:1017", 3), "The other mouse's");
    // The tiles, the tray and the agent have it at once.
    EXPECT_EQ(program.find("profile3option")->text(), "Aim");
    EXPECT_EQ(program.app().tray()->profile_action(2)->text(), "Profile 3: Aim");
    EXPECT_EQ(program.app().tray()->agent().rules().default_profile, 2);
    game.kill();
    game.waitForFinished();
}

TEST_F(RulesDialogTest, FromTheMainPageEscapeAndBadWordsWriteNothing) {
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);
    kv::test::click(program.find("rules_dialog_btn"));
    QPointer<CRulesDialogWnd> dialog = program.popup<CRulesDialogWnd>();
    ASSERT_NE(dialog, nullptr);

    // A program no rule can name, and a name no profile can have: said, and nothing taken.
    type(dialog, "rules_program_edit", "default");
    kv::test::click(control(dialog, "rules_add_btn"));
    EXPECT_TRUE(dialog->error_text().contains("\"default\" cannot have a rule"))
        << dialog->error_text().toStdString();
    EXPECT_EQ(control<kv::ui::List>(dialog, "rules_list")->count(), 0);
    type(dialog, "rules_program_edit", "xeyes");
    QTest::keyClick(control<kv::ui::Edit>(dialog, "rules_program_edit")->lineEdit(),
                    Qt::Key_Return);
    kv::test::settle();
    EXPECT_EQ(control<kv::ui::List>(dialog, "rules_list")->count(), 1);  // Enter adds it
    auto* name = control<kv::ui::Edit>(dialog, "rules_name1_edit");
    name->setText("Aim\tWork");  // pasted with a tab in it
    kv::test::click(control(dialog, "rules_ok_btn"));
    ASSERT_NE(dialog, nullptr) << "OK took a name no profile can have";
    EXPECT_TRUE(dialog->error_text().startsWith("Profile 1 cannot have this name"))
        << dialog->error_text().toStdString();
    ASSERT_EQ(program.popup<CRulesDialogWnd>(), dialog);
    EXPECT_FALSE(fs::exists(rules_file()));

    QTest::keyClick(dialog, Qt::Key_Escape);
    kv::test::settle();
    EXPECT_EQ(program.popup<CRulesDialogWnd>(), nullptr);
    EXPECT_EQ(program.context().popup_open, 0);
    EXPECT_FALSE(fs::exists(rules_file()));
    EXPECT_FALSE(fs::exists(names_file()));
}

// A file that cannot be read is named in the dialog, its part stays shut and the file keeps
// every byte; the other file is written as asked.
TEST_F(RulesDialogTest, ABrokenFileIsSaidAndKeptByteForByte) {
    const struct {
        const char* broken;  // the file name
        const char* bytes;
    } cases[] = {
        {kv::agent::kRulesFileName, "# mine\ngame = 9\n"},
        {kv::agent::kNamesFileName, "[251f:1016]\n7 = Nope\n"},
    };
    ASSERT_TRUE(program.start());
    ASSERT_FALSE(program.state().not_detected);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.broken);
        fs::remove(rules_file());
        fs::remove(names_file());
        const fs::path broken = folder() / c.broken;
        std::ofstream(broken, std::ios::binary) << c.bytes;
        const bool rules_broken = broken == rules_file();

        CRulesDialogWnd* dialog = open_from_tray();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->error_text().contains(QString::fromStdString(broken.string()) +
                                                  " cannot be read"))
            << dialog->error_text().toStdString();
        EXPECT_EQ(control(dialog, "rules_add_btn")->isEnabled(), !rules_broken);
        EXPECT_EQ(control<kv::ui::Edit>(dialog, "rules_name2_edit")->isReadOnly(), !rules_broken);
        if (!rules_broken) {
            type(dialog, "rules_program_edit", "xeyes");
            kv::test::click(control(dialog, "rules_add_btn"));
        }
        type(dialog, "rules_name2_edit", "Aim");
        kv::test::click(control(dialog, "rules_ok_btn"));
        EXPECT_EQ(program.popup<CRulesDialogWnd>(), nullptr);

        EXPECT_EQ(read_text(broken), c.bytes);
        if (rules_broken) {
            const kv::agent::NamesLoad names = kv::agent::load_profile_names(names_file());
            ASSERT_TRUE(names.ok) << names.error;
            EXPECT_EQ(names.names.name("251f:1016", 2), "Aim");
        } else {
            EXPECT_EQ(rules_on_disk(), (kv::agent::Rules{{{"xeyes", 1}}, {}}));
        }
    }
}

// The running programs' list with the keys alone: Tab reaches it from the program's field, the
// arrows, Home and End move the selection, and Enter picks the row as a click does: the program
// goes into the field, and the dialog stays open.
TEST_F(RulesDialogTest, TheRunningProgramsListTakesTheKeys) {
    ASSERT_TRUE(program.start());
    CRulesDialogWnd* dialog = open_from_tray();
    ASSERT_NE(dialog, nullptr);
    auto* running = control<kv::ui::List>(dialog, "rules_running_list");
    ASSERT_GE(running->count(), 3) << "too few programs running to move through";
    auto* field = control<kv::ui::Edit>(dialog, "rules_program_edit");
    field->focusText();
    for (int press = 0; press < 20 && dialog->focusWidget() != running; ++press)
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(dialog->focusWidget(), running) << "Tab never reached the list";

    const int last = running->count() - 1;
    const struct {
        Qt::Key key;
        int row;
    } moves[] = {{Qt::Key_Home, 0},   {Qt::Key_Down, 1},    {Qt::Key_Down, 2}, {Qt::Key_Up, 1},
                 {Qt::Key_End, last}, {Qt::Key_Down, last}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const auto& move : moves) {
        QTest::keyClick(running, move.key);
        EXPECT_EQ(running->currentIndex(), move.row) << move.key;
    }
    QTest::keyClick(running, Qt::Key_Return);
    kv::test::settle();
    EXPECT_TRUE(dialog->isVisible()) << "Enter on the list answered the dialog";
    EXPECT_EQ(field->text(), running->itemAt(1)->text());
    EXPECT_FALSE(fs::exists(rules_file()));  // nothing saved
}

}  // namespace
