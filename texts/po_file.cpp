// Reading PO files: line by line, a keyword with its quoted string and the quoted lines that
// continue it.
#include "texts/po_file.h"

#include <fstream>

namespace kv::texts {

namespace {

// 4 << 20 is 4194304 bytes. The error text in read_po spells the limit out as 4 MiB, so the two
// change together.
constexpr std::streamsize kLargestFile = 4 << 20;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // The carriage return goes too, so a file with CR LF line ends parses like one with plain line
    // feeds.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The value of one quoted string ("..." with C escapes), or an error text.
bool unquote(std::string_view quoted, std::string& value, std::string& error) {
    // The size is tested first: front() and back() need a character, and a lone double quote would
    // otherwise count as both its own start and end. A keyword with no string after it also ends
    // here, as an empty view.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') {
        error = "a string in double quotes expected";
        return false;
    }
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        const char c = quoted[i];
        if (c == '"') {
            error = "a double quote inside a string must be written \\\"";
            return false;
        }
        if (c != '\\') {
            value += c;
            continue;
        }
        // The backslash stands right before the closing quote, which it would escape. In "a\" the
        // size is 4 and the backslash is at 2, so 2 + 2 reaches the size.
        if (i + 2 >= quoted.size()) {
            error = "a string ends in a lone backslash";
            return false;
        }
        switch (quoted[++i]) {
            case 'n':
                value += '\n';
                break;
            case 't':
                value += '\t';
                break;
            case '"':
                value += '"';
                break;
            case '\\':
                value += '\\';
                break;
            default:
                error = std::string("unknown escape \\") + quoted[i];
                return false;
        }
    }
    return true;
}

// The header's fields, one "Name: value" a line; false at a line that is none.
bool read_header(std::string_view text, std::vector<std::pair<std::string, std::string>>& fields) {
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (trimmed(line).empty()) continue;
        const size_t colon = line.find(':');
        // Only the first colon splits, so "X: a:b" gives the value "a:b". An empty value is
        // accepted, an empty name is not.
        if (colon == std::string_view::npos || trimmed(line.substr(0, colon)).empty()) return false;
        fields.emplace_back(std::string(trimmed(line.substr(0, colon))),
                            std::string(trimmed(line.substr(colon + 1))));
    }
    return true;
}

// The flags of a "#," line, separated by commas: fuzzy and crlf-line-breaks; others (a format's
// flag, say) are the tools' and left alone.
void read_flags(std::string_view flags, bool& fuzzy, bool& crlf) {
    while (!flags.empty()) {
        const size_t comma = flags.find(',');
        const std::string_view flag = trimmed(flags.substr(0, comma));
        if (flag == "fuzzy") fuzzy = true;
        if (flag == "crlf-line-breaks") crlf = true;
        flags.remove_prefix(comma == std::string_view::npos ? flags.size() : comma + 1);
    }
}

}  // namespace

PoFile parse_po(std::string_view text) {
    PoFile file;
    PoEntry entry;
    bool fuzzy_next = false, crlf_next = false;
    std::string* continued = nullptr;  // the string quoted lines add to
    std::string header_text;
    bool has_id = false, has_str = false;
    int line_number = 0;
    // Clears what was read so far, so a caller gets either a whole file or an error, not half a
    // table. The number in the message is line_number at the time of the call.
    const auto fail = [&](const std::string& what) {
        file.entries.clear();
        file.header.clear();
        file.error = "line " + std::to_string(line_number) + ": " + what;
        return file;
    };
    int header_line = 0;  // where the header starts, 0 before it
    // Closes the current entry and resets the state for the next; calling it with nothing begun
    // does no harm. An entry with English text is stored. The first one with neither text nor
    // context is the header, and its translation holds the fields. Anything else is dropped.
    const auto finish = [&] {
        if (has_id && !entry.source.empty()) {
            file.entries.push_back(std::move(entry));
        } else if (has_id && entry.context.empty() && header_line == 0) {
            header_line = entry.line;
            header_text = std::move(entry.translation);
        }
        entry = PoEntry{};
        has_id = has_str = false;
        continued = nullptr;
    };

    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++line_number;
        if (line.empty()) {
            if (has_id && !has_str) return fail("msgid without msgstr");
            finish();
            continue;
        }
        if (line.front() == '#') {
            if (line.starts_with("#~")) continue;  // obsolete
            // Only a finished entry is closed here. A comment between msgid and msgstr leaves the
            // entry open, and flags read below belong to the entry that follows.
            if (has_str) finish();                 // comments start the next entry
            if (line.starts_with("#,")) read_flags(line.substr(2), fuzzy_next, crlf_next);
            continue;
        }
        std::string error;
        if (line.front() == '"') {
            // finish() sets this pointer to null, so a quoted line after a blank line or a comment
            // that closed an entry has nothing to continue.
            if (!continued) return fail("a string line outside an entry");
            if (!unquote(line, *continued, error)) return fail(error);
            continue;
        }
        const size_t blank = line.find_first_of(" \t");
        const std::string_view keyword = line.substr(0, blank);
        const std::string_view value =
            blank == std::string_view::npos ? std::string_view() : trimmed(line.substr(blank));
        if (keyword == "msgctxt") {
            if (has_str) finish();
            if (has_id) return fail("msgctxt after msgid");
            entry.line = line_number;
            continued = &entry.context;
        } else if (keyword == "msgid") {
            if (has_str) finish();
            if (has_id) return fail("a second msgid in one entry");
            // With a msgctxt the entry already has that earlier line as its start; the msgid line
            // counts only when there is none.
            if (entry.line == 0) entry.line = line_number;
            has_id = true;
            continued = &entry.source;
        } else if (keyword == "msgstr") {
            if (!has_id) return fail("msgstr without msgid");
            if (has_str) return fail("a second msgstr in one entry");
            has_str = true;
            continued = &entry.translation;
        } else if (keyword == "msgid_plural" || keyword.starts_with("msgstr[")) {
            return fail("plural forms are not used by this program");
        } else {
            return fail("unknown keyword \"" + std::string(keyword) + "\"");
        }
        // Copied at each keyword, because finish() may just have replaced the entry and with it
        // the flags. They are cleared only at msgstr, so a "#, fuzzy" line lasts through msgctxt
        // and msgid and does not reach the next entry.
        entry.fuzzy = fuzzy_next;
        entry.crlf = crlf_next;
        if (keyword == "msgstr") fuzzy_next = crlf_next = false;
        if (!unquote(value, *continued, error)) return fail(error);
    }
    // The last entry may end with the file instead of a blank line, so the check and finish() of
    // the blank-line case are repeated here.
    if (has_id && !has_str) return fail("msgid without msgstr");
    finish();
    if (!read_header(header_text, file.header)) {
        // By now line_number is the last line of the file. The header was joined from several
        // quoted lines, so the message points to where it starts.
        line_number = header_line;
        return fail("a header line that is no \"Name: value\"");
    }
    return file;
}

PoFile read_po(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, "cannot be read", {}};
    std::string text;
    // One byte more than allowed is asked for, so that a file of exactly 4194304 bytes passes and
    // one of 4194305 is seen to be too large.
    text.resize(size_t(kLargestFile) + 1);
    in.read(text.data(), kLargestFile + 1);
    // A file shorter than the buffer sets eof and fail as a matter of course, so only bad() tells
    // a real read error; gcount() then gives the true length.
    if (in.bad()) return {{}, "cannot be read", {}};
    if (in.gcount() > kLargestFile) return {{}, "is larger than 4 MiB", {}};
    text.resize(size_t(in.gcount()));
    return parse_po(text);
}

}  // namespace kv::texts
