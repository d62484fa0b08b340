/*
 * Translates between the text a user types for a button and the codes a profile record stores.
 * parse_button_function looks at the first word: `key` and `macro` go to their own parsers, and
 * anything else is matched as a whole against `default`, `none` and the catalogue names.
 * button_function_text goes the other way, with key_combination_text and play_mode_text for the
 * parameters. Both directions share the modifier table and the English catalogue names.
 */
#include "cli/button_text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "profiles/function_catalogue.h"
#include "profiles/key_name_table.h"
#include "profiles/profile_store.h"
#include "texts/text_tables.h"

namespace kv::cli {

namespace {

namespace fn = profiles::function;

// One table serves both directions: parse_key matches the names as prefixes, and
// key_combination_text writes them in this order, whatever order the user typed.
struct Modifier {
    const char* name;
    uint8_t flag;
};
// The modifier byte of a HID keyboard report, left sides first.
constexpr std::array<Modifier, 8> kModifiers = {{
    {"Ctrl", 0x01},
    {"Shift", 0x02},
    {"Alt", 0x04},
    {"Win", 0x08},
    {"RCtrl", 0x10},
    {"RShift", 0x20},
    {"RAlt", 0x40},
    {"RWin", 0x80},
}};

// Strips blanks only, not tabs; text made of blanks alone gives an empty string.
std::string trim(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 0x7F can have as plain char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Lower case, '-' and '_' as blanks, runs of blanks as one: "left-click" == "Left  Click".
std::string loose(std::string_view text) {
    std::string out;
    for (char c : lower(text)) {
        if (c == '-' || c == '_') c = ' ';
        // Drops a blank at the start or after another blank, so at most one can remain at the end,
        // and that one is removed after the loop.
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string_view english_name(size_t row) {
    return texts::kFunctionNames[row][0];
}

// The catalogue rows a user can name: every row before the macro rows.
std::optional<int32_t> catalogue_code(std::string_view text) {
    // Both sides go through loose(), so the spelling of the table does not matter either. The
    // first matching row wins.
    const std::string wanted = loose(text);
    for (size_t row = 0; row < profiles::kFirstMacroRow; ++row)
        if (loose(english_name(row)) == wanted) return profiles::FunctionCatalogue[row].code;
    return std::nullopt;
}

std::optional<int> parse_int(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "5x", "+5", an empty text and a value too large for int are
    // all refused.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ') ++j;
        // Blanks at the end of the text leave j equal to i, and no empty word is added.
        if (j > i) out.emplace_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// Compares without regard to case or outer blanks. The result points into KeyNameTable and is null
// for an unknown name.
const profiles::KeyRecord* key_by_text(std::string_view text) {
    const std::string wanted = lower(trim(text));
    for (size_t i = 0; i < profiles::kKeyCount; ++i) {
        const profiles::KeyRecord& key = profiles::KeyNameTable[i];
        if (lower(trim(profiles::key_name(key))) == wanted) return &key;
    }
    return nullptr;
}

// Strips modifiers from the front until none matches, then takes the rest as the key.
// "Ctrl+Shift+A" collects flags 0x01 and 0x02, leaves "A" (VK 0x41) and gives the parameter
// 0x0341.
std::optional<ButtonAssignment> parse_key(std::string_view text, std::string& error) {
    std::string rest = trim(text);
    uint8_t flags = 0;
    for (bool found = true; found;) {
        found = false;
        for (const Modifier& m : kModifiers) {
            const std::string prefix = lower(m.name) + "+";
            // Something must follow the plus sign: "Ctrl+" alone is not stripped and ends up
            // reported as an unknown key.
            if (rest.size() > prefix.size() && lower(rest.substr(0, prefix.size())) == prefix) {
                if (flags & m.flag) {
                    error = std::string(m.name) + " is given twice";
                    return std::nullopt;
                }
                flags |= m.flag;
                rest = trim(rest.substr(prefix.size()));
                found = true;
                break;
            }
        }
    }
    uint8_t vk = 0;
    // "none" keeps VK 0, and modifiers before it still count: "Ctrl+none" gives 0x0100.
    if (lower(rest) != "none") {
        const profiles::KeyRecord* key = key_by_text(rest);
        if (!key) {
            error = "unknown key \"" + rest + "\" (keys are named as in the key table: A, F1, " +
                    "Page UP, Num_1, ...; modifiers are Ctrl, Shift, Alt, Win, RCtrl, RShift, " +
                    "RAlt, RWin)";
            return std::nullopt;
        }
        vk = key->vk;
    }
    return ButtonAssignment{fn::kSingleKey, vk | (flags << 8), std::nullopt};
}

// Expects the words of the whole text, with "macro" as w[0]. The word count is checked for each
// mode, so a surplus word as in "macro 2 held 3" is an error.
std::optional<ButtonAssignment> parse_macro(const std::vector<std::string>& w, std::string& error) {
    const auto number = w.size() >= 2 ? parse_int(w[1]) : std::nullopt;
    // A profile keeps ten macros; the profile's own count is checked when the edit is made.
    if (!number || *number < 1 || *number > profiles::kProfileMacroSlots) {
        error = "macro needs a macro number 1 to " + std::to_string(profiles::kProfileMacroSlots);
        return std::nullopt;
    }
    int32_t repeat = 1;
    // A missing mode means once, which is why button_function_text can leave that word out.
    const std::string mode = w.size() >= 3 ? lower(w[2]) : "once";
    if (mode == "once" && w.size() <= 3) {
        repeat = 1;
    } else if (mode == "held" && w.size() == 3) {
        repeat = kPlayHeld;
    } else if (mode == "toggle" && w.size() == 3) {
        repeat = kPlayToggle;
    } else if (mode == "times" && w.size() == 4) {
        const auto times = parse_int(w[3]);
        if (!times || *times < 1 || *times > profiles::kMaxPlayTimes) {
            error = "a macro plays 1 to 99 times";
            return std::nullopt;
        }
        repeat = *times;
    } else {
        error = "a macro plays once, times K, held or toggle";
        return std::nullopt;
    }
    return ButtonAssignment{fn::kMacro, *number, repeat};
}

}  // namespace

// `slot` must be 0..6, as it indexes DefaultFunctions directly. `error` is written only on
// failure.
std::optional<ButtonAssignment> parse_button_function(std::string_view text, int slot,
                                                      std::string& error) {
    const std::vector<std::string> w = words(text);
    const std::string first = w.empty() ? "" : lower(w[0]);
    std::optional<ButtonAssignment> result;
    if (first == "key") {
        // The first word is known to be "key", so skipping three characters from the first
        // non-blank stays inside the text. The rest is passed on unsplit because key names such as
        // "Page UP" contain blanks.
        result = parse_key(text.substr(text.find_first_not_of(' ') + 3), error);
    } else if (first == "macro") {
        result = parse_macro(w, error);
    } else if (loose(text) == "default") {
        result = ButtonAssignment{profiles::DefaultFunctions[static_cast<size_t>(slot)], {}, {}};
    } else if (loose(text) == "none") {
        result = ButtonAssignment{fn::kNone, {}, {}};
    } else if (const auto code = catalogue_code(text); code && *code != fn::kSingleKey) {
        result = ButtonAssignment{*code, {}, {}};
    } else {
        error = "unknown function \"" + trim(text) + "\" (one of: " + catalogue_names() +
                ", key KEY, macro M, default)";
        return std::nullopt;
    }
    return result;
}

// Reads the flags from bits 8..15 and the VK from bits 0..7: 0x0341 gives "Ctrl+Shift+A". A VK
// that is not in the key table is shown as two hex digits.
std::string key_combination_text(int32_t param) {
    std::string out;
    const auto flags = static_cast<uint8_t>(param >> 8);
    for (const Modifier& m : kModifiers)
        if (flags & m.flag) out += std::string(m.name) + "+";
    const auto vk = static_cast<uint8_t>(param);
    if (vk == 0) return out + "none";
    const profiles::KeyRecord* key = profiles::find_key_by_vk(vk);
    if (!key) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", vk);
        return out + "unknown key " + code;
    }
    return out + trim(profiles::key_name(*key));
}

// Any value outside the known modes, 0 included, reads as "once", and so does "times 1", which is
// stored as 1.
std::string play_mode_text(int32_t repeat) {
    if (repeat == kPlayHeld) return "held";
    if (repeat == kPlayToggle) return "toggle";
    if (repeat >= 2 && repeat <= profiles::kMaxPlayTimes) return "times " + std::to_string(repeat);
    return "once";
}

std::string button_function_text(const profiles::ProfileRecord& record, int slot) {
    const int32_t code = record.button_function[slot];
    const int32_t param = record.button_param[slot];
    if (code == fn::kNone) return "none";
    if (code == fn::kSingleKey) return "key " + key_combination_text(param);
    if (code == fn::kMacro) {
        const std::string mode = play_mode_text(record.macro_repeat[slot]);
        // Macro numbers count from 1; a stored 0 is shown as macro 1.
        return "macro " + std::to_string(param == 0 ? 1 : param) +
               (mode == "once" ? "" : " " + mode);
    }
    const int row = profiles::catalogue_row_for_code(code);
    if (row < 0 || code == fn::kDefault) return "unknown (code " + std::to_string(code) + ")";
    return trim(english_name(static_cast<size_t>(row)));
}

std::string catalogue_names() {
    std::string out;
    for (size_t row = 0; row < profiles::kFirstMacroRow; ++row) {
        const int32_t code = profiles::FunctionCatalogue[row].code;
        // These two are left out because the error message in parse_button_function offers them as
        // `key KEY` and `default`.
        if (code == fn::kSingleKey || code == fn::kDefault) continue;
        if (!out.empty()) out += ", ";
        out += trim(english_name(row));
    }
    return out;
}

}  // namespace kv::cli
