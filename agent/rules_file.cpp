/*
 * Connects the rules to their file: a load passes bounded text through parse_rules, and a save
 * writes what format_rules makes of the whole set.
 */
#include "agent/rules_file.h"

#include "agent/user_text_file.h"

namespace kv::agent {

namespace fs = std::filesystem;

fs::path rules_file(const platform::FolderEnvironment& environment) {
    const fs::path folder = platform::user_config_folder(environment);
    // An empty folder stays empty, so no path relative to the working directory arises.
    return folder.empty() ? folder : folder / kRulesFileName;
}

RulesLoad load_rules(const fs::path& file) {
    RulesLoad load;
    const UserTextRead read = read_user_text_file(file, kMaxRulesFileBytes, "rules file");
    if (!read.ok) {
        load.error = read.error;
        return load;
    }
    // A missing file gives ok without text, and the rules stay empty.
    if (read.text) {
        RulesParse parsed = parse_rules(*read.text);
        if (!parsed.rules) {
            load.error = file.string() + ": " + parsed.error;
            return load;
        }
        load.rules = std::move(*parsed.rules);
    }
    load.ok = true;
    return load;
}

bool save_rules(const fs::path& file, const Rules& rules, std::string& error) {
    return write_user_text_file(file, format_rules(rules), error);
}

}  // namespace kv::agent
