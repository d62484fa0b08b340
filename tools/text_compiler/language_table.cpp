// Reading the languages' facts from the PO headers and writing the table of them.
#include "language_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>

#include "text_sources.h"

namespace kv::texts {

namespace {

bool is_name(const std::string& s, const char* others) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [&](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view(others).find(c) != std::string_view::npos;
    });
}

bool to_int(const std::string& s, int lowest, int highest, int& value) {
    const char* end = s.data() + s.size();
    const auto [at, error] = std::from_chars(s.data(), end, value);
    return error == std::errc() && at == end && value >= lowest && value <= highest;
}

// "left,top,right,bottom" as the layouts write a pos: four numbers from 0 to 9999.
bool is_rect(const std::string& text) {
    size_t at = 0;
    for (int n = 0; n < 4; ++n) {
        const size_t end = n < 3 ? text.find(',', at) : text.size();
        int value = 0;
        if (end == std::string::npos || !to_int(text.substr(at, end - at), 0, 9999, value))
            return false;
        at = end + 1;
    }
    return true;
}

// "name=value name=value ...", the pairs of the header field `field`: each name once, of
// `names`; `read_value` takes a value into its slot or says what is wrong with it.
template <size_t N, typename Slot, typename ReadValue>
std::string read_pairs(const char* field, const std::string& text,
                       const std::array<const char*, N>& names, const char* what,
                       std::array<Slot, N>& slots, ReadValue read_value) {
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const size_t end = std::min(text.find(' ', at), text.size());
        const std::string pair = text.substr(at, end - at);
        at = end;
        const size_t equals = pair.find('=');
        const std::string name = pair.substr(0, equals);
        const auto known =
            std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; });
        if (equals == std::string::npos || known == names.end())
            return std::string(field) + ": \"" + pair + "\" is no " + what;
        Slot& slot = slots[size_t(known - names.begin())];
        if (slot != Slot{}) return std::string(field) + " gives " + name + " twice";
        const std::string error = read_value(pair.substr(equals + 1), slot);
        if (!error.empty()) return std::string(field) + ": " + name + " " + error;
    }
    return {};
}

// Each width 1 to 9999 pixels.
std::string read_widths(const std::string& text, std::array<int, kWidthNames.size()>& widths) {
    return read_pairs("X-Kestro-Widths", text, kWidthNames, "name=pixels of a known width", widths,
                      [](const std::string& value, int& width) {
                          return to_int(value, 1, 9999, width)
                                     ? std::string()
                                     : "\"" + value + "\" is no width from 1 to 9999";
                      });
}

std::string read_positions(const std::string& text,
                           std::array<std::string, kPositionNames.size()>& positions) {
    return read_pairs(
        "X-Kestro-Positions", text, kPositionNames, "name=rect of a known position", positions,
        [](const std::string& value, std::string& position) {
            if (!is_rect(value))
                return "\"" + value +
                       "\" is no rect of four numbers from 0 to 9999, as 17,45,291,81";
            position = value;
            return std::string();
        });
}

}  // namespace

FactsOrError read_language_facts(const std::string& file_name, const PoFile& file) {
    FactsOrError out;
    LanguageFacts& facts = out.facts;
    facts.file = file_name;
    const auto fail = [&](const std::string& what) {
        out.error = file_name + ": " + what;
        return out;
    };
    if (!file.error.empty()) return fail(file.error);
    // The value of a header field; one in double quotes keeps its blanks.
    const auto field = [&](const char* name, std::string& value) {
        const auto found = std::find_if(file.header.begin(), file.header.end(),
                                        [&](const auto& f) { return f.first == name; });
        if (found == file.header.end()) return false;
        value = found->second;
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        return !value.empty();
    };
    std::string order, font;
    const std::pair<const char*, std::string*> fields[] = {
        {"Language", &facts.code},
        {"X-Kestro-Order", &order},
        {"X-Kestro-Combo-Text", &facts.combo_text},
        {"X-Kestro-Skin-Folder", &facts.skin_folder},
        {"X-Kestro-Layout-Font", &font},
        {"X-Kestro-Font-Face", &facts.face},
    };
    for (const auto& [name, value] : fields) {
        if (!field(name, *value))
            return fail("the header has no \"" + std::string(name) +
                        ":\" field (see texts/po/kestro-v.pot)");
    }
    // config.ini keeps the place in one byte, and English stands for every number past the last.
    if (!to_int(order, 0, 254, facts.order))
        return fail("X-Kestro-Order \"" + order + "\" is no place from 0 to 254");
    if (!to_int(font, -1, 99, facts.layout_font))
        return fail("X-Kestro-Layout-Font \"" + font + "\" is no font index from -1 to 99");
    std::string widths;
    if (field("X-Kestro-Widths", widths)) {
        const std::string error = read_widths(widths, facts.widths);
        if (!error.empty()) return fail(error);
    }
    std::string positions;
    if (field("X-Kestro-Positions", positions)) {
        const std::string error = read_positions(positions, facts.positions);
        if (!error.empty()) return fail(error);
    }
    // The program's codes are lower case; PO tools write a region in capitals (zh_TW).
    std::transform(facts.code.begin(), facts.code.end(), facts.code.begin(),
                   [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (!is_name(facts.code, "_-"))
        return fail("Language \"" + facts.code + "\" is no code of letters, digits, _ and -");
    // A folder name, never a path: it is joined to the program's folders.
    if (!is_name(facts.skin_folder, "_-"))
        return fail("X-Kestro-Skin-Folder \"" + facts.skin_folder +
                    "\" is no folder name of letters, digits, _ and -");
    return out;
}

LanguageTable order_languages(const std::vector<LanguageFacts>& facts) {
    LanguageTable out;
    std::vector<size_t> by_place(facts.size(), facts.size());
    std::set<std::string> codes, folders;
    for (size_t i = 0; i < facts.size(); ++i) {
        const LanguageFacts& f = facts[i];
        const auto fail = [&](const std::string& what) {
            out = LanguageTable{};
            out.error = f.file + ": " + what;
            return out;
        };
        if (size_t(f.order) >= facts.size())
            return fail("X-Kestro-Order " + std::to_string(f.order) + " leaves a gap: with " +
                        std::to_string(facts.size()) + " languages the places are 0 to " +
                        std::to_string(facts.size() - 1));
        if (by_place[size_t(f.order)] != facts.size())
            return fail("X-Kestro-Order " + std::to_string(f.order) + " is the place of " +
                        facts[by_place[size_t(f.order)]].file + " already");
        if ((i == 0) != (f.order == 0))
            return fail(i == 0 ? "the English template must have X-Kestro-Order 0"
                               : "X-Kestro-Order 0 is English's, the template's");
        for (size_t w = 0; i == 0 && w < kWidthNames.size(); ++w) {
            if (f.widths[w] == kNoWidth)
                return fail("the English template's X-Kestro-Widths lacks " +
                            std::string(kWidthNames[w]) + ": a language without it takes it");
        }
        for (size_t p = 0; i == 0 && p < kPositionNames.size(); ++p) {
            if (f.positions[p].empty())
                return fail("the English template's X-Kestro-Positions lacks " +
                            std::string(kPositionNames[p]) + ": a language without it takes it");
        }
        if (!codes.insert(f.code).second)
            return fail("the code \"" + f.code + "\" is another language's already");
        if (!folders.insert(f.skin_folder).second)
            return fail("the skin folder \"" + f.skin_folder + "\" is another language's already");
        by_place[size_t(f.order)] = i;
    }
    for (const size_t i : by_place) {
        out.languages.push_back(facts[i]);
        out.files.push_back(i);
    }
    return out;
}

std::string languages_header(const std::vector<LanguageFacts>& languages) {
    std::string h =
        "// Made at build time from the headers of texts/po (each language's X-Kestro- fields).\n"
        "#pragma once\n\n#include <array>\n#include <cstddef>\n\n"
        "#include \"texts/language_info.h\"\n\nnamespace kv::texts {\n\n"
        "inline constexpr size_t kLanguageCount = " +
        std::to_string(languages.size()) +
        ";\n\n// By X-Kestro-Order, the number config.ini stores for a language.\n"
        "inline constexpr std::array<LanguageInfo, kLanguageCount> Languages = {{\n";
    for (const LanguageFacts& l : languages) {
        std::string widths;
        for (size_t w = 0; w < l.widths.size(); ++w) {
            const int given = l.widths[w] != kNoWidth ? l.widths[w] : languages[0].widths[w];
            widths += (w ? ", " : "") + std::to_string(given);
        }
        std::string positions;
        for (size_t p = 0; p < l.positions.size(); ++p) {
            const std::string& given =
                l.positions[p].empty() ? languages[0].positions[p] : l.positions[p];
            positions += (p ? ", " : "") + cpp_literal(given);
        }
        h += "    {" + cpp_literal(l.combo_text) + ", " + cpp_literal(l.skin_folder) + ", " +
             std::to_string(l.layout_font) + ", " + cpp_literal(l.code) + ", " +
             cpp_literal(l.face) + ", {" + widths + "},  // " + std::to_string(l.order) +
             "\n     {" + positions + "}},\n";
    }
    return h + "}};\n\n}  // namespace kv::texts\n";
}

std::string skin_folders_cmake(const std::vector<LanguageFacts>& languages) {
    std::string cmake = "# Made at build time from the headers of texts/po.\nset(kv_skin_folders";
    for (const LanguageFacts& l : languages) cmake += " " + l.skin_folder;
    return cmake + ")\n";
}

}  // namespace kv::texts
