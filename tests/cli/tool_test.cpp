// kestro-v as users run it: the built tool on a virtual mouse of its own (a state file), with
// the device library's real pauses. Every command, its exit code, bad input of each kind
// leaving the mouse as it was, and profiles carried from one slot to another.
#include <gtest/gtest.h>
#include <unistd.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "emulator/state_file.h"
#include "tests/support/run_program.h"

namespace fs = std::filesystem;

namespace {

using ToolRun = kv::test::ProgramRun;

// Reads in binary so that sizes and bytes match the file exactly. A file that cannot be opened
// gives an empty string, not an error.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// tool run reads it. Existing content is replaced.
void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test a folder with one virtual mouse in it. The commands a test runs are separate
// processes that share nothing but this folder: what one writes to the state file, the next one
// reads.
class Tool : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("kv_cli_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier run with the same process id would bring its old files
        // along, so it goes first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        attach(0x1016);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Overwrites the state file with a single mouse fresh from the factory, so everything earlier
    // commands wrote is gone.
    void attach(uint16_t product) {
        kv::emu::save_state_file(state(), {kv::emu::factory_state(product)});
    }
    fs::path state() const { return dir_ / "mouse.state"; }
    fs::path file(const std::string& name) const { return dir_ / name; }
    // Loads the file anew on each call, so the result is a snapshot and does not follow later
    // commands. Index 0 is the one mouse attach saved.
    kv::emu::MouseState mouse() const { return kv::emu::load_state_file(state()).at(0); }

    // Puts --emulate before the caller's words, so args may begin with an option such as --nearest
    // or with a command.
    ToolRun run(const std::string& args) const {
        return kv::test::run_program(
            kv::test::program_file("kestro-v"),
            kv::test::split_words("--emulate=" + state().string() + " " + args));
    }
    // The profile as a document, as kestro-v exports it.
    std::string document(int number) const {
        // The "-" sends the document to the output instead of a file. A failed export is recorded
        // but its output is still returned, so the caller's own checks run too.
        const ToolRun r = run("export " + std::to_string(number) + " -");
        EXPECT_EQ(r.exit_code, 0) << r.out;
        return r.out;
    }

    // Holds the state file and whatever a test writes; TearDown deletes it with its contents.
    fs::path dir_;
};

// The document of profile 2 after a rich profile went in: a macro played by button 6, a key
// with modifiers, a custom surface and values off the defaults.
const char* kRichDocument = R"({
  "kestro-v profile": 1,
  "in_use": true,
  "report_rate": 500,
  "dpi": [{"x": 400, "y": 500}, {"x": 800, "y": 800}, {"x": 1600, "y": 1700}, {"x": 3200, "y": 3200}],
  "power_save": 120,
  "ambient_light": 60,
  "colour": "#102030",
  "colour_choice": "custom",
  "lift_off": 0,
  "angle_snapping": 3,
  "angle_tuning": -5,
  "acceleration": 4,
  "surface": {"selection": "custom 1", "maker_calibration": [0, 0, 0],
              "custom_pads": [{"name": "Desk", "calibration": [20, 40, 1]}]},
  "buttons": ["Left Click", "key Ctrl+Shift+A", "Scroll Wheel Click", "Profile Select",
              "DPI Level Switch", "macro 1 times 3", "Browser Backward"],
  "macros": [{"name": "MACRO_1", "events": [
    {"key": "F5", "action": "down"}, {"delay_ms": 40}, {"key": "F5", "action": "up"},
    {"mouse": "Right Click", "action": "down"}, {"mouse": "Right Click", "action": "up"}]}]
})";

TEST_F(Tool, SetCommandsChangeTheProfile) {
    // A command and the text that must then stand in the exported document.
    struct Case {
        std::string args;
        std::string in_document;  // found in profile 3's document afterwards
    };
    // The cases run in order on the same profile, so "default" has to undo the DPI Up before it.
    // The line breaks and indents inside the raw strings are part of the match: they tie y to its
    // x, and Browser Backward to the end of the button list. A single resolution sets both axes,
    // and setting a colour also switches the choice to custom.
    const Case cases[] = {
        {"set 3 dpi 2 1200x1100", R"("x": 1200,
      "y": 1100)"},
        {"set 3 dpi 4 2400", R"("x": 2400,
      "y": 2400)"},
        {"set 3 rate 250", R"("report_rate": 250)"},
        {"set 3 button 2 key Ctrl+Shift+A", R"("key Ctrl+Shift+A")"},
        {"set 3 button 7 DPI Up", R"("DPI Up")"},
        {"set 3 button 7 default", R"("Browser Backward"
  ])"},
        {"set 3 button 6 disable", R"("Disable")"},
        {"set 3 colour '#12ab34'", R"("colour": "#12AB34",
  "colour_choice": "custom")"},
        {"set 3 liftoff 10", R"("lift_off": 10)"},
        {"set 3 power-save 120", R"("power_save": 120)"},
        {"set 3 ambient-light 0", R"("ambient_light": 0)"},
        {"set 3 angle-snapping 4", R"("angle_snapping": 4)"},
        {"set 3 angle-tuning -12", R"("angle_tuning": -12)"},
        {"set 3 acceleration 7", R"("acceleration": 7)"},
        {"set 3 enabled off", R"("in_use": false)"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.exit_code, 0) << c.args << "\n" << r.out;
        // The check reads the profile back through a second command, so it sees what the mouse
        // stored and not what the first command claimed.
        EXPECT_NE(document(3).find(c.in_document), std::string::npos) << c.args;
    }
    // Nothing but profile 3 changed.
    const auto after = mouse();
    const auto factory = kv::emu::factory_state(0x1016);
    // Indexes count from 0, so these are profiles 1, 2, 4 and 5; index 2 is the profile the
    // commands changed.
    for (int p : {0, 1, 3, 4}) EXPECT_EQ(after.profiles[p], factory.profiles[p]) << p;

    // A reset gives back every setting, in values the mouse holds as they are.
    const ToolRun reset = run("reset 3");
    EXPECT_EQ(reset.exit_code, 0) << reset.out;
    // This phrase appears when a value differs from what the mouse can hold, so it must be absent
    // after a reset.
    EXPECT_EQ(reset.out.find("is held as"), std::string::npos) << reset.out;
    const std::string defaults = document(3);
    // Profile 3's defaults for sensor type 1: 500 Hz, 300 to 2400 DPI.
    EXPECT_NE(defaults.find(R"("report_rate": 500)"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find(R"("x": 300)"), std::string::npos) << defaults;
    // The last command above switched the profile off, so this shows that the reset switched it on
    // again.
    EXPECT_NE(defaults.find(R"("in_use": true)"), std::string::npos);
    EXPECT_NE(defaults.find(R"("angle_tuning": 0)"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find(R"("colour_choice": "custom")"), std::string::npos) << defaults;
    EXPECT_NE(defaults.find(R"("lift_off": 10)"), std::string::npos) << defaults;
}

TEST_F(Tool, MacrosTravelWithTheProfileAndButtonsCanPlayThem) {
    write_text(file("rich.json"), kRichDocument);
    const ToolRun in = run("import 2 " + file("rich.json").string());
    // Fatal, since the checks and the set commands below need the imported macro.
    ASSERT_EQ(in.exit_code, 0) << in.out;
    const std::string doc = document(2);
    EXPECT_NE(doc.find(R"("macro 1 times 3")"), std::string::npos) << doc;
    EXPECT_NE(doc.find(R"("key": "F5")"), std::string::npos) << doc;
    EXPECT_NE(doc.find(R"("delay_ms": 40)"), std::string::npos) << doc;
    EXPECT_NE(doc.find(R"("name": "Desk")"), std::string::npos) << doc;

    // "once" comes last, after "times 9", so it also shows that an earlier count is cleared. Nine
    // differs from the three plays of button 6, so button 6 cannot satisfy the search.
    for (const char* mode : {"held", "toggle", "times 9", "once"}) {
        const ToolRun r = run(std::string("set 2 button 3 macro 1 ") + mode);
        EXPECT_EQ(r.exit_code, 0) << mode << "\n" << r.out;
        // Playing once is written with no mode, so the closing quote is made part of the search. A
        // bare "macro 1" would also match the "macro 1 times 3" of button 6.
        const std::string expected =
            std::string("macro 1") + (mode == std::string("once") ? "\"" : std::string(" ") + mode);
        EXPECT_NE(document(2).find(expected), std::string::npos) << mode;
    }
}

// Every refusal exits with its code, says why, and writes nothing.
TEST_F(Tool, BadInputLeavesTheMouseAsItWas) {
    write_text(file("rich.json"), kRichDocument);
    // Profile 1 now has one macro, played by button 6, which the macro cases below count on. The
    // export after it provides a valid program file to spoil.
    ASSERT_EQ(run("import 1 " + file("rich.json").string()).exit_code, 0);
    ASSERT_EQ(run("export 1 " + file("good.qvp").string()).exit_code, 0);
    const std::string good_qvp = read_text(file("good.qvp"));
    // The byte offsets used below hold only for a file of exactly this layout, so another size
    // stops the test here.
    ASSERT_EQ(good_qvp.size(), 1'030'749u);

    // Changes the first match in a copy of the document. The text searched for must occur, as
    // replace throws when given npos.
    auto spoiled_json = [&](const std::string& from, const std::string& to) {
        std::string text = kRichDocument;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Overwrites bytes in place and keeps the length. The file therefore passes the size check,
    // and the refusal has to come from the values in it.
    auto spoiled_qvp = [&](size_t offset, std::initializer_list<uint8_t> bytes) {
        std::string image = good_qvp;
        for (uint8_t b : bytes) image[offset++] = static_cast<char>(b);
        return image;
    };
    // 300 characters end in the middle of the document, with its outer brace still open.
    write_text(file("truncated.json"), std::string(kRichDocument).substr(0, 300));
    write_text(file("hostile.json"), std::string(200000, '[') + std::string(200000, ']'));
    write_text(file("wrong.json"), spoiled_json("\"power_save\": 120", "\"power_save\": 45"));
    // 5 << 20 is 5,242,880 bytes of blanks. The expected message is about size, so the limit has
    // to act before the text is judged as JSON.
    write_text(file("huge.json"), std::string(5 << 20, ' '));
    // Numbers too large for a double.
    write_text(file("overflow.json"),
               spoiled_json("\"report_rate\": 500", "\"report_rate\": 1e400"));
    // 400 digits also test the message, which must quote the first 20 and then "..." instead of
    // the whole number.
    write_text(file("digits.json"),
               spoiled_json("{\"x\": 800, \"y\": 800}",
                            "{\"x\": 800, \"y\": " + std::string(400, '7') + "}"));
    write_text(file("truncated.qvp"), good_qvp.substr(0, 1000));
    // One byte too many is enough to be refused; the case above it is far too short.
    write_text(file("long.qvp"), good_qvp + "x");
    // report_rate 333, then a macro whose event count reaches far past its record.
    write_text(file("rate.qvp"), spoiled_qvp(345, {0x4D, 0x01, 0, 0}));
    // The first macro record starts at 497 and its event count lies 260 bytes in, at 757. The
    // bytes are little-endian: FF FF FF 7F is 0x7FFFFFFF, or 2147483647.
    write_text(file("events.qvp"), spoiled_qvp(497 + 260, {0xFF, 0xFF, 0xFF, 0x7F}));
    // The macro count is the four bytes just before the first record, 493 to 496. 0F 27 is 0x270F,
    // or 9999.
    write_text(file("count.qvp"), spoiled_qvp(493, {0x0F, 0x27, 0, 0}));

    struct Case {
        std::string args;
        int exit_code;
        std::string says;
    };
    // The exit code tells the kinds of refusal apart: 2 for a command or value the tool does not
    // take, 4 for a file it cannot use, and 5 for a value that is in range but that the mouse
    // would hold differently.
    const Case cases[] = {
        {"set 1 button 5 Lfet Click", 2, "unknown function \"Lfet Click\""},
        {"set 1 button 1 disable", 2, "at least one button must stay Left Click"},
        {"set 1 button 4 DPI Up", 2, "button 4 is the profile switch"},
        {"set 1 button 2 macro 2", 2, "plays macro 2, but the profile has 1 macros"},
        {"set 1 dpi 2 70000", 2, "dpi[2].x: 70000 is out of range 100 to 12000"},
        {"set 1 dpi 5 800", 2, "level 1 to 4"},
        {"set 1 dpi 1 fast", 2, "is no resolution"},
        {"set 1 colour red", 2, "\"red\" is no colour #RRGGBB"},
        {"set 1 colour '#12345'", 2, "is no colour"},
        {"set 1 rate 333", 2, "report_rate: 333 is not one of 125, 250, 500, 1000"},
        {"set 1 angle-tuning 40", 2, "-30 to 30"},
        {"set 1 warp 9", 2, "unknown setting warp"},
        {"set 6 rate 500", 2, "profile number 1 to 5"},
        {"set 1 liftoff 5", 5, "lift_off: 5 is held as 10"},
        {"set 1 button 2 key RCtrl+A", 5, "key RCtrl+A is held as key Ctrl+A"},
        {"import 1 " + file("absent.json").string(), 4, "absent.json"},
        {"import 1 " + dir_.string(), 4, dir_.string() + ": it is a folder, not a file"},
        {"import 1 " + file("truncated.json").string(), 4, "not a JSON document"},
        {"import 1 " + file("hostile.json").string(), 4, "truncated.json"},
        {"import 1 " + file("wrong.json").string(), 4, "power_save: 45 is not one of 0, 60, 120"},
        {"import 1 " + file("huge.json").string(), 4, "larger than a profile document"},
        {"import 1 " + file("overflow.json").string(), 4, "report_rate: 1e400 is too large"},
        {"import 1 " + file("digits.json").string(), 4,
         "dpi[2].y: " + std::string(20, '7') + "... is too large"},
        {"import 1 " + file("truncated.qvp").string(), 4, "holds 1000 bytes"},
        {"import 1 " + file("long.qvp").string(), 4, "holds more than 1030749 bytes"},
        {"import 1 " + file("rate.qvp").string(), 4, "report_rate: 333"},
        {"import 1 " + file("events.qvp").string(), 4, "macros[1].events: 2147483647"},
        {"import 1 " + file("count.qvp").string(), 4, "macros: 9999 is out of range"},
    };
    // Taken after the import above, so it already contains the rich profile. The comparison covers
    // the whole state file, not just profile 1.
    const std::string before = read_text(state());
    for (const Case& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.exit_code, c.exit_code) << c.args << "\n" << r.out;
        // A hostile document only has to fail cleanly; the others say what is wrong.
        if (c.says != "truncated.json") {
            EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        }
        // Compared after each command, so a write shows up at the command that made it.
        EXPECT_EQ(read_text(state()), before) << c.args;
    }
}

// Two commands changing different fields of one profile at the same time: each reads the whole
// profile, changes its field and writes it back, and neither change is lost.
TEST_F(Tool, CommandsAtOnceLoseNoChange) {
    struct Round {
        const char* rate;
        const char* power_save;
    };
    // Both values differ from those of the round before, so a lost change would leave an old value
    // behind and be seen.
    for (const Round round : {Round{"250", "60"}, Round{"1000", "120"}, Round{"125", "0"}}) {
        const std::string rate = std::string("set 1 rate ") + round.rate;
        const std::string power_save = std::string("set 1 power-save ") + round.power_save;
        // The async policy forces a thread of its own. A deferred call would run only at get(),
        // and the two commands would then follow each other instead of overlapping.
        auto first = std::async(std::launch::async, [&] { return run(rate); });
        auto second = std::async(std::launch::async, [&] { return run(power_save); });
        // Both must be finished before the export. The lambdas also hold references to strings
        // that end with this round.
        const ToolRun a = first.get(), b = second.get();
        EXPECT_EQ(a.exit_code, 0) << a.out;
        EXPECT_EQ(b.exit_code, 0) << b.out;
        const std::string doc = document(1);
        // The comma after the number pins its end, so 125 cannot match the start of a longer
        // number.
        EXPECT_NE(doc.find(std::string("\"report_rate\": ") + round.rate + ","), std::string::npos)
            << doc;
        EXPECT_NE(doc.find(std::string("\"power_save\": ") + round.power_save + ","),
                  std::string::npos)
            << doc;
    }
}

// The manual's ranges for angle snapping and macro numbers are those the tool takes: each
// phrase of the manual, and the commands at the edges of its range.
TEST_F(Tool, TheManualGivesTheRangesTheToolTakes) {
    std::string manual = read_text(KV_TOOL_MANUAL);
    // A phrase may be wrapped anywhere in the manual's source, so line breaks become spaces before
    // the search. The font and dash escapes stay, which is why the phrases below contain them.
    std::replace(manual.begin(), manual.end(), '\n', ' ');
    write_text(file("rich.json"), kRichDocument);  // one macro
    ASSERT_EQ(run("import 1 " + file("rich.json").string()).exit_code, 0);
    struct Case {
        std::string phrase;
        // The commands for one phrase run in order on the same mouse.
        std::vector<std::pair<std::string, int>> edges;  // command and exit code
    };
    // Level 11 is a valid level that the mouse cannot hold, so it exits with 5. With --nearest 15
    // is accepted, but 16 is outside the tool's own range and stays an error. Macro 2 fails
    // because the imported profile has one macro, although the upper limit is 10.
    const Case cases[] = {
        {"angle snapping level 0 to 15 (the mouse holds 0 to 10: a higher level is written, as "
         "10, only with \\fB\\-\\-nearest\\fR)",
         {{"set 1 angle-snapping 0", 0},
          {"set 1 angle-snapping 10", 0},
          {"set 1 angle-snapping 11", 5},
          {"--nearest set 1 angle-snapping 15", 0},
          {"--nearest set 1 angle-snapping 16", 2}}},
        {"macro \\fIM\\fR of the profile (1 up to the number of macros the profile has, at most "
         "10)",
         {{"set 1 button 3 macro 1", 0}, {"set 1 button 3 macro 2", 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(manual.find(c.phrase), std::string::npos) << c.phrase;
        for (const auto& [args, exit_code] : c.edges) {
            const ToolRun r = run(args);
            EXPECT_EQ(r.exit_code, exit_code) << args << "\n" << r.out;
        }
    }
    // A profile holds at most 10 macros.
    std::string eleven = R"({"name": "M", "events": []})";
    // One entry stands already and the loop adds ten, which makes eleven, one above the limit.
    for (int m = 1; m < 11; ++m) eleven += R"(, {"name": "M", "events": []})";
    std::string doc = kRichDocument;
    // The text searched for is 11 characters long, so list is the position just after the opening
    // bracket.
    const size_t list = doc.find(R"("macros": [)") + 11;
    // The last ']' in the document closes the macro list, so this swaps the entries and keeps both
    // brackets.
    doc.replace(list, doc.rfind(']') - list, eleven);
    write_text(file("eleven.json"), doc);
    const ToolRun r = run("import 1 " + file("eleven.json").string());
    EXPECT_EQ(r.exit_code, 4) << r.out;
    EXPECT_NE(r.out.find("macros: must hold 0 to 10 entries"), std::string::npos) << r.out;
}

TEST_F(Tool, NearestWritesWhatTheMouseHolds) {
    // Without --nearest the same setting is refused with exit code 5.
    const ToolRun r = run("--nearest set 1 liftoff 5");
    EXPECT_EQ(r.exit_code, 0) << r.out;
    // The command succeeds but must still tell the user that the value was changed.
    EXPECT_NE(r.out.find("written as the mouse holds it: lift_off: 5 is held as 10"),
              std::string::npos)
        << r.out;
    // The mouse has the replaced value, so the command did write and not merely report.
    EXPECT_NE(document(1).find(R"("lift_off": 10)"), std::string::npos);
}

// Exported from one profile and imported into another, as a document or as the program's file,
// a profile leaves the two the same in the mouse.
TEST_F(Tool, ExportThenImportMakesTheProfilesEqual) {
    for (uint16_t product : {0x1016, 0x1017}) {
        // Each product starts from a factory mouse, so nothing from the round before can make the
        // profiles equal.
        attach(product);
        write_text(file("rich.json"), kRichDocument);
        ASSERT_EQ(run("import 2 " + file("rich.json").string()).exit_code, 0);
        // One more change after the import, so the exported files differ from the document that
        // went in.
        ASSERT_EQ(run("set 2 button 3 key Alt+F4").exit_code, 0);
        ASSERT_EQ(run("export 2 " + file("two.json").string()).exit_code, 0);
        ASSERT_EQ(run("export 2 " + file("two.qvp").string()).exit_code, 0);
        // The document goes to profile 4 and the program's file to profile 5, so each format is
        // compared with profile 2 on its own.
        const ToolRun json = run("import 4 " + file("two.json").string());
        ASSERT_EQ(json.exit_code, 0) << json.out;
        const ToolRun qvp = run("import 5 " + file("two.qvp").string());
        ASSERT_EQ(qvp.exit_code, 0) << qvp.out;

        // Takes both profiles by value, so clearing the index byte changes only the copies.
        auto same_apart_from_index = [](kv::emu::ProfileMemory a, kv::emu::ProfileMemory b) {
            a.settings[0] = b.settings[0] = 0;  // the profile's own index
            return a == b;
        };
        const auto m = mouse();
        EXPECT_TRUE(same_apart_from_index(m.profiles[1], m.profiles[3])) << product;
        EXPECT_TRUE(same_apart_from_index(m.profiles[1], m.profiles[4])) << product;
        // Profile 1 is still as the factory set it and must differ, which shows that the
        // comparison can tell profiles apart.
        EXPECT_FALSE(same_apart_from_index(m.profiles[1], m.profiles[0])) << product;
    }
}

#ifndef _WIN32
// An export killed in the middle of writing its file leaves nothing in the folder: no half file
// and no temporary one. The system kills the tool for us once the file passes a size limit.
TEST_F(Tool, ExportKilledHalfWayLeavesNoFileBehind) {
    // The file names as a set, so the order in which the folder is listed does not matter.
    const auto names = [&] {
        std::set<std::string> found;
        for (const auto& entry : fs::directory_iterator(dir_))
            found.insert(entry.path().filename().string());
        return found;
    };
    ASSERT_EQ(run("info").exit_code, 0);  // the state file and its lock are there
    const auto before = names();
    // These strings are built before the fork so that the child has nothing to allocate between
    // fork and exec.
    const std::string program = kv::test::program_file("kestro-v").string();
    const std::string emulate = "--emulate=" + state().string();
    const std::string target = file("cut.qvp").string();  // a profile file is a megabyte
    const pid_t child = fork();
    if (child == 0) {
        // The child's output is dropped. SIGXFSZ is then set back to its default action, because
        // an ignored signal stays ignored across exec and the oversized write would merely fail
        // instead of ending the process.
        const int nothing = ::open("/dev/null", O_WRONLY);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(nothing, STDERR_FILENO);
        ::signal(SIGXFSZ, SIG_DFL);
        // 256 << 10 is 262,144 bytes, about a quarter of the 1,030,749 a profile file takes, so
        // the limit strikes while the file is being written. Limits survive exec and therefore
        // apply to the tool.
        const rlimit limit{256 << 10, 256 << 10};  // above the state file, below the profile
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execl(program.c_str(), program.c_str(), emulate.c_str(), "export", "1", target.c_str(),
                static_cast<char*>(nullptr));
        // Reached only when exec fails. _exit leaves without running the exit handlers copied from
        // the test program, and the normal exit then fails the signal check below.
        _exit(127);
    }
    // Only the parent gets here; a negative value means that the fork failed.
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The kill has to have happened, by this very signal. An export that finished or failed in
    // another way would prove nothing about an interrupted one.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    // The same names as before means that neither cut.qvp nor a file under another name was left.
    EXPECT_EQ(names(), before);
}
#endif

TEST_F(Tool, ExitCodesOfTheOtherFailures) {
    const ToolRun unknown = run("frobnicate");
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_NE(unknown.out.find("usage: kestro-v"), std::string::npos);
    // The folder "absent" does not exist, so the file cannot be created. A file that cannot be
    // written gives the same code 4 as one that cannot be read.
    const ToolRun unwritable = run("export 1 " + file("absent/x.json").string());
    EXPECT_EQ(unwritable.exit_code, 4) << unwritable.out;
    EXPECT_NE(unwritable.out.find("absent/x.json"), std::string::npos);

    // run() has already put its own --emulate first, so this is the second one on the command
    // line, and the later one has to win for the mouse to be missing.
    const std::string nowhere = " --emulate=" + file("absent/none.state").string();
    // A change, a reset and a mere read: each needs the mouse and must end with code 1 when none
    // answers.
    for (const char* args : {"set 1 rate 500", "reset 2", "export 1 -"}) {
        const ToolRun r = run(nowhere + " " + args);
        EXPECT_EQ(r.exit_code, 1) << args << "\n" << r.out;
        EXPECT_NE(r.out.find("no Kestro V mouse answered"), std::string::npos) << args;
    }
}

}  // namespace
