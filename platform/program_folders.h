// Where the program and kestro-v find what they ship (the device libraries, the skins) and where
// they keep what the user saves (config.ini; profile/, macro_files/ and the virtual mouse's
// state).
//
// Two layouts:
//  - portable, as the build lays it out in build/bin: everything beside the executable, and the
//    user's files there too while the folder can be written;
//  - installed: the executable in <prefix>/bin, the libraries in <prefix>/lib, the skins in
//    <prefix>/share/kestro-v, and the user's files in $XDG_CONFIG_HOME/kestro-v (config.ini) and
//    $XDG_DATA_HOME/kestro-v (the rest).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::platform {

struct ProgramFolders {
    std::filesystem::path program;    // the executable's folder
    std::filesystem::path libraries;  // libkestro_v_api.so, libdevice_api_v1.so
    std::filesystem::path skins;      // the languages' skin folders
    std::filesystem::path config;     // config.ini
    std::filesystem::path data;       // profile/, macro_files/, virtual_mouse.state

    std::filesystem::path settings_file() const { return config / "config.ini"; }
    std::filesystem::path virtual_mouse_state() const { return data / "virtual_mouse.state"; }
    // The user's own copies of skin pictures (the profile pictures in the LED colour), in
    // folders named as the skins: an installed skin cannot be written. Beside the program, the
    // skins themselves.
    std::filesystem::path user_pictures() const { return data; }
    // True when the user's files live beside the program.
    bool user_files_beside_program() const { return config == program && data == program; }
};

// The parts of the environment the folders depend on.
struct FolderEnvironment {
    std::string home;
    std::string xdg_config_home;
    std::string xdg_data_home;
};
FolderEnvironment current_folder_environment();

// The user's own configuration folder, $XDG_CONFIG_HOME/kestro-v (or ~/.config/kestro-v), even
// for a portable program: what belongs to the user and not to one copy of the program (the
// rules of the profile agent, which starts at login) lives there. Empty when neither names an
// absolute folder.
std::filesystem::path user_config_folder(const FolderEnvironment& environment);

// Every folder is `folder` (tests, and a portable program folder given explicitly).
ProgramFolders single_folder(const std::filesystem::path& folder);

// The folders of a program whose executable lives in `program`. The layout is portable when
// `library_file` sits beside the executable; the user's files stay beside it only then, and only
// while the folder can be written. The skins are beside it while `skin_folder` (English's) is,
// else in the installed shared folder where it is there. Returns false, with the reason in `error`,
// when the user's folders are needed but neither $XDG_* nor $HOME names an absolute folder.
bool resolve_program_folders(const std::filesystem::path& program, std::string_view library_file,
                             std::string_view skin_folder, const FolderEnvironment& environment,
                             ProgramFolders& folders, std::string& error);

// Creates the user's folders with profile/ and macro_files/. When they are not the program
// folder, copies config.ini, virtual_mouse.state and the files of profile/ and macro_files/
// that the program folder holds and the user's folders lack yet, so that nothing saved beside
// the program is lost when the files move; never overwrites, never removes. Returns the files
// copied; a failure (a folder that cannot be created or written to included) is reported in
// `error`, one line each, and the rest still goes on.
std::vector<std::filesystem::path> prepare_user_folders(const ProgramFolders& folders,
                                                        std::string& error);

}  // namespace kv::platform
