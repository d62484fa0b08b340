// The program as a screen reader meets it: a private session bus with the accessibility bus
// on it, the program started with its accessibility bridge on, and the accessible tree read
// and driven through AT-SPI (tests/desktop/accessible_tree.py, run by the system's Python,
// whose AT-SPI bindings come from Debian).
#include <QDeadlineTimer>
#include <QHash>
#include <QJsonArray>
#include <QTest>
#include <sstream>

#include "tests/desktop/x_desktop.h"
#include "tests/support/wait_for.h"
#include "texts/skin_words.h"

namespace kv::test {

namespace {

using texts::SkinWord;

QString word(SkinWord w, int language) {
    const std::string_view text = texts::skin_word(w, uint8_t(language));
    return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
}

// A session bus of this test alone, with the accessibility bus launcher on it.
class AccessibilityBus {
  public:
    ~AccessibilityBus() {
        for (QProcess* p : {&m_launcher, &m_session}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(3000)) p->kill();
            p->waitForFinished(3000);
        }
    }

    // Empty when the buses came up; else what went wrong.
    std::string start() {
        m_session.start("dbus-daemon",
                        {"--session", "--nofork", "--nopidfile", "--print-address=1"});
        QDeadlineTimer deadline(10000);
        while (!m_address.contains('\n') && !deadline.hasExpired()) {
            m_session.waitForReadyRead(100);
            m_address += QString::fromLatin1(m_session.readAllStandardOutput());
        }
        m_address = m_address.trimmed();
        if (m_address.isEmpty()) return "dbus-daemon gave no address";
        m_launcher.setProcessEnvironment(environment());
        m_launcher.start("/usr/libexec/at-spi-bus-launcher", {});
        // The launcher owns its name on the session bus once it can hand out the bus.
        const bool up = wait_for(
            [&] {
                QProcess ask;
                ask.setProcessEnvironment(environment());
                ask.start("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus",
                                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"});
                return ask.waitForFinished(5000) && ask.exitCode() == 0;
            },
            10000);
        return up ? "" : "the accessibility bus did not start";
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DBUS_SESSION_BUS_ADDRESS", m_address);
        env.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        return env;
    }

  private:
    QProcess m_session;
    QProcess m_launcher;
    QString m_address;
};

struct Node {
    QString role, name;
};

class Accessibility : public Desktop {
  protected:
    void SetUp() override { ASSERT_EQ(m_bus.start(), ""); }

    void start_with_reader(int language) {
        StartOptions options;
        options.language = language;
        options.environment = m_bus.environment();
        start(options);
        // The bridge registers the program on the bus a moment after the window shows.
        ASSERT_TRUE(wait_for([&] { return !showing_tree().empty(); }, 20000))
            << "the program never appeared on the accessibility bus";
    }

    // Runs the reader: `accessible_tree.py <pid> arguments...`.
    QString reader(const QStringList& arguments, int* exit_code = nullptr) {
        QProcess p;
        p.setProcessEnvironment(m_bus.environment());
        p.start("/usr/bin/python3",
                QStringList{KV_TESTS_DIR "/accessible_tree.py", QString::number(program_id())} +
                    arguments);
        p.waitForFinished(60000);
        if (exit_code) *exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Every object on the screen, the application first.
    std::vector<Node> showing_tree() {
        std::vector<Node> nodes;
        for (const QString& line : reader({"tree", "showing"}).split('\n', Qt::SkipEmptyParts)) {
            const QStringList parts = line.trimmed().split('\t');
            nodes.push_back({parts.value(0), parts.value(1).simplified()});
        }
        return nodes;
    }

    bool act(const QString& role, const QString& name, const QString& action, int index = 0) {
        int code = -1;
        reader({"act", role, name, action, QString::number(index)}, &code);
        return code == 0;
    }

    bool shows(const QString& role, const QString& name) {
        int code = -1;
        reader({"find", role, name}, &code);
        return code == 0;
    }

    // The reader listening for the names the program announces (the "listen" command).
    void listen(QProcess& listener, const QStringList& names) {
        listener.setProcessEnvironment(m_bus.environment());
        listener.start("/usr/bin/python3", QStringList{KV_TESTS_DIR "/accessible_tree.py",
                                                       QString::number(program_id()), "listen"} +
                                               names);
    }

  private:
    qint64 program_id() const { return process_id(); }
    AccessibilityBus m_bus;
};

// How many showing objects have this role and name.
int count(const std::vector<Node>& tree, const QString& role, const QString& name) {
    return int(std::count_if(tree.begin(), tree.end(),
                             [&](const Node& n) { return n.role == role && n.name == name; }));
}

// The main page's controls, by role and name, with how many of each it shows.
QHash<QPair<QString, QString>, int> main_page(int language) {
    auto w = [&](SkinWord s) { return word(s, language); };
    QHash<QPair<QString, QString>, int> expected;
    auto add = [&](const QString& role, const QString& name, int times = 1) {
        expected[{role, name}] += times;
    };
    add("page tab", w(SkinWord::TabMain));
    add("page tab", w(SkinWord::TabPerformance));
    add("page tab", w(SkinWord::TabMacro));
    add("page tab", w(SkinWord::TabSupport));
    add("combo box", w(SkinWord::Language));
    add("check box", "LED");
    add("push button", w(SkinWord::Minimise));
    add("push button", w(SkinWord::Close));
    const SkinWord buttons[] = {SkinWord::Btn1, SkinWord::Btn2, SkinWord::Btn3, SkinWord::Btn4,
                                SkinWord::Btn5, SkinWord::Btn6, SkinWord::Btn7};
    for (SkinWord b : buttons) {
        add("label", w(b));        // the text beside the box
        add("push button", w(b));  // the box with the function, opening the menu
        add("image", w(b));        // the mouse picture's part
    }
    for (int level = 1; level <= 4; ++level) {
        for (const char* axis : {"X", "Y"}) {
            const QString name = w(SkinWord::Level).arg(level) + ' ' + axis;
            add("slider", name);
            add("push button", name + " \u2212");
            add("push button", name + " +");
        }
    }
    for (int profile = 1; profile <= 5; ++profile) {
        add("radio button", w(SkinWord::Profile) + ' ' + QString::number(profile));
        add("push button", w(SkinWord::ColourSetting).arg(profile));
    }
    add("push button", w(SkinWord::Save), 5);
    add("push button", w(SkinWord::Default), 5);
    add("link", w(SkinWord::HomeLink));
    add("link", w(SkinWord::SocialLink));
    add("link", w(SkinWord::SupportLink));
    add("push button", w(SkinWord::Quit));
    return expected;
}

}  // namespace

struct LanguageCase {
    int language;
    const char* save;  // as a user of that language reads them
    const char* left_button;
    const char* first_tab;
};

class AccessibleNames : public Accessibility, public ::testing::WithParamInterface<LanguageCase> {};

// Every control of the main page is found by its role and its name in the chosen language, and
// nothing on the screen is left a nameless filler.
TEST_P(AccessibleNames, main_page_names_every_control) {
    const LanguageCase& c = GetParam();
    start_with_reader(c.language);
    const std::vector<Node> tree = showing_tree();
    EXPECT_EQ(count(tree, "push button", c.save), 5);
    EXPECT_EQ(count(tree, "push button", c.left_button), 1);
    EXPECT_EQ(count(tree, "page tab", c.first_tab), 1);
    const auto expected = main_page(c.language);
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(count(tree, it.key().first, it.key().second), it.value())
            << it.key().first.toStdString() << " \"" << it.key().second.toStdString() << '"';
    EXPECT_EQ(count(tree, "filler", ""), 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleNames,
                         ::testing::Values(LanguageCase{0, "Save", "Left button", "Main Control"},
                                           LanguageCase{3, "Speichern", "Linke Taste",
                                                        "Tastenbelegung"}),
                         [](const auto& info) { return info.param.language == 0 ? "en" : "de"; });

// A language chosen in the language box renames the controls, and the reader hears of it: the
// tabs, the boxes' labels and the Save buttons are announced under their German names.
TEST_F(Accessibility, language_switch_announces_the_new_names) {
    start_with_reader(0);
    const QStringList german = {word(SkinWord::TabMain, 3), word(SkinWord::Btn1, 3),
                                word(SkinWord::Save, 3)};
    QProcess listener;
    listen(listener, german);
    QString heard;
    ASSERT_TRUE(wait_for(
        [&] {
            listener.waitForReadyRead(100);
            heard += QString::fromUtf8(listener.readAllStandardOutput());
            return heard.startsWith("ready\n");
        },
        20000))
        << "the reader never listened: " << heard.toStdString();

    click_control("selectlanguagecmb");
    const WId box = wait_popup();
    ASSERT_NE(box, WId(0));
    const QRect r = window_geometry(box);
    const int languages = 5;
    click(box, {r.width() / 2, r.height() * 3 / languages + r.height() / languages / 2});
    const bool finished = listener.waitForFinished(70000);
    heard += QString::fromUtf8(listener.readAllStandardOutput());
    EXPECT_TRUE(finished && listener.exitCode() == 0)
        << "announced:\n"
        << heard.toStdString() << "\nwanted: " << german.join(", ").toStdString() << "\n"
        << listener.readAllStandardError().toStdString();
}

// With the reader alone: ten steps up on level 2's X slider, Save of profile 1, the
// confirmation read as a dialog with its question, and its OK. The mouse then holds the new level.
TEST_F(Accessibility, save_pressed_through_its_action_reaches_the_mouse) {
    start_with_reader(0);
    for (int step = 0; step < 10; ++step) ASSERT_TRUE(act("slider", "Level 2 X", "Increase"));
    ASSERT_TRUE(act("push button", word(SkinWord::Save, 0), "Press", 0));
    const QString question = word(SkinWord::QSave, 0);
    ASSERT_TRUE(wait_for([&] { return shows("dialog", question); }, 10000))
        << "no dialog asking \"" << question.toStdString() << '"';
    EXPECT_TRUE(shows("label", question));
    ASSERT_TRUE(act("push button", word(SkinWord::Ok, 0), "Press"));
    // Factory level 2 is 1000 DPI; a step is 100.
    const bool saved = wait_for(
        [&] {
            const QJsonObject level2 = profile_document(1)["dpi"].toArray()[1].toObject();
            return level2["x"].toInt() == 2000 && level2["y"].toInt() == 1000;
        },
        20000);
    EXPECT_TRUE(saved) << dump_json(1);
}

}  // namespace kv::test
