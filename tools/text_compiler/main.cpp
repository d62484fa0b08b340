// Text compiler: makes the C++ sources of the program's text tables and the skin's words from
// the English template and the languages' PO files, at build time.
//   kv_text_compiler OUT_DIR TEMPLATE.pot LANGUAGE.po...   (languages in the program's order)
// Writes OUT_DIR/text_tables.cpp, OUT_DIR/skin_words.cpp and OUT_DIR/texts/skin_words.h; a file
// whose text is unchanged is left alone, so nothing is built again for nothing.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT_DIR TEMPLATE.pot LANGUAGE.po...\n", argv[0]);
        return 2;
    }
    const fs::path out_dir = argv[1];
    const kv::texts::PoFile english = kv::texts::read_po(argv[2]);
    std::vector<kv::texts::LanguageFile> languages;
    for (int i = 3; i < argc; ++i) languages.push_back({argv[i], kv::texts::read_po(argv[i])});
    const kv::texts::TextSources sources = kv::texts::make_text_sources(english, languages);
    for (const std::string& warning : sources.warnings)
        std::fprintf(stderr, "warning: %s\n", warning.c_str());
    if (!sources.error.empty()) {
        std::fprintf(stderr, "kv_text_compiler: %s (template %s)\n", sources.error.c_str(),
                     argv[2]);
        return 1;
    }
    const std::pair<fs::path, const std::string*> files[] = {
        {out_dir / "text_tables.cpp", &sources.tables_cpp},
        {out_dir / "skin_words.cpp", &sources.skin_words_cpp},
        {out_dir / "texts" / "skin_words.h", &sources.skin_words_h},
    };
    for (const auto& [path, text] : files) {
        if (!write_if_changed(path, *text)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
