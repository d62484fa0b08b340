/*
 * Keeps the names of a mouse's five profiles in memory, turns them into sectioned text and back,
 * and moves that text to and from the names file. A load goes from load_profile_names to
 * parse_profile_names, which checks each line and stores it through set_name; a save runs
 * format_profile_names over the whole map. Comments a user typed into the file do not survive a
 * save, because the text is built anew from the header and the map. Saving does not look at how an
 * earlier load ended, so a caller checks NamesLoad::ok first.
 */
#include "agent/profile_names.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "agent/user_text_file.h"

namespace kv::agent {

namespace fs = std::filesystem;

namespace {

// Both lines start with '#', so ContentLines skips them when the file is read back.
constexpr const char* kHeader =
    "# Names of the mouse's on-board profiles, one section a mouse (USB vendor:product):\n"
    "#   NUMBER = NAME   NUMBER 1 to 5\n";

// The count of characters of well-formed UTF-8 text; none when it is not.
std::optional<size_t> utf8_characters(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // The top bits of the first byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A byte
        // that cannot start a character, such as 0x80, fits no row and gives 0.
        const size_t length = lead < 0x80           ? 1
                              : (lead >> 5) == 0x6  ? 2
                              : (lead >> 4) == 0xE  ? 3
                              : (lead >> 3) == 0x1E ? 4
                                                    : 0;
        // This comes before the loop below reads text[at + k], so a character cut off at the end
        // is refused, not read past. A length of 0 would also keep `at` from moving on.
        if (length == 0 || at + length > text.size()) return std::nullopt;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[at + k]) >> 6) != 0x2) return std::nullopt;
        at += length;
    }
    return count;
}

bool is_mouse_key(std::string_view key) {
    // The size test comes first, so key[4] exists when it is read. Only lower-case hex passes, the
    // form mouse_key writes; "251F:1016" would otherwise become a second map key for the same
    // mouse.
    if (key.size() != 9 || key[4] != ':') return false;
    for (size_t k = 0; k < key.size(); ++k)
        if (k != 4 && !((key[k] >= '0' && key[k] <= '9') || (key[k] >= 'a' && key[k] <= 'f')))
            return false;
    return true;
}

}  // namespace

std::string mouse_key(uint16_t vendor, uint16_t product) {
    // Four digits, the colon, four digits and the closing zero make 10; a uint16_t never needs
    // more than four hex digits.
    char key[10];
    std::snprintf(key, sizeof key, "%04x:%04x", vendor, product);
    return key;
}

std::string mouse_key_for_sensor(int sensor_type) {
    constexpr uint16_t kVendor = 0x251F;
    if (sensor_type == 1) return mouse_key(kVendor, 0x1016);
    if (sensor_type == 2) return mouse_key(kVendor, 0x1017);
    return {};
}

std::string ProfileNames::name(const std::string& mouse, int number) const {
    // find() and not operator[], so asking for a name adds no section.
    const auto found = by_mouse.find(mouse);
    if (found == by_mouse.end() || number < 1 || number > 5) return {};
    return found->second[number - 1];
}

bool ProfileNames::set_name(const std::string& mouse, int number, const std::string& name) {
    if (number < 1 || number > 5) return false;
    // operator[] creates the section when the mouse has none, even for an empty name; the check
    // below then removes it. The range test stands before it so that a refused number changes
    // nothing.
    by_mouse[mouse][number - 1] = name;
    // A mouse without names leaves no empty section behind.
    const FiveNames& names = by_mouse[mouse];
    bool any = false;
    for (const std::string& n : names) any = any || !n.empty();
    // `names` refers into the erased entry and must not be used after this.
    if (!any) by_mouse.erase(mouse);
    return true;
}

std::string names_of_profile(const ProfileNames& names, int number) {
    std::vector<std::pair<std::string, std::string>> named;  // name, mouse
    for (const auto& [mouse, five] : names.by_mouse) {
        const std::string name = names.name(mouse, number);
        // A mouse without a name for this profile stays out of the list, so it does not count as a
        // difference.
        if (!name.empty()) named.emplace_back(name, mouse);
    }
    // With an empty list the loop does not run and front() is not touched. "Aim" on two mice gives
    // plain "Aim"; "Aim" and "Work" give both, each with its mouse, in the map's key order.
    bool same = true;
    for (const auto& entry : named) same = same && entry.first == named.front().first;
    if (named.empty() || same) return named.empty() ? std::string() : named.front().first;
    std::string text;
    for (const auto& [name, mouse] : named)
        text += (text.empty() ? "" : ", ") + name + " (" + mouse + ")";
    return text;
}

std::string name_problem(std::string_view name) {
    const auto characters = utf8_characters(name);
    if (!characters) return "the name is not UTF-8 text";
    // Characters count, not bytes: 24 two-byte letters take 48 bytes and pass.
    if (*characters > kMaxNameCharacters)
        return "the name is longer than " + std::to_string(kMaxNameCharacters) + " characters";
    // The cast matters where char is signed: bytes of multi-byte characters would be negative
    // there and look like control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "the name holds a line break or another control character";
    // The parser trims each name, so one with a blank at an end would come back from the file
    // changed.
    if (trimmed(name).size() != name.size()) return "the name starts or ends with a blank";
    return {};
}

// The first bad line ends the parse and no names are returned, not even those read before it.
NamesParse parse_profile_names(std::string_view text) {
    ProfileNames names;
    std::string mouse;
    ContentLines lines(text);
    while (lines.next()) {
        const std::string_view line = lines.line();
        if (line.front() == '[') {
            // ContentLines hands out no empty line, so front() and back() can be read. Without the
            // closing bracket the key is empty, which is_mouse_key refuses.
            const std::string_view key =
                line.back() == ']' ? line.substr(1, line.size() - 2) : std::string_view{};
            if (!is_mouse_key(key))
                return {{}, lines.error("expected [vendor:product], as [251f:1016]")};
            mouse = key;
            continue;
        }
        // The first '=' splits, since the number before it cannot hold one: "1 = a=b" names
        // profile 1 "a=b".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) return {{}, lines.error("expected NUMBER = NAME")};
        if (mouse.empty()) return {{}, lines.error("a name before the first [mouse]")};
        const std::string_view profile = trimmed(line.substr(0, equals));
        if (profile.size() != 1 || profile[0] < '1' || profile[0] > '5')
            return {
                {},
                lines.error("the profile must be 1 to 5, not \"" + std::string(profile) + "\"")};
        const std::string name(trimmed(line.substr(equals + 1)));
        if (const std::string problem = name_problem(name); !problem.empty())
            return {{}, lines.error(problem)};
        // A later line for the same profile replaces the earlier one, and "1 =" takes the name
        // away. A section that appears twice is simply continued.
        names.set_name(mouse, profile[0] - '0', name);
    }
    return {names, {}};
}

std::string format_profile_names(const ProfileNames& names) {
    std::string text = kHeader;
    for (const auto& [mouse, five] : names.by_mouse) {
        text += "[" + mouse + "]\n";
        for (size_t k = 0; k < five.size(); ++k)
            if (!five[k].empty()) text += std::to_string(k + 1) + " = " + five[k] + "\n";
    }
    return text;
}

fs::path names_file(const platform::FolderEnvironment& environment) {
    const fs::path folder = platform::user_config_folder(environment);
    // An empty folder is passed on as it is; joining the file name to it would give a path
    // relative to the working directory.
    return folder.empty() ? folder : folder / kNamesFileName;
}

NamesLoad load_profile_names(const fs::path& file) {
    NamesLoad load;
    const UserTextRead read = read_user_text_file(file, kMaxNamesFileBytes, "names file");
    if (!read.ok) {
        load.error = read.error;
        return load;
    }
    // No text with ok set means the file does not exist, which loads as no names and is no error.
    if (read.text) {
        NamesParse parsed = parse_profile_names(*read.text);
        if (!parsed.names) {
            load.error = file.string() + ": " + parsed.error;
            return load;
        }
        load.names = std::move(*parsed.names);
    }
    load.ok = true;
    return load;
}

bool save_profile_names(const fs::path& file, const ProfileNames& names, std::string& error) {
    return write_user_text_file(file, format_profile_names(names), error);
}

}  // namespace kv::agent
