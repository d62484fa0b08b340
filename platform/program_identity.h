// What the profile agent knows of a program: its executable and, where it has a window in
// front, the window's class. Nothing else of a program is read.
#pragma once

#include <string>

namespace kv::platform {

struct ProgramIdentity {
    std::string executable;       // full path, "/usr/bin/xeyes"; empty when the system hides it
    std::string window_class;     // WM_CLASS class part, "XEyes"; empty without a window
    std::string window_instance;  // WM_CLASS instance part, "xeyes"

    bool operator==(const ProgramIdentity&) const = default;
};

}  // namespace kv::platform
