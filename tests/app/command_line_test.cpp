// The program's options: what each one sets, what is refused and how the built program says
// it (before it makes a window or needs a display), and the manual against the options the
// program lists and the version it gives.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/run_program.h"
#include "texts/localized_text.h"
#include "tests/support/file_text.h"

namespace fs = std::filesystem;

namespace {

using kv::test::read_text;

using kv::app::CommandLine;
using Ask = CommandLine::Ask;

CommandLine read(QStringList arguments) {
    arguments.prepend("mouse_utility");
    return kv::app::read_command_line(arguments);
}

// What each option sets, in both spellings of a value.
TEST(CommandLine, EachOptionSetsWhatItSays) {
    const CommandLine none = read({});
    EXPECT_EQ(none.ask, Ask::Start);
    EXPECT_FALSE(none.demo || none.options.screenshot_folder || none.options.save_profile ||
                 none.options.screenshot_language || none.options.screenshot_all_languages);

    EXPECT_TRUE(read({"--demo"}).demo);

    const CommandLine german = read({"--screenshot", "shots dir", "--language", "de"});
    ASSERT_EQ(german.ask, Ask::Start) << german.text.toStdString();
    EXPECT_EQ(german.options.screenshot_folder, QString("shots dir"));
    EXPECT_EQ(german.options.screenshot_language, 3);
    EXPECT_FALSE(german.options.screenshot_all_languages);

    const struct {
        QString language;
        uint8_t index;
    } languages[] = {{"0", 0},     {"en", 0}, {"1", 1}, {"zh_tw", 1},
                     {"zh_cn", 2}, {"4", 4},  {"ru", 4}};
    for (const auto& c : languages)
        EXPECT_EQ(read({"--screenshot", "d", "--language", c.language}).options.screenshot_language,
                  c.index)
            << c.language.toStdString();

    const CommandLine all = read({"--screenshot=d", "--language=all"});
    EXPECT_EQ(all.options.screenshot_folder, QString("d"));
    EXPECT_TRUE(all.options.screenshot_all_languages);
    EXPECT_FALSE(all.options.screenshot_language);

    // Profile numbers are 1 to 5, the options' indices 0 to 4.
    EXPECT_EQ(read({"--save-profile", "1"}).options.save_profile, 0);
    const CommandLine both = read({"--demo", "--save-profile", "5"});
    EXPECT_TRUE(both.demo);
    EXPECT_EQ(both.options.save_profile, 4);
}

TEST(CommandLine, RefusesWhatNoOptionTakesAndSaysWhy) {
    const QString past_the_last = QString::number(kv::texts::kLanguageCount);
    const std::string no_such_number = "no language " + past_the_last.toStdString();
    const struct {
        QStringList arguments;
        const char* says;
        bool maybe_toolkit_words;
    } cases[] = {
        {{"--screenshot", "d", "--language", "xx"}, "no language xx", false},
        {{"--screenshot", "d", "--language", past_the_last}, no_such_number.c_str(), false},
        {{"--language", "de"}, "--language is for --screenshot", false},
        {{"--save-profile", "0"}, "no profile 0", false},
        {{"--save-profile", "6"}, "no profile 6", false},
        {{"--save-profile", "12"}, "no profile 12", false},
        {{"--save-profile", "x"}, "no profile x", false},
        {{"--screenshot"}, "--screenshot", false},
        {{"--demo=yes"}, "--demo", false},
        {{"shots"}, "unexpected argument shots", false},
        {{"--frobnicate"}, "unknown option --frobnicate", true},
        // The toolkit's own options and their values are left for it to take out.
        {{"-platform", "offscreen", "--demo"}, "unknown option -platform", true},
    };
    for (const auto& c : cases) {
        const CommandLine line = read(c.arguments);
        const std::string args = c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.ask, Ask::Refused) << args;
        EXPECT_TRUE(line.text.contains(QLatin1String(c.says)))
            << args << ": " << line.text.toStdString();
        EXPECT_EQ(line.maybe_toolkit_words, c.maybe_toolkit_words) << args;
    }
    // Help and version answer whatever else the line asks.
    EXPECT_EQ(read({"--save-profile", "9", "--help"}).ask, Ask::Help);
    EXPECT_EQ(read({"--language", "de", "--version"}).ask, Ask::Version);
}

struct Outcome {
    int exit_code = -1;
    std::string out, errors;
};

// The built program as a user starts it, from a folder of its own without the device library
// or skins: whatever gets as far as starting makes its folders there and ends with 3.
class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        fs::create_directories(program_folder());
        fs::copy_file(fs::path(KV_PROGRAM_DIR) / "mouse_utility",
                      program_folder() / "mouse_utility");
        fs::create_directories(runtime());
        fs::permissions(runtime(), fs::perms::owner_all);
    }

    // `display`: the X display the program is told of; none: it draws offscreen.
    Outcome run(const QStringList& arguments, const QString& display = {}) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) env.remove(name);
        if (!display.isEmpty()) env.insert("DISPLAY", display);
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime()));
        env.insert("HOME", m_dir.path());
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(program_folder() / "mouse_utility"), arguments);
        Outcome r;
        if (!p.waitForFinished(60'000)) {
            p.kill();
            p.waitForFinished();
            return r;
        }
        r.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = p.readAllStandardOutput().toStdString();
        r.errors = p.readAllStandardError().toStdString();
        return r;
    }

    // Nothing of a start: no user folders, no single-instance lock.
    void expect_not_started(const std::string& what) const {
        EXPECT_FALSE(fs::exists(program_folder() / "profile")) << what;
        EXPECT_TRUE(fs::is_empty(runtime())) << what;
    }

    fs::path program_folder() const { return fs::path(m_dir.path().toStdString()) / "program"; }
    fs::path runtime() const { return fs::path(m_dir.path().toStdString()) / "runtime"; }

    QTemporaryDir m_dir;
};

// Help and version on standard output alone, with 0, and without a display: a display that
// answers nobody is never asked.
TEST_F(Program, HelpAndVersionNeedNoDisplay) {
    for (const QStringList& arguments :
         {QStringList{"--help"}, QStringList{"-h"}, QStringList{"--demo", "--version"}}) {
        const std::string args = arguments.join(' ').toStdString();
        const Outcome r = run(arguments, ":4242");
        EXPECT_EQ(r.exit_code, 0) << args << "\n" << r.errors;
        EXPECT_EQ(r.errors, "") << args;
        EXPECT_NE(
            r.out.find(arguments.last() == "--version" ? "mouse_utility V" : "--screenshot <DIR>"),
            std::string::npos)
            << args << "\n"
            << r.out;
        expect_not_started(args);
    }
}

// A wrong option or value ends the program with 2 and a line on standard error naming it,
// before anything is started. The toolkit's own options still reach the toolkit.
TEST_F(Program, RefusesAWrongOptionBeforeStarting) {
    const struct {
        QStringList arguments;
        const char* says;
    } cases[] = {
        {{"--frobnicate"}, "mouse_utility: unknown option --frobnicate\n"},
        {{"--screenshot", "shots", "--language", "xx"}, "mouse_utility: no language xx"},
        {{"--save-profile", "6"}, "mouse_utility: no profile 6"},
        {{"--language", "de"}, "mouse_utility: --language is for --screenshot\n"},
        {{"-platform", "offscreen", "--demo", "shots"},
         "mouse_utility: unexpected argument shots\n"},
    };
    for (const auto& c : cases) {
        const std::string args = c.arguments.join(' ').toStdString();
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.exit_code, kv::app::kExitBadOption) << args << "\n" << r.errors;
        EXPECT_NE(r.errors.find(c.says), std::string::npos) << args << "\n" << r.errors;
        EXPECT_EQ(r.out, "") << args;
        expect_not_started(args);
    }
    const Outcome version = run({"-platform", "offscreen", "--version"});
    EXPECT_EQ(version.exit_code, 0) << version.errors;
    EXPECT_EQ(version.out.rfind("mouse_utility V", 0), 0u) << version.out;
    // Past the options, the program starts: without its library it ends with 3 (the demo's
    // virtual mouse needs none, so it is not the case to show it).
    EXPECT_EQ(run({"-platform", "offscreen"}).exit_code, 3);
}

// The options a manual heading or a help line names: "-h, --help  Print..." and
// ".BR \-h ", " \-\-help"" both give -h and --help.
std::set<std::string> options_named(std::string text) {
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == '\\' || c == '"'; }),
        text.end());
    std::set<std::string> names;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word.back() == ',') word.pop_back();
        if (word.size() > 1 && word[0] == '-') names.insert(word);
    }
    return names;
}

// The manual's OPTIONS are the options the program lists in its help, no more and no fewer,
// and its version is the one the program gives.
TEST_F(Program, TheManualNamesEveryOptionAndItsVersion) {
    const Outcome help = run({"--help"});
    ASSERT_EQ(help.exit_code, 0);
    std::set<std::string> listed;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        const std::set<std::string> names = options_named(line.substr(0, line.find("  ", 2)));
        listed.insert(names.begin(), names.end());
    }
    EXPECT_TRUE(listed.count("--screenshot") && listed.count("--help")) << help.out;

    const std::string manual = read_text(KV_PROGRAM_MANUAL);
    const std::vector<std::string> headings = kv::test::manual_headings(manual, ".SH OPTIONS");
    ASSERT_FALSE(headings.empty());
    std::set<std::string> documented;
    for (const std::string& line : headings) {
        const std::set<std::string> names = options_named(line.substr(line.find(' ') + 1));
        documented.insert(names.begin(), names.end());
    }
    EXPECT_EQ(documented, listed);

    const Outcome version = run({"--version"});
    ASSERT_EQ(version.exit_code, 0);
    ASSERT_EQ(version.out.rfind("mouse_utility V", 0), 0u) << version.out;
    const std::string number = version.out.substr(15, version.out.find('\n') - 15);
    EXPECT_NE(read_text(KV_PROGRAM_BUILT_MANUAL).find("\"Kestro V " + number + "\""),
              std::string::npos)
        << number;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication qt(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
