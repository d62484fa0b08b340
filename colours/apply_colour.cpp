/*
 * Takes a profile's LED colour from the editor's record and hands it to a quick update as a patch
 * of two fields. On completion the application's copy is synchronised and the pictures redrawn.
 */
#include "colours/apply_colour.h"

#include <cstring>

#include "host/quick_update.h"

namespace kv::colours {

void ApplyColour(host::PageHost& host, int index) {
    if (index < 0 || index >= profiles::kProfileCount) return;
    const profiles::ProfileRecord& record = host.app().editor.record(index);
    const std::array<uint8_t, 3> rgb = {record.led_rgb[0], record.led_rgb[1], record.led_rgb[2]};
    const uint8_t choice = record.led_colour_choice;
    host::QuickUpdate update;
    update.index = index;
    update.patch = [rgb, choice](DeviceProfile& device) {
        std::memcpy(device.rgb, rgb.data(), rgb.size());
        device.colour_choice = choice;
    };
    // Holds `host` by reference, so the host must outlive the update.
    update.done = [&host, index](host::QuickUpdateResult result, const DeviceProfile* written) {
        if (result == host::QuickUpdateResult::not_opened) return;
        // Without a written profile the old copy stays.
        if (written) (*host.app().device_profiles)[index] = *written;
        host.refresh_profile_pictures();
    };
    host::run_quick_update(host.device(), std::move(update));
}

}  // namespace kv::colours
