// Files of one folder written or replaced, through inotify: the agent hears of a new rules
// file, or of the virtual mouse's state file changing, without looking again and again.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace kv::platform {

class FolderWatch {
  public:
    FolderWatch() = default;
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // False, with the system's reason in `error`, when `folder` cannot be watched.
    bool start(const std::filesystem::path& folder, std::string& error);
    int fd() const { return fd_; }
    // The names of the files written, replaced or removed since the last call.
    std::set<std::string> take_changed();

  private:
    int fd_ = -1;
};

}  // namespace kv::platform
