/*
 * Reports one line for each setting whose optional is empty, the same test that makes its setter
 * fail; with the default values the list is empty.
 */
#include "platform/pointer_settings_memory.h"

namespace kv::platform {

std::vector<std::string> MemoryPointerSettings::limits() const {
    std::vector<std::string> out;
    if (!double_click) out.push_back("double-click time is not available");
    if (!wheel_lines) out.push_back("wheel scroll lines are not available");
    if (!speed) out.push_back("pointer speed is not available");
    if (!acceleration) out.push_back("pointer acceleration is not available");
    return out;
}

}  // namespace kv::platform
