// The programs that are running, from /proc: where no window can be known, the profile agent
// follows which programs run. Of a process only its executable (/proc/PID/exe) is read, once
// for as long as the process lives; processes of other users hide it and are left out.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/program_identity.h"

namespace kv::platform {

// The executable of process `pid` ("/usr/bin/xeyes"); empty when it is gone or hidden.
std::string executable_of(int pid);

class ProcessScan {
  public:
    // Reads /proc again: the executables of this user's processes, one entry per process.
    std::vector<ProgramIdentity> running();

  private:
    std::unordered_map<int, std::string> executables_;  // by pid, while the pid is listed
};

}  // namespace kv::platform
