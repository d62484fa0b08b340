/*
 * Queues a settings write as a file job that leaves nothing to do on the user-interface thread.
 */
#include "host/app_context.h"

#include <QDebug>
#include <string>

#include "profiles/settings_file.h"

namespace kv::host {

void AppContext::store_setting(std::string_view key, int value) {
    // The job outlives this call, so it owns the key's characters.
    device_access.submit_file_job([file = settings_file(), key = std::string(key), value] {
        std::string error;
        if (!profiles::write_setting(file, key, value, error))
            qWarning().noquote() << "Setting" << key.c_str() << "not written:" << error.c_str();
        return DeviceAccess::Finish();
    });
}

}  // namespace kv::host
