// A quick update: one profile read from the mouse, a few fields changed, written back,
// and made the active profile. The colour and surface windows use it so that the mouse
// keeps everything they do not set (its macros included).
#pragma once

#include <functional>

#include "device_api/device_profile.h"
#include "host/device_access.h"

namespace kv::host {

enum class QuickUpdateResult {
    not_opened,  // nothing happened
    not_read,    // the profile could not be read: nothing written, still made active
    not_written,
    written,
};

struct QuickUpdate {
    int index = 0;  // profile index 0..4
    // Sets the fields in the record read from the mouse (already in write form). Runs inside
    // the device job: it must carry its own copies of what it writes.
    std::function<void(DeviceProfile&)> patch;
    // On the user-interface thread: the outcome and, once written, the record the mouse now
    // holds (null otherwise).
    std::function<void(QuickUpdateResult, const DeviceProfile*)> done;
};

void run_quick_update(DeviceAccess& access, QuickUpdate update);

}  // namespace kv::host
