#include "platform/program_folders.h"

#ifdef _WIN32
#include <io.h>
#else
#include <pwd.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

// Where an installed build keeps its libraries and shared files, relative to its bin folder;
// the build fills these in from the install folders it was configured with.
#ifndef KV_LIBDIR_FROM_BINDIR
#define KV_LIBDIR_FROM_BINDIR "../lib"
#endif
#ifndef KV_DATADIR_FROM_BINDIR
#define KV_DATADIR_FROM_BINDIR "../share/kestro-v"
#endif

constexpr const char* kUserFolderName = "kestro-v";

bool present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::string env_or_empty(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A base folder of the XDG rules: the variable when it holds an absolute path (relative ones
// are to be ignored), else the default below $HOME.
fs::path xdg_base(const std::string& variable, const std::string& home, const char* below_home) {
    if (!variable.empty() && fs::path(variable).is_absolute()) return variable;
    if (!home.empty() && fs::path(home).is_absolute()) return fs::path(home) / below_home;
    return {};
}

// Copies `from` to `to` unless `to` exists already; a file that cannot be copied is named in
// `error`.
void copy_if_missing(const fs::path& from, const fs::path& to, std::vector<fs::path>& copied,
                     std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec) || fs::exists(to, ec)) return;
    if (fs::copy_file(from, to, fs::copy_options::skip_existing, ec)) {
        copied.push_back(to);
    } else if (ec) {
        error += "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message() + "\n";
    }
}

bool writable_folder(const fs::path& folder) {
#ifdef _WIN32
    return _waccess(folder.c_str(), 2) == 0;  // 2: write access
#else
    return access(folder.c_str(), W_OK) == 0;
#endif
}

void copy_folder_if_missing(const fs::path& from, const fs::path& to, std::vector<fs::path>& copied,
                            std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(from, ec)) return;
    for (const auto& entry : fs::directory_iterator(from, ec))
        copy_if_missing(entry.path(), to / entry.path().filename(), copied, error);
}

}  // namespace

FolderEnvironment current_folder_environment() {
#ifdef _WIN32
    // Windows names the user's folders itself: settings and data go to the roaming one.
    return {env_or_empty("USERPROFILE"), env_or_empty("APPDATA"), env_or_empty("APPDATA")};
#else
    FolderEnvironment env{env_or_empty("HOME"), env_or_empty("XDG_CONFIG_HOME"),
                          env_or_empty("XDG_DATA_HOME")};
    if (env.home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) env.home = user->pw_dir;
    }
    return env;
#endif
}

ProgramFolders single_folder(const fs::path& folder) {
    return {folder, folder, folder, folder, folder};
}

bool resolve_program_folders(const fs::path& program, std::string_view library_file,
                             std::string_view skin_folder, const FolderEnvironment& environment,
                             ProgramFolders& folders, std::string& error) {
    folders = single_folder(program);
    const bool portable = present(program / library_file);
    if (!portable) {
        const fs::path libraries = (program / KV_LIBDIR_FROM_BINDIR).lexically_normal();
        if (present(libraries / library_file)) folders.libraries = libraries;
    }
    if (!present(program / skin_folder)) {
        const fs::path shared = (program / KV_DATADIR_FROM_BINDIR).lexically_normal();
        if (present(shared / skin_folder)) folders.skins = shared;
    }
    if (portable && writable_folder(program)) return true;

    const fs::path config = xdg_base(environment.xdg_config_home, environment.home, ".config");
    const fs::path data = xdg_base(environment.xdg_data_home, environment.home, ".local/share");
    if (config.empty() || data.empty()) {
        error = "no folder for the user's files: set HOME (or XDG_CONFIG_HOME and XDG_DATA_HOME)";
        return false;
    }
    folders.config = config / kUserFolderName;
    folders.data = data / kUserFolderName;
    return true;
}

fs::path user_config_folder(const FolderEnvironment& environment) {
    const fs::path config = xdg_base(environment.xdg_config_home, environment.home, ".config");
    return config.empty() ? config : config / kUserFolderName;
}

std::vector<fs::path> prepare_user_folders(const ProgramFolders& folders, std::string& error) {
    std::vector<fs::path> copied;
    std::error_code ec;
    for (const fs::path& dir :
         {folders.config, folders.data / "profile", folders.data / "macro_files"}) {
        fs::create_directories(dir, ec);
        if (ec) {
            error += "cannot create " + dir.string() + ": " + ec.message() + "\n";
        } else if (!writable_folder(dir)) {
            // There, but nothing saved would stay: said now, not at the first save.
            const std::error_code denied(errno, std::generic_category());
            error += "cannot write to " + dir.string() + ": " + denied.message() + "\n";
        }
    }
    if (folders.user_files_beside_program()) return copied;

    const fs::path& program = folders.program;
    copy_if_missing(program / "config.ini", folders.settings_file(), copied, error);
    copy_if_missing(program / "virtual_mouse.state", folders.virtual_mouse_state(), copied, error);
    for (const char* sub : {"profile", "macro_files"})
        copy_folder_if_missing(program / sub, folders.data / sub, copied, error);
    return copied;
}

}  // namespace kv::platform
