// The agent's rules: the file's text both ways, which profile a program wants, the file on
// disk, and kestro-v rules editing it (a broken file refused and kept as it was).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "agent/rules_file.h"
#include "tests/support/run_program.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;
using kv::agent::Rules;
using kv::platform::ProgramIdentity;

namespace {

using kv::test::read_text;

// These tests follow the rules from text to a chosen profile, then through edits in memory and on
// disk, and last through the kestro-v program. Rules hold an ordered list of programs with their
// profiles and an optional default, and the order matters because the first match wins. The
// RulesFile tests work in a folder of their own, where each kestro-v run is a new process that
// knows only what the file holds.
TEST(Rules, TextIsReadOrRefusedWithTheLine) {
    struct Case {
        const char* text;
        const char* error;  // empty: read, with `rules`
        // Left empty in the refused cases, where it is not compared.
        Rules rules;
    };
    const Case cases[] = {
        {"", "", {}},
        {"# only a comment\n\n   \n", "", {}},
        {"default = 1\nxcalc = 2\n/opt/game/bin/game=5\r\n", "", {{{"xcalc", 2}, {"/opt/game/bin/game", 5}}, 1}},
        {"  Some Game  =  3  ", "", {{{"Some Game", 3}}, {}}},
        // The last '=' splits: the profile is a number, a name may hold '='.
        {"a=b = 4\n", "", {{{"a=b", 4}}, {}}},
        {"xcalc 2\n", "line 1: expected PROGRAM = PROFILE", {}},
        {"# x\nxcalc = 6\n", "line 2: the profile must be 1 to 5, not \"6\"", {}},
        {"xcalc = 0\n", "line 1: the profile must be 1 to 5, not \"0\"", {}},
        {"xcalc = 22\n", "line 1: the profile must be 1 to 5, not \"22\"", {}},
        {"xcalc =\n", "line 1: the profile must be 1 to 5, not \"\"", {}},
        {" = 2\n", "line 1: no program before '='", {}},
        {"default = 1\ndefault = 2\n", "line 2: a second default (the first is on line 1)", {}},
        {"xcalc = 1\n\nxcalc = 2\n", "line 3: xcalc has a rule already on line 1", {}},
    };
    for (const Case& c : cases) {
        const auto parsed = kv::agent::parse_rules(c.text);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        if (!*c.error) {
            ASSERT_TRUE(parsed.rules) << c.text;
            EXPECT_EQ(*parsed.rules, c.rules) << c.text;
            // What is written reads back the same.
            EXPECT_EQ(kv::agent::parse_rules(kv::agent::format_rules(c.rules)).rules, c.rules);
        } else {
            // A refused text gives no rules at all, not even the good lines before the bad one.
            EXPECT_FALSE(parsed.rules) << c.text;
        }
    }
}

TEST(Rules, TheFirstMatchingRuleElseTheDefault) {
    // "/opt/game/bin/game" fits both the path's rule and the name's rule, so these two lines in
    // this order show that the earlier one wins. The default stands first in the text but is used
    // only when no rule matches.
    const Rules rules = *kv::agent::parse_rules("default = 1\n"
                                                "/opt/game/bin/game = 5\n"
                                                "game = 4\n"
                                                "xcalc = 2\n")
                             .rules;
    struct Case {
        ProgramIdentity program;
        std::optional<int> wanted;
    };
    // A rule has to match the whole name, so xcalculator and game.sh fall to the default 1. Case
    // counts for an executable but not for a window class: "/usr/bin/Xcalc" gets 1, while the
    // class "XCALC" gets 2.
    const Case cases[] = {
        {{"/opt/game/bin/game", "", ""}, 5},  // the path's rule comes first
        {{"/usr/games/game", "", ""}, 4},     // the name's rule for another path
        {{"/usr/bin/xcalc", "", ""}, 2},
        {{"", "XCalc", "xcalc"}, 2},          // a window class in any case, either part
        {{"", "XCALC", ""}, 2},
        {{"", "", "XCalc"}, 2},
        {{"/usr/bin/Xcalc", "", ""}, 1},      // an executable's name as it is written
        {{"/usr/bin/xcalculator", "", ""}, 1},
        {{"/opt/game/bin/game.sh", "", ""}, 1},
        {{"", "", ""}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv::agent::wanted_profile(rules, c.program), c.wanted)
            << c.program.executable << " " << c.program.window_class;

    Rules no_default = rules;
    // Without a default, an unmatched program wants nothing, which differs from wanting profile 1.
    no_default.default_profile.reset();
    EXPECT_EQ(kv::agent::wanted_profile(no_default, ProgramIdentity{"/bin/ls", "", ""}),
              std::nullopt);

    // Running programs: the first rule in the file's order whose program runs.
    const std::vector<ProgramIdentity> running = {
        {"/usr/bin/xcalc", "", ""}, {"/usr/bin/bash", "", ""}, {"/usr/games/game", "", ""}};
    // xcalc is first among the running programs, but "game = 4" stands above "xcalc = 2" in the
    // rules, so the answer is 4.
    EXPECT_EQ(kv::agent::wanted_profile(rules, running), 4);
    // Only bash runs here and no rule names it, which leaves the default.
    EXPECT_EQ(kv::agent::wanted_profile(rules, {running[1]}), 1);
}

TEST(Rules, EditsKeepThePlaceOfARule) {
    Rules rules;
    kv::agent::set_rule(rules, "a", 1);
    kv::agent::set_rule(rules, "b", 2);
    // Setting "a" again changes its profile where it stands; moving it behind "b" would change
    // which rule wins when both programs run.
    kv::agent::set_rule(rules, "a", 3);
    EXPECT_EQ(rules.rules, (std::vector<kv::agent::Rule>{{"a", 3}, {"b", 2}}));
    EXPECT_TRUE(kv::agent::remove_rule(rules, "a"));
    // The result tells whether there was a rule to remove, so the second call gives false.
    EXPECT_FALSE(kv::agent::remove_rule(rules, "a"));
    EXPECT_EQ(rules.rules, (std::vector<kv::agent::Rule>{{"b", 2}}));
    // None of these would read back as the same program: '#' starts a comment, outer blanks are
    // trimmed, a line break splits the rule, and "default" is the key of the default. Blanks
    // inside a name are fine.
    for (const char* bad : {"", "default", "#game", " game", "game ", "two\nlines"})
        EXPECT_FALSE(kv::agent::program_problem(bad).empty()) << bad;
    EXPECT_TRUE(kv::agent::program_problem("/opt/My Game/game").empty());
}

class RulesFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("kv_rules_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a stopped run with the same process id may have left.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path file() const { return dir_ / "config" / "kestro-v" / kv::agent::kRulesFileName; }

    // kestro-v with its rules in this test's folder.
    kv::test::ProgramRun tool(const std::string& args) const {
        ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
        // Words in single quotes stay one argument, which lets a step pass '/opt/My Game/game'
        // with its blank.
        return kv::test::run_program(kv::test::program_file("kestro-v"),
                                     kv::test::split_words("--emulate=" + (dir_ / "m.state").string() +
                                                           " " + args));
    }

    fs::path dir_;
};

TEST_F(RulesFile, LivesInTheUsersConfigFolder) {
    EXPECT_EQ(kv::agent::rules_file({"/home/u", "", ""}), "/home/u/.config/kestro-v/profile_rules");
    // An absolute config folder goes before the home folder; a relative one, as in the next check,
    // is not used.
    EXPECT_EQ(kv::agent::rules_file({"/home/u", "/cfg", ""}), "/cfg/kestro-v/profile_rules");
    EXPECT_EQ(kv::agent::rules_file({"", "relative", ""}), fs::path());
}

TEST_F(RulesFile, ReadsWhatWasSavedAndNamesWhatIsWrong) {
    // No file yet: no rules, no error.
    EXPECT_TRUE(kv::agent::load_rules(file()).ok);

    Rules rules{{{"xcalc", 2}}, 3};
    std::string error;
    // The folders above the file do not exist yet, so saving has to create them.
    ASSERT_TRUE(kv::agent::save_rules(file(), rules, error)) << error;
    const auto load = kv::agent::load_rules(file());
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(load.rules, rules);

    struct Case {
        std::string content;
        std::string error;  // after "PATH: "
    };
    // The length 11 is the ten characters of the line plus the NUL; without it the string would
    // end before the NUL and the case would hold a good file. The long text is all comment, so
    // only its size is wrong.
    const Case cases[] = {
        {"xcalc = 9\n", "line 1: the profile must be 1 to 5, not \"9\""},
        {std::string("xcalc = 2\n\0", 11), "holds a NUL byte, no rules file"},
        {std::string(kv::agent::kMaxRulesFileBytes + 1, '#'), "longer than 64 KiB, no rules file"},
    };
    for (const Case& c : cases) {
        // Opening the stream empties the file, so each case replaces the one before it.
        std::ofstream(file(), std::ios::binary) << c.content;
        const auto bad = kv::agent::load_rules(file());
        EXPECT_FALSE(bad.ok);
        EXPECT_EQ(bad.error, file().string() + ": " + c.error);
    }
}

TEST_F(RulesFile, KestroVEditsTheRulesAndKeepsABrokenFile) {
    struct Step {
        std::string args;
        int exit_code;
        std::string list;  // the rules listed afterwards, without the header
    };
    // The steps share one file, and each starts from what the last one left, so their order cannot
    // change without changing the expected lists. Exit code 2 marks a refused command, whose list
    // must equal that of the step before.
    const Step steps[] = {
        {"rules add xcalc 2", 0, "xcalc = 2\n# no default: other programs leave the profile as it is\n"},
        {"rules add '/opt/My Game/game' 5", 0,
         "xcalc = 2\n/opt/My Game/game = 5\n# no default: other programs leave the profile as it is\n"},
        {"rules default 1", 0, "default = 1\nxcalc = 2\n/opt/My Game/game = 5\n"},
        {"rules add xcalc 4", 0, "default = 1\nxcalc = 4\n/opt/My Game/game = 5\n"},
        {"rules remove xcalc", 0, "default = 1\n/opt/My Game/game = 5\n"},
        {"rules remove xcalc", 2, "default = 1\n/opt/My Game/game = 5\n"},
        {"rules default none", 0,
         "/opt/My Game/game = 5\n# no default: other programs leave the profile as it is\n"},
        {"rules add xcalc 6", 2, "/opt/My Game/game = 5\n# no default: other programs leave the profile as it is\n"},
        {"rules add default 2", 2, "/opt/My Game/game = 5\n# no default: other programs leave the profile as it is\n"},
        {"rules default 0", 2, "/opt/My Game/game = 5\n# no default: other programs leave the profile as it is\n"},
    };
    for (const Step& s : steps) {
        const auto run = tool(s.args);
        EXPECT_EQ(run.exit_code, s.exit_code) << s.args << "\n" << run.out;
        // Listed after refused steps too, to show that they changed nothing.
        const auto list = tool("rules list");
        ASSERT_EQ(list.exit_code, 0) << list.out;
        // Cuts off the header, whose last line starts with "#   default"; the "# no default" line
        // has a single blank and is not mistaken for it. If the header were missing, both searches
        // would give npos, npos + 1 is 0, and the whole output would be compared.
        const std::string rules = list.out.substr(list.out.find("\n", list.out.rfind("#   default")) + 1);
        EXPECT_EQ(rules, s.list) << s.args;
    }

    // The comment line would be lost if a command wrote the file anew from parsed rules, so it
    // helps to show a rewrite.
    const std::string broken = "# mine\nxcalc = two\n";
    std::ofstream(file(), std::ios::binary) << broken;
    for (const char* args : {"rules list", "rules add xlogo 3", "rules remove xcalc", "rules default 2"}) {
        const auto run = tool(args);
        // Exit code 4 means the file could not be read, as against 2 for a command that was
        // refused; even the listing ends this way.
        EXPECT_EQ(run.exit_code, 4) << args;
        EXPECT_NE(run.out.find(file().string() + ": line 2: the profile must be 1 to 5, not \"two\""),
                  std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find("the file is kept as it is"), std::string::npos) << run.out;
        // Checked after each command, so a failure names the one that touched the file.
        EXPECT_EQ(read_text(file()), broken) << args;
    }
}

}  // namespace
