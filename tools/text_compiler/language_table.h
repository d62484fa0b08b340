// The table of languages, made from the header fields of the English template and of each
// language's PO file:
//   Language:                 the code (screenshot folders, command lines) in lower case:
//                             "zh_TW" is the program's zh_tw
//   X-Kestro-Order:           the language's place: 0 is English, the template's; config.ini
//                             stores a language as this number, so a language keeps its place
//   X-Kestro-Combo-Text:      the language combo's item, in double quotes to keep its blanks
//   X-Kestro-Skin-Folder:     the skin folder beside the program
//   X-Kestro-Layout-Font:     the main layout's font index, -1 to keep the default font
//   X-Kestro-Font-Face:       the installed font family the skin's words are drawn in
//   X-Kestro-Widths:          "name=pixels" pairs separated by blanks, names of kWidthNames: the
//                             widths of the buttons whose words run longer in some languages.
//                             The template gives them all; a language may give none or some,
//                             and takes English's for the rest
//   X-Kestro-Positions:       "name=rect" pairs separated by blanks, names of kPositionNames, a
//                             rect as the layouts write a pos (four numbers from 0 to 9999 and
//                             commas): the controls beside words of different length. Given
//                             like the widths: all in the template, any in a language
#pragma once

#include <array>
#include <string>
#include <vector>

#include "texts/po_file.h"

namespace kv::texts {

// The names of X-Kestro-Widths, in the order of texts::LanguageWidths (texts/language_widths.h).
inline constexpr std::array<const char*, 5> kWidthNames = {
    "macro-record", "insert-delay", "edit-delay", "lift-off", "profile-default"};
inline constexpr int kNoWidth = 0;  // not given: English's

// The names of X-Kestro-Positions, in the order of texts::LanguagePositions
// (texts/language_positions.h). A position not given is empty: English's.
inline constexpr std::array<const char*, 7> kPositionNames = {
    "default-delay-edit", "insert-delay-edit", "edit-delay-edit",  "lift-off-button",
    "pad-combo",          "pad-custom-button", "pad-enable-option"};

struct LanguageFacts {
    int order = 0;
    std::string code;
    std::string combo_text;
    std::string skin_folder;
    int layout_font = -1;
    std::string face;
    std::array<int, kWidthNames.size()> widths{};  // kNoWidth where the file gives none
    std::string file;  // where they were read, for messages and the made table's comments
    std::array<std::string, kPositionNames.size()> positions{};  // empty where the file gives none
};

// A file's facts, or an error naming the file and what is missing or wrong.
struct FactsOrError {
    LanguageFacts facts;
    std::string error;
};
FactsOrError read_language_facts(const std::string& file_name, const PoFile& file);

// The languages in their order. Their places must run 0, 1, 2, ... without a gap or a place
// taken twice, the template at 0, and no code or skin folder may be given twice; else an error.
// The template must give every width and position; a language's missing ones are English's in
// the table.
struct LanguageTable {
    std::vector<LanguageFacts> languages;  // by place
    std::vector<size_t> files;             // the index of each place's file in the input
    std::string error;
};
LanguageTable order_languages(const std::vector<LanguageFacts>& facts);

// texts/languages.h: kLanguageCount and the Languages table.
std::string languages_header(const std::vector<LanguageFacts>& languages);
// A CMake list of the skin folders in order, for the install rules: kv_skin_folders.
std::string skin_folders_cmake(const std::vector<LanguageFacts>& languages);

}  // namespace kv::texts
