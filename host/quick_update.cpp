#include "host/quick_update.h"

#include <cstring>
#include <memory>

#include "profiles/device_conversion.h"

namespace kv::host {

void run_quick_update(DeviceAccess& access, QuickUpdate update) {
    access.submit([&access, update = std::move(update)](device::DeviceLibrary& d) {
        // The job's own copy: the program's copies are only touched on the user-interface thread.
        auto record = std::make_shared<DeviceProfile>();
        std::memset(record.get(), 0, sizeof *record);
        const auto index = uint8_t(update.index);
        QuickUpdateResult result = QuickUpdateResult::not_opened;
        const auto held = access.hold_mouse();  // from the read to the write
        if (const OpenMouse open(d); open) {
            result = QuickUpdateResult::not_read;
            if (d.read_profile(index, record.get())) {
                access.pause_after_write();  // the mouse needs the same rest after a read
                profiles::rewrite_form(*record);
                if (update.patch) update.patch(*record);
                result = d.write_profile(index, record.get()) ? QuickUpdateResult::written
                                                              : QuickUpdateResult::not_written;
                access.pause_after_write();
            }
            d.set_current_profile_id(index);
        }
        return DeviceAccess::Finish([result, record, done = update.done] {
            if (!done) return;
            done(result, result == QuickUpdateResult::written ? record.get() : nullptr);
        });
    });
}

}  // namespace kv::host
