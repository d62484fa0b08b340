// Translation files in gettext's PO form, as translators' tools write them: entries of a
// context, the English text and its translation, with comments and flags. Read at build time
// into the program's text tables; plain strings, no Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::texts {

struct PoEntry {
    std::string context;      // msgctxt: which text of the program it is
    std::string source;       // msgid: the English text
    std::string translation;  // msgstr: empty when not translated
    bool fuzzy = false;       // "#, fuzzy": a guess a translator has still to check
    // "#, crlf-line-breaks": the program shows each line break ("\n" here) as CR LF. msgfmt
    // refuses "\r" in a message, so the files keep "\n" and the build gives CR LF back.
    bool crlf = false;
    int line = 0;  // where the entry starts, for messages
};

struct PoFile {
    std::vector<PoEntry> entries;  // in file order, the header (empty msgid) left out
    std::string error;             // "line N: what is wrong"; empty when the file was read
    // The header's "Name: value" fields in file order, each value without its outer blanks.
    std::vector<std::pair<std::string, std::string>> header;
};

// The entries of a PO file's text. Obsolete entries ("#~") are left out; plural forms, unknown
// keywords, unknown escapes, unterminated strings and a header line that is no "Name: value"
// are errors.
PoFile parse_po(std::string_view text);

// The file at `path` (at most 4 MiB); a file that cannot be read is an error.
PoFile read_po(const std::string& path);

// The text the program shows for `entry`: its translation, or the English text where it has
// none or only a fuzzy one.
inline const std::string& shown_text(const PoEntry& entry) {
    return entry.fuzzy || entry.translation.empty() ? entry.source : entry.translation;
}

}  // namespace kv::texts
