// The C++ sources of the text tables, made from the English template and each language's PO
// file at build time: the program's tables (contexts "Name:index" or "Name", declared in
// texts/text_tables.h as kName) and the skin's words (contexts "Skin:Word", the enum SkinWord).
#pragma once

#include <string>
#include <vector>

#include "texts/po_file.h"

namespace kv::texts {

struct TextSources {
    std::string tables_cpp;             // definitions of the tables of texts/text_tables.h
    std::string skin_words_h;           // enum SkinWord and the declaration of kSkinWords
    std::string skin_words_cpp;         // kSkinWords
    std::vector<std::string> warnings;  // translations left out, each with its file and line
    std::string error;                  // empty when the sources were made
};

// `languages` are the languages after English, in the program's language order, each with the
// name of its file for messages.
struct LanguageFile {
    std::string name;
    PoFile file;
};
TextSources make_text_sources(const PoFile& english, const std::vector<LanguageFile>& languages);

// A C++ string literal of UTF-8 `text`: bytes above 127 as they are, control bytes escaped.
std::string cpp_literal(const std::string& text);

}  // namespace kv::texts
