/*
 * Runs shell commands and gives the install tests their prefixes. An install is put together as a
 * command line with quoted paths and run through a pipe, which yields the exit code and the output
 * as one text. The resulting tree can then be listed as relative paths, normally inside a scratch
 * folder that its owner removes at the end.
 */
#include "install_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace kv::install_test {

namespace fs = std::filesystem;

ProgramRun shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    // The code -1 stands for a command that could not be started, and below also for one ended by
    // a signal.
    ProgramRun r{-1, {}};
    if (!pipe) return r;
    std::array<char, 512> buf;
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    const int status = pclose(pipe);
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string quoted(const fs::path& path) {
    std::string text(1, '\'');  // appended: `"'" + string` makes GCC 12 warn at -O3
    text += path.string();
    text += '\'';
    return text;
}

ProgramRun install(const fs::path& prefix, const std::string& component) {
    std::string command = std::string(KV_CMAKE_COMMAND) + " --install " + quoted(KV_BUILD_DIR) +
                          " --prefix " + quoted(prefix);
    if (!component.empty()) command += " --component " + component;
    return shell(command);
}

std::set<std::string> files_below(const fs::path& root) {
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        // is_directory() follows links, so a link to a folder is let in by the second test and
        // listed as an entry of its own.
        if (!it->is_directory() || it->is_symlink())
            files.insert(it->path().lexically_relative(root).string());
    }
    return files;
}

ScratchFolder::ScratchFolder(const std::string& name)
    : m_path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
    // Process ids are reused, so a folder left by an earlier run may have this name.
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

ScratchFolder::~ScratchFolder() {
    // The overload with an error code does not report a failed removal by throwing, which would
    // end the program from a destructor.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

}  // namespace kv::install_test
