#include "agent/rules_file.h"

#include <string_view>
#include <system_error>

#include "platform/file_image.h"

namespace kv::agent {

namespace fs = std::filesystem;

fs::path rules_file(const platform::FolderEnvironment& environment) {
    const fs::path folder = platform::user_config_folder(environment);
    return folder.empty() ? folder : folder / kRulesFileName;
}

RulesLoad load_rules(const fs::path& file) {
    RulesLoad load;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        load.ok = true;
        return load;
    }
    const platform::FileRead read = platform::read_file_prefix(file, kMaxRulesFileBytes);
    if (!read.opened) {
        load.error = file.string() + ": " + read.error;
        return load;
    }
    if (read.truncated) {
        load.error = file.string() + ": longer than " + std::to_string(kMaxRulesFileBytes / 1024) +
                     " KiB, no rules file";
        return load;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    if (text.find('\0') != std::string_view::npos) {
        load.error = file.string() + ": holds a NUL byte, no rules file";
        return load;
    }
    RulesParse parsed = parse_rules(text);
    if (!parsed.rules) {
        load.error = file.string() + ": " + parsed.error;
        return load;
    }
    load.ok = true;
    load.rules = std::move(*parsed.rules);
    return load;
}

bool save_rules(const fs::path& file, const Rules& rules, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    const std::string text = format_rules(rules);
    return platform::write_file_atomically(
        file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, error);
}

}  // namespace kv::agent
