#include "platform/linux/process_scan.h"

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <string_view>

namespace kv::platform {

namespace {

// A pid is a folder of /proc named by digits only.
int pid_of(const char* name) {
    int pid = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9' || pid > INT_MAX / 10) return 0;
        pid = pid * 10 + (*c - '0');
    }
    return pid;
}

}  // namespace

std::string executable_of(int pid) {
    if (pid <= 0) return {};
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof target)) return {};
    std::string path(target, static_cast<size_t>(length));
    // An executable replaced while it runs (an update) is still the same program.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.ends_with(kDeleted))
        path.resize(path.size() - kDeleted.size());
    return path;
}

std::vector<ProgramIdentity> ProcessScan::running() {
    std::unordered_map<int, std::string> seen;
    std::vector<ProgramIdentity> programs;
    if (DIR* proc = opendir("/proc")) {
        while (const dirent* entry = readdir(proc)) {
            const int pid = pid_of(entry->d_name);
            if (!pid) continue;
            auto known = executables_.find(pid);
            std::string executable =
                known != executables_.end() ? std::move(known->second) : executable_of(pid);
            if (!executable.empty()) programs.push_back({executable, {}, {}});
            seen.emplace(pid, std::move(executable));
        }
        closedir(proc);
    }
    executables_ = std::move(seen);
    return programs;
}

}  // namespace kv::platform
