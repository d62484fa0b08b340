// Running commands and installing the build into scratch prefixes, for the tests of what
// `cmake --install` and the package lay out.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kv::install_test {

struct ProgramRun {
    int exit_code;
    std::string out;  // standard output and error
};

ProgramRun shell(const std::string& command);
std::string quoted(const std::filesystem::path& path);

// `cmake --install` of the build with one component (all of them when empty).
ProgramRun install(const std::filesystem::path& prefix, const std::string& component = {});

// The files and links below `root`, as paths relative to it.
std::set<std::string> files_below(const std::filesystem::path& root);

// A fresh folder for one test process, removed with it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

}  // namespace kv::install_test
