// Text compiler: makes the C++ sources of the program's text tables, the skin's words and the
// table of languages from the English template and the languages' PO files, at build time.
//   kv_text_compiler OUT_DIR TEMPLATE.pot LANGUAGE.po...
// The languages may come in any order: each file's header gives its place (X-Kestro-Order, see
// language_table.h). Writes OUT_DIR/text_tables.cpp, OUT_DIR/skin_words.cpp,
// OUT_DIR/texts/skin_words.h, OUT_DIR/texts/languages.h and OUT_DIR/skin_folders.cmake; a file
// whose text is unchanged is left alone, so nothing is built again for nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "language_table.h"
#include "text_sources.h"

namespace fs = std::filesystem;

namespace {

// Writes `text` to `path` through a temporary file beside it, unless it holds `text` already.
bool write_if_changed(const fs::path& path, const std::string& text) {
    {
        std::ifstream in(path, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == text) return true;
    }
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text) || !out.flush()) return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

int failed(const std::string& error) {
    std::fprintf(stderr, "kv_text_compiler: %s\n", error.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR TEMPLATE.pot LANGUAGE.po...\n", argv[0]);
        return 2;
    }
    const fs::path out_dir = argv[1];
    std::vector<kv::texts::LanguageFile> files;  // the template first
    std::vector<kv::texts::LanguageFacts> facts;
    for (int i = 2; i < argc; ++i) {
        files.push_back({argv[i], kv::texts::read_po(argv[i])});
        const kv::texts::FactsOrError read =
            kv::texts::read_language_facts(argv[i], files.back().file);
        if (!read.error.empty()) return failed(read.error);
        facts.push_back(read.facts);
    }
    const kv::texts::LanguageTable table = kv::texts::order_languages(facts);
    if (!table.error.empty()) return failed(table.error);
    std::vector<kv::texts::LanguageFile> languages;  // after English, in their order
    for (size_t place = 1; place < table.files.size(); ++place)
        languages.push_back(files[table.files[place]]);

    const kv::texts::TextSources sources = kv::texts::make_text_sources(files[0].file, languages);
    for (const std::string& warning : sources.warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    if (!sources.error.empty()) return failed(sources.error + " (template " + argv[2] + ")");
    const std::string languages_h = kv::texts::languages_header(table.languages);
    const std::string skin_folders = kv::texts::skin_folders_cmake(table.languages);
    const std::pair<fs::path, const std::string*> made[] = {
        {out_dir / "text_tables.cpp", &sources.tables_cpp},
        {out_dir / "skin_words.cpp", &sources.skin_words_cpp},
        {out_dir / "texts" / "skin_words.h", &sources.skin_words_h},
        {out_dir / "texts" / "languages.h", &languages_h},
        {out_dir / "skin_folders.cmake", &skin_folders},
    };
    for (const auto& [path, text] : made) {
        if (!write_if_changed(path, *text)) return failed("cannot write " + path.string());
    }
    return 0;
}
