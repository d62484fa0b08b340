// The PO files translators edit, read as the build reads them into the text tables.
#include "texts/po_file.h"

#include <gtest/gtest.h>

#include "tools/text_compiler/text_sources.h"

namespace kv::texts {
namespace {

// One file with a translated, a fuzzy and an untranslated entry, besides a header and an obsolete
// entry.
TEST(PoFile, EntriesWithContextsEscapesContinuedLinesAndFlags) {
    const PoFile file = parse_po(R"(# header
msgid ""
msgstr ""
"Language: de\n"

#. a translator's note
msgctxt "Table:0"
msgid " Padded "
msgstr " Gepolstert "

#, fuzzy
msgctxt "Table:1"
msgid "Two\n"
"lines \"quoted\" \\ and\ttab"
msgstr "Zwei"

msgctxt "Single"
msgid "Untranslated"
msgstr ""

#~ msgctxt "Gone"
#~ msgid "Old"
#~ msgstr "Alt"
)");
    ASSERT_EQ(file.error, "");
    // The header is kept apart from the entries, and the obsolete one behind "#~" is skipped.
    ASSERT_EQ(file.entries.size(), 3u);
    EXPECT_EQ(file.entries[0].context, "Table:0");
    EXPECT_EQ(shown_text(file.entries[0]), " Gepolstert ");  // the blanks kept
    // The string lines of one msgid are joined without anything between them, and the escapes for
    // line break, quote, backslash and tab are decoded.
    EXPECT_EQ(file.entries[1].source, "Two\nlines \"quoted\" \\ and\ttab");
    EXPECT_TRUE(file.entries[1].fuzzy);
    EXPECT_EQ(shown_text(file.entries[1]), file.entries[1].source);  // a guess is not shown
    // A flag holds for the entry it stands above and does not carry over to the next.
    EXPECT_FALSE(file.entries[2].fuzzy);
    EXPECT_EQ(shown_text(file.entries[2]), "Untranslated");
    EXPECT_EQ(file.entries[2].line, 17);
}

TEST(PoFile, MalformedFilesAreErrorsWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"msgid \"a\\q\"\nmsgstr \"\"\n", "line 1: unknown escape \\q"},
        {"msgid \"a\"\nmsgstr \"b\n", "line 2: a string in double quotes expected"},
        {"msgid \"a\"\n\nmsgstr \"b\"\n", "line 2: msgid without msgstr"},
        {"msgid \"a\"\n", "line 1: msgid without msgstr"},
        {"msgstr \"b\"\n", "line 1: msgstr without msgid"},
        {"msgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\n",
         "line 2: plural forms are not used by this program"},
        {"msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "line 3: a second msgstr in one entry"},
        {"\"stray\"\n", "line 1: a string line outside an entry"},
        {"msgtxt \"a\"\n", "line 1: unknown keyword \"msgtxt\""},
        {"msgid \"a \"b\"\"\nmsgstr \"\"\n",
         "line 1: a double quote inside a string must be written \\\""},
    };
    for (const auto& [text, error] : cases) {
        const PoFile file = parse_po(text);
        // The whole message is compared here, so a change of wording in the parser shows up at
        // once.
        EXPECT_EQ(file.error, error) << text;
        EXPECT_TRUE(file.entries.empty()) << text;
    }
    // A file that cannot be opened comes back as an error in the result, like a malformed one.
    EXPECT_EQ(read_po("/nonexistent/de.po").error, "cannot be read");
}

LanguageFile language(const char* name, const char* text) {
    return {name, parse_po(text)};
}

const char* const kTemplate = R"(
msgctxt "Names:1"
msgid "Second"
msgstr ""

msgctxt "Names:0"
msgid "First \"one\""
msgstr ""

msgctxt "Word"
msgid "Alone"
msgstr ""

msgctxt "Skin:TabMain"
msgid "Main\nControl"
msgstr ""
)";

// A translation shows where it is current; an untranslated, fuzzy or outdated one leaves the
// English text, and what no English text has is said and left out.
TEST(TextSources, TablesTakeEachLanguagesCurrentTranslations) {
    // The columns are English and then the files in the order given, here German and Russian.
    const TextSources made = make_text_sources(
        parse_po(kTemplate),
        {language("de.po", R"(
msgctxt "Names:0"
msgid "First \"one\""
msgstr "Erste"

msgctxt "Names:1"
msgid "Second, as it was"
msgstr "Zweite"

#, fuzzy
msgctxt "Skin:TabMain"
msgid "Main\nControl"
msgstr "Haupt"

msgctxt "Removed"
msgid "Gone"
msgstr "Weg"
)"),
         language("ru.po", "msgctxt \"Word\"\nmsgid \"Alone\"\nmsgstr \"Один\"\n")});
    ASSERT_EQ(made.error, "");
    EXPECT_NE(made.tables_cpp.find("static_assert(kLanguageCount == 3"), std::string::npos);
    // Row 0 takes "Erste". Row 1 stays English because the German msgid, "Second, as it was", is
    // no longer the template's. The Russian file has neither row, so its column shows English.
    EXPECT_NE(
        made.tables_cpp.find("const std::array<LocalizedText, 2> kNames = {{\n"
                             "    {\"First \\\"one\\\"\", \"Erste\", \"First \\\"one\\\"\"},\n"
                             "    {\"Second\", \"Second\", \"Second\"},\n}};"),
        std::string::npos)
        << made.tables_cpp;
    EXPECT_NE(made.tables_cpp.find("const LocalizedText kWord = {\"Alone\", \"Alone\", \"Один\"};"),
              std::string::npos)
        << made.tables_cpp;
    // Contexts beginning with "Skin:" go to files of their own, and what follows the colon becomes
    // the enumerator's name.
    EXPECT_NE(made.skin_words_h.find("enum class SkinWord : size_t {\n    TabMain,\n    Count\n};"),
              std::string::npos);
    // The German text is marked fuzzy and the Russian one is missing, so all three columns are
    // English.
    EXPECT_NE(
        made.skin_words_cpp.find("{\"Main\\nControl\", \"Main\\nControl\", \"Main\\nControl\"},"),
        std::string::npos)
        << made.skin_words_cpp;
    // Fuzzy and missing translations give no warning. The unknown context comes first although it
    // stands further down the file, so the warnings are not sorted by line.
    ASSERT_EQ(made.warnings.size(), 2u);
    EXPECT_EQ(made.warnings[0], "de.po, line 15: \"Removed\" is no text of the program");
    EXPECT_EQ(made.warnings[1],
              "de.po, line 6: \"Names:1\" translates an older English text; English is shown");
}

// msgfmt refuses "\r" in a message: a text the program shows with CR LF is kept with "\n" and
// flagged in the template, and every language's column gets CR LF back, whether or not its own
// file repeats the flag; a flag among others counts, and text without it keeps a bare "\n".
TEST(TextSources, TheTemplatesCrlfFlagGivesEveryColumnCrLf) {
    const PoFile english = parse_po(R"(
#. a status line
#, c-format, crlf-line-breaks
msgctxt "Status:0"
msgid "Hold\nand move"
msgstr ""

msgctxt "Status:1"
msgid "One\nline break"
msgstr ""
)");
    ASSERT_EQ(english.error, "");
    EXPECT_TRUE(english.entries[0].crlf);
    EXPECT_FALSE(english.entries[0].fuzzy);
    EXPECT_FALSE(english.entries[1].crlf);
    // The German entry lacks the flag and still gets CR LF. The Russian one has it but is fuzzy,
    // so its column shows the English text, with CR LF as well.
    const TextSources made =
        make_text_sources(english, {language("de.po",
                                             "msgctxt \"Status:0\"\nmsgid \"Hold\\nand move\"\n"
                                             "msgstr \"Halten\\nund ziehen\"\n"),
                                    language("ru.po",
                                             "#, fuzzy,crlf-line-breaks\nmsgctxt \"Status:0\"\n"
                                             "msgid \"Hold\\nand move\"\nmsgstr \"Держите\"\n")});
    ASSERT_EQ(made.error, "");
    // The carriage return is written as the octal escape \015, which is 13, in the generated
    // source. The second row has no flag and keeps its bare line break.
    EXPECT_NE(made.tables_cpp.find("    {\"Hold\\015\\nand move\", \"Halten\\015\\nund ziehen\", "
                                   "\"Hold\\015\\nand move\"},\n"
                                   "    {\"One\\nline break\", \"One\\nline break\", "
                                   "\"One\\nline break\"},\n"),
              std::string::npos)
        << made.tables_cpp;
}

TEST(TextSources, TemplatesThatMakeNoTablesAreErrors) {
    // Each of these texts is valid PO; what fails is turning its contexts into tables. Rows 0 and
    // 2 are two rows, so the numbers expected are 0 to 1, and a skin word with a blank could not
    // be an enumerator.
    const std::pair<const char*, const char*> cases[] = {
        {"msgctxt \"A\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"A\"\nmsgid \"y\"\nmsgstr \"\"\n",
         "line 5: the context \"A\" is given twice"},
        {"msgctxt \"A:0\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"A:2\"\nmsgid \"y\"\nmsgstr \"\"\n",
         "the rows of \"A\" are not numbered 0 to 1"},
        {"msgctxt \"A:0\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"A\"\nmsgid \"y\"\nmsgstr \"\"\n",
         "line 5: \"A\" is a table and a single text at once"},
        {"msgctxt \"A:x\"\nmsgid \"x\"\nmsgstr \"\"\n", "line 1: \"A:x\" has no row number"},
        {"msgctxt \"Skin:a b\"\nmsgid \"x\"\nmsgstr \"\"\n", "line 1: \"Skin:a b\" names no word"},
        {"msgid \"x\"\nmsgstr \"\"\n", "line 1: \"\" names no table"},
    };
    for (const auto& [text, error] : cases) {
        const TextSources made = make_text_sources(parse_po(text), {});
        EXPECT_NE(made.error.find(error), std::string::npos) << made.error;
        EXPECT_TRUE(made.tables_cpp.empty());
    }
}

}  // namespace
}  // namespace kv::texts
