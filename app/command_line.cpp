/*
 * Turns the program's argument words into one CommandLine value: start options, a text to print,
 * or a refusal with its reason. A static table holds a row for each option, and read_command_line
 * walks it twice, first to teach the parser the names, then to run the handler of each option that
 * was given. Handlers write straight into the result and report a bad value by returning a
 * sentence, an empty string meaning success. Nothing is printed here and nothing ends the program,
 * so the caller has to act on `ask`.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QStringList>
#include <optional>
#include <vector>

#include "profiles/profile_defaults.h"
#include "texts/localized_text.h"

namespace kv::app {

namespace {

// What an option does with its value (empty for an option without one): an error text when
// the value is not one it takes.
using Take = QString (*)(const QString& value, CommandLine& line);

// The last of `names` is the one looked up in the parser and quoted in messages, so the long name
// goes last, as in {"h", "help"}. The handlers capture nothing, which lets them be plain function
// pointers.
struct Option {
    QStringList names;
    QString value_name;  // empty: takes no value
    QString help;
    Take take;
    bool only_with_screenshot = false;  // refused without --screenshot
};

// Takes the table index or the exact code, so "1" and "zh_tw" both give 1, while "01" or "ZH_TW"
// gives nullopt.
std::optional<uint8_t> language_of(const QString& text) {
    for (size_t i = 0; i < texts::kLanguageCount; ++i) {
        const std::string_view code = texts::Languages[i].code;
        if (text == QString::number(i) ||
            text == QLatin1String(code.data(), qsizetype(code.size())))
            return uint8_t(i);
    }
    return std::nullopt;
}

// "0 to 4 or en, zh_tw, zh_cn, de, ru": the languages' numbers and codes, from their table.
QString language_choices(const char* before_codes) {
    QStringList codes;
    for (const texts::LanguageInfo& language : texts::Languages)
        codes << QString::fromLatin1(language.code.data(), qsizetype(language.code.size()));
    // The first arg() fills %1 with the last index; the two-string arg() then fills %2 and %3 in
    // one pass.
    return QStringLiteral("0 to %1%2%3")
        .arg(texts::kLanguageCount - 1)
        .arg(QString::fromLatin1(before_codes), codes.join(QStringLiteral(", ")));
}

// Every option of the program: a new one is a row here (and its paragraph in the manual).
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {{"demo"},
         {},
         "Use the virtual mouse; its memory is virtual_mouse.state in the user's data folder.",
         [](const QString&, CommandLine& line) {
             line.demo = true;
             return QString();
         }},
        {{"screenshot"},
         "DIR",
         "Render every window of the program as pictures into DIR, then end.",
         [](const QString& folder, CommandLine& line) {
             line.options.screenshot_folder = folder;
             return QString();
         }},
        {{"language"},
         "N|all",
         "With --screenshot: the pictures' language, " + language_choices(" or ") +
             "; all: each language into DIR/<code>.",
         [](const QString& value, CommandLine& line) {
             if (value == QLatin1String("all")) {
                 line.options.screenshot_all_languages = true;
             } else if (const auto language = language_of(value)) {
                 line.options.screenshot_language = language;
             } else {
                 return QStringLiteral("no language %1 (%2 or all)")
                     .arg(value, language_choices(", "));
             }
             return QString();
         },
         true},
        {{"scale"},
         "S",
         "With --screenshot: the pictures' scale, 1 to 3 (2: twice the pixels, from the "
         "skins' 2x art).",
         [](const QString& value, CommandLine& line) {
             bool number = false;
             const double scale = value.toDouble(&number);
             if (!number || scale < 1 || scale > 3)
                 return QStringLiteral("no scale %1 (1 to 3)").arg(value);
             line.options.screenshot_scale = scale;
             return QString();
         },
         true},
        {{"save-profile"},
         "N",
         "Once the profiles are read, save profile N (1 to 5) as its save button does, then "
         "end.",
         [](const QString& value, CommandLine& line) {
             // The length is tested first, so an empty value is refused before value[0] is read. A
             // longer one such as "12" is refused too.
             if (value.size() != 1 || value[0] < QLatin1Char('1') || value[0] > QLatin1Char('5'))
                 return QStringLiteral("no profile %1 (1 to 5)").arg(value);
             // The user counts from 1 and the program from 0: "3" becomes index 2.
             line.options.save_profile = value[0].unicode() - '1';
             return QString();
         }},
        {{"h", "help"},
         {},
         "Print this help and end.",
         [](const QString&, CommandLine& line) {
             line.ask = CommandLine::Ask::Help;
             return QString();
         }},
        {{"version"},
         {},
         "Print the program's version and end.",
         [](const QString&, CommandLine& line) {
             line.ask = CommandLine::Ask::Version;
             return QString();
         }},
    };
    return table;
}

// Starts from a fresh CommandLine, so options that handlers had already set are not carried into a
// refusal.
CommandLine refused(QString why, bool maybe_toolkit_words = false) {
    CommandLine line;
    line.ask = CommandLine::Ask::Refused;
    line.text = std::move(why);
    line.maybe_toolkit_words = maybe_toolkit_words;
    return line;
}

// The word as it was given for an option the parser did not know by `name`.
QString as_given(const QStringList& arguments, const QString& name) {
    for (const QString& word : arguments.mid(1)) {
        // Cuts off a value and the leading dashes to compare with the parser's bare name: for
        // "--foo=3" the name is "foo" and the text returned is "--foo".
        QString bare = word.section(QLatin1Char('='), 0, 0);
        while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
        if (bare == name && word.startsWith(QLatin1Char('-'))) return word.section('=', 0, 0);
    }
    return name;
}

}  // namespace

CommandLine read_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    // -platform is one word, as the toolkit's own options are, not eight letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option& option : options())
        parser.addOption(QCommandLineOption(option.names, option.help, option.value_name));

    if (!parser.parse(arguments)) {
        // Unknown options are reported before stray arguments. In "-platform xcb" the parser also
        // sees "xcb" as a positional argument; checking that first would refuse without the flag
        // that allows a second reading.
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return refused(QStringLiteral("unknown option %1").arg(as_given(arguments, unknown[0])),
                           true);
        return refused(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("unexpected argument %1")
                           .arg(parser.positionalArguments().join(QLatin1Char(' '))));

    CommandLine line;
    QString error;
    // Rows run in table order, not in the order typed. The loop goes on after an error so that the
    // help and version rows, which come last, are still reached; with both given, version wins.
    for (const Option& option : options()) {
        if (!parser.isSet(option.names.last())) continue;
        const QString value =
            option.value_name.isEmpty() ? QString() : parser.value(option.names.last());
        QString said = option.take(value, line);
        // A bad value is reported ahead of a missing --screenshot, since this check runs only when
        // the handler had no complaint.
        if (said.isEmpty() && option.only_with_screenshot && !parser.isSet("screenshot"))
            said = QStringLiteral("--%1 is for --screenshot").arg(option.names.last());
        // Keeps the first error in table order; later ones are dropped.
        if (error.isEmpty()) error = std::move(said);
    }
    // Help and version answer whatever else is asked.
    if (line.ask == CommandLine::Ask::Help) {
        // The parser's own usage line names the program only once an application object exists.
        QString help = parser.helpText();
        // Replaces the text up to the first line break, which itself stays, so the option list
        // still begins on its own line.
        help.replace(0, help.indexOf(QLatin1Char('\n')),
                     QStringLiteral("usage: mouse_utility [options]"));
        line.text = help;
    } else if (line.ask == CommandLine::Ask::Version) {
        line.text =
            QStringLiteral("mouse_utility %1\n").arg(QString::fromUtf8(profiles::kAppVersion));
    } else if (!error.isEmpty()) {
        return refused(error);
    }
    return line;
}

}  // namespace kv::app
