// Making the text tables' sources from the PO files.
#include "text_sources.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace kv::texts {

namespace {

// Turns the parsed English template and the other languages' PO files into C++ source text,
// returned as strings; no file is read or written here. make_text_sources refuses input that
// carries an error, indexes the translations by context, builds a row of texts for an English
// entry, and sorts the rows into tables or skin words by what stands before the colon. The English
// entries decide which texts exist, and their order decides the order of tables and words. A fault
// in the template or a PO file that failed to parse empties the result except for its error, while
// a translation that doesn't fit is left out with a warning.
bool is_identifier(const std::string& s) {
    return !s.empty() && std::isalpha(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// One row of the tables: the text of each language, English first.
using Row = std::vector<std::string>;

// A row of "Yes" and "Ja" becomes {"Yes", "Ja"}, the separator going before every item but the
// first.
std::string row_literal(const Row& row) {
    std::string out = "{";
    for (size_t i = 0; i < row.size(); ++i) out += (i ? ", " : "") + cpp_literal(row[i]);
    return out + "}";
}

// `text` with each line break as CR LF, for an entry the template flags crlf-line-breaks.
std::string with_crlf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// One table of the generated source. `indexed` is fixed by the entry that creates the table, and
// later entries of that name must agree with it.
struct Table {
    std::string name;
    // The map sorts by index, so the template may give rows in any order and the last key shows
    // whether there is a gap.
    std::map<size_t, Row> rows;  // by index
    bool indexed = false;
};

}  // namespace

std::string cpp_literal(const std::string& text) {
    static const char kOctal[] = "01234567";
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass as
        // control bytes; the unsigned value keeps them above 0x7f.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Three octal digits are written even for small values, because an octal escape ends
            // after three: a digit that follows in the text cannot join it. A tab (0x09) gives
            // \011 and 0x7f gives \177.
            out += {'\\', kOctal[byte >> 6], kOctal[(byte >> 3) & 7], kOctal[byte & 7]};
        } else {
            out += c;
        }
    }
    return out + "\"";
}

TextSources make_text_sources(const PoFile& english, const std::vector<LanguageFile>& languages) {
    TextSources out;
    if (!english.error.empty()) {
        out.error = "the English template: " + english.error;
        return out;
    }
    for (const LanguageFile& language : languages) {
        if (!language.file.error.empty()) {
            out.error = language.name + ": " + language.file.error;
            return out;
        }
    }
    // Clears whatever was gathered so far, warnings included, so a failed run carries nothing but
    // its error. The lambda returns a copy of `out`, which the caller returns in turn.
    const auto fail = [&](const PoEntry& entry, const std::string& what) {
        out = TextSources{};
        out.error = "the English template, line " + std::to_string(entry.line) + ": " + what;
        return out;
    };

    // Each language's translations by context; what no English text has is said and left out.
    std::set<std::string> contexts;
    // Contexts are the keys that join the languages, so a repeated one would make the match
    // ambiguous. The finished set also serves to recognise translations that have no English text.
    for (const PoEntry& entry : english.entries) {
        if (!contexts.insert(entry.context).second)
            return fail(entry, "the context \"" + entry.context + "\" is given twice");
    }
    // One map per language, at the same position as in `languages`. The pointers refer to entries
    // owned by the caller's `languages`, which must stay unchanged during the call.
    std::vector<std::map<std::string, const PoEntry*>> translations(languages.size());
    for (size_t l = 0; l < languages.size(); ++l) {
        for (const PoEntry& entry : languages[l].file.entries) {
            // If a language file gives a context twice, the later entry replaces the earlier one.
            if (contexts.count(entry.context))
                translations[l][entry.context] = &entry;
            else
                out.warnings.push_back(languages[l].name + ", line " + std::to_string(entry.line) +
                                       ": \"" + entry.context + "\" is no text of the program");
        }
    }
    const auto row_of_texts = [&](const PoEntry& source) {
        // English takes column 0 and language l takes column l + 1. The loop below adds exactly
        // one text per language, whichever branch it takes, so all rows have the same length.
        Row row{source.source};
        for (size_t l = 0; l < languages.size(); ++l) {
            const auto found = translations[l].find(source.context);
            if (found == translations[l].end()) {
                // A missing translation falls back to English without a warning.
                row.push_back(source.source);
            } else if (found->second->source != source.source) {
                out.warnings.push_back(
                    languages[l].name + ", line " + std::to_string(found->second->line) + ": \"" +
                    source.context + "\" translates an older English text; English is shown");
                row.push_back(source.source);
            } else {
                row.push_back(shown_text(*found->second));
            }
        }
        return row;
    };
    // The template's flag says how the program shows the text's line breaks, in every language.
    const auto row_of = [&](const PoEntry& source) {
        // The line breaks are converted last, so the check for outdated translations compares the
        // texts as the files give them.
        Row row = row_of_texts(source);
        if (source.crlf)
            for (std::string& text : row) text = with_crlf(text);
        return row;
    };

    std::vector<Table> tables;
    std::vector<std::pair<std::string, Row>> skin_words;
    for (const PoEntry& entry : english.entries) {
        const std::string& context = entry.context;
        const size_t colon = context.find(':');
        // "Colours:2" gives the name "Colours" and the rest "2". Without a colon, substr takes the
        // whole context as the name.
        const std::string name = context.substr(0, colon);
        const std::string rest = colon == std::string::npos ? "" : context.substr(colon + 1);
        // "Skin" is reserved for words and never becomes a table; a bare "Skin" fails because its
        // rest is empty.
        if (name == "Skin") {
            if (!is_identifier(rest)) return fail(entry, "\"" + context + "\" names no word");
            skin_words.emplace_back(rest, row_of(entry));
            continue;
        }
        if (!is_identifier(name)) return fail(entry, "\"" + context + "\" names no table");
        const bool indexed = colon != std::string::npos;
        // At most four digits are accepted, so std::stoul below can neither meet a stray character
        // nor overflow.
        if (indexed &&
            (rest.empty() || rest.size() > 4 || !std::all_of(rest.begin(), rest.end(), [](char c) {
                 return std::isdigit(static_cast<unsigned char>(c)) != 0;
             })))
            return fail(entry, "\"" + context + "\" has no row number");
        auto table = std::find_if(tables.begin(), tables.end(),
                                  [&](const Table& t) { return t.name == name; });
        if (table == tables.end()) {
            tables.push_back({name, {}, indexed});
            // push_back may move the vector's elements, so the iterator is taken anew.
            table = tables.end() - 1;
        }
        // A table just created passes. A template holding both "Title" and "Title:0" fails at the
        // second of them, whichever comes first.
        if (table->indexed != indexed || (!indexed && !table->rows.empty()))
            return fail(entry, "\"" + name + "\" is a table and a single text at once");
        // A single text is kept under key 0, where the writing loop looks for it.
        table->rows[indexed ? std::stoul(rest) : 0] = row_of(entry);
    }

    const std::string made =
        "// Made at build time from texts/po (the English template and each language's file).\n";
    const std::string columns = std::to_string(languages.size() + 1);
    std::string& cpp = out.tables_cpp;
    cpp = made + "#include \"texts/text_tables.h\"\n\nnamespace kv::texts {\n\n";
    // The assertion goes into the generated source, so a program with another number of languages
    // than the rows have columns does not compile.
    cpp += "static_assert(kLanguageCount == " + columns +
           ", \"a PO file for each language after English\");\n\n";
    for (const Table& table : tables) {
        if (!table.indexed) {
            cpp += "const LocalizedText k" + table.name + " = " + row_literal(table.rows.at(0)) +
                   ";\n\n";
            continue;
        }
        const size_t count = table.rows.size();
        // The keys are distinct and sorted, so the last one equals count - 1 exactly when no
        // number is skipped. Rows 0, 1 and 3 give count 3 and last key 3, not 2, and are refused.
        // A table has at least one row, so rbegin() is valid.
        if (table.rows.rbegin()->first != count - 1) {
            out = TextSources{};
            out.error = "the English template: the rows of \"" + table.name +
                        "\" are not numbered 0 to " + std::to_string(count - 1);
            return out;
        }
        cpp += "const std::array<LocalizedText, " + std::to_string(count) + "> k" + table.name +
               " = {{\n";
        for (const auto& [index, row] : table.rows) cpp += "    " + row_literal(row) + ",\n";
        cpp += "}};\n\n";
    }
    cpp += "}  // namespace kv::texts\n";

    out.skin_words_h = made +
                       "// The words drawn into the skin pictures.\n#pragma once\n\n#include "
                       "<array>\n#include <cstddef>\n#include <cstdint>\n#include <string_view>\n\n"
                       "#include \"texts/localized_text.h\"\n\n"
                       "namespace kv::texts {\n\nenum class SkinWord : size_t {\n";
    // The enum values follow the order of skin_words, and kSkinWords below is written from the
    // same vector, so a word's value is its row. Count comes after the last word and thus gives
    // the array's size.
    for (const auto& [word, row] : skin_words) out.skin_words_h += "    " + word + ",\n";
    out.skin_words_h +=
        "    Count\n};\n\nextern const std::array<LocalizedText, "
        "size_t(SkinWord::Count)> kSkinWords;\n\n"
        "// \"\\n\" breaks a line; \"%1\" takes a number. A language past the last gives English.\n"
        "inline std::string_view skin_word(SkinWord word, uint8_t language) {\n"
        "    return localized(kSkinWords[size_t(word)], language);\n}\n\n"
        "}  // namespace kv::texts\n";
    out.skin_words_cpp = made + "#include \"texts/skin_words.h\"\n\nnamespace kv::texts {\n\n";
    out.skin_words_cpp += "static_assert(kLanguageCount == " + columns +
                          ", \"a PO file for each language after English\");\n\n";
    out.skin_words_cpp +=
        "const std::array<LocalizedText, size_t(SkinWord::Count)> kSkinWords = {{\n";
    for (const auto& [word, row] : skin_words)
        out.skin_words_cpp += "    " + row_literal(row) + ",  // " + word + "\n";
    out.skin_words_cpp += "}};\n\n}  // namespace kv::texts\n";
    return out;
}

}  // namespace kv::texts
