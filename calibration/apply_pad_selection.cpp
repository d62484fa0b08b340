/*
 * Copies the surface settings of a profile record into the mouse's copy of that profile.
 * ApplyPadSelection takes a SurfaceChoice snapshot and hands it to a quick update, whose patch
 * runs patch_surface on the device record. The done callback then stores the written record in
 * device_profiles and refreshes the pictures, unless the device was not opened.
 */
#include "calibration/apply_pad_selection.h"

#include <cstring>

#include "calibration/pad_tables.h"
#include "host/quick_update.h"

namespace kv::calibration {

SurfaceChoice surface_choice(const profiles::ProfileRecord& record) {
    SurfaceChoice choice;
    choice.pad_selection = record.pad_selection;
    choice.custom_pad_count = record.custom_pad_count;
    std::memcpy(choice.custom_pads.data(), record.custom_pads, sizeof choice.custom_pads);
    choice.maker_pad = record.maker_pad;
    choice.lod_level = record.lod_level;
    return choice;
}

void patch_surface(const SurfaceChoice& choice, DeviceProfile& device) {
    const uint8_t selection = choice.pad_selection;
    device.pad_selection = selection;
    for (size_t k = 0; k < choice.custom_pads.size(); ++k) {
        std::memcpy(device.pads[k].cal, choice.custom_pads[k].cal, 3);
        std::memcpy(device.pads[k].name, choice.custom_pads[k].name, sizeof device.pads[k].name);
    }
    // The maker bit is tested first, as it overrides the custom list. With two custom pads,
    // selection 1 uses the second one and selection 2 leaves the pointer null.
    const uint8_t* calibration = nullptr;
    if (selection & kMakerPadBit)
        calibration = choice.maker_pad.cal;
    else if (selection < kMaxCustomPads && choice.custom_pad_count > 0 &&
             selection < choice.custom_pad_count)
        calibration = choice.custom_pads[selection].cal;
    if (calibration) {
        device.calibration_on = DEVICE_CALIBRATION_ON;
        std::memcpy(device.calibration, calibration, 3);
    } else {
        // Only the switch is cleared; the calibration bytes stay as the device record had them.
        device.calibration_on = 0;
    }
    device.lod = lift_off_percent(choice.lod_level);
}

void ApplyPadSelection(host::PageHost& host, int index) {
    if (index < 0 || index >= profiles::kProfileCount) return;
    host::QuickUpdate update;
    update.index = index;
    // The lambda owns its copy, so later edits to the record cannot change what is written.
    update.patch = [choice = surface_choice(host.app().editor.record(index))](
                       DeviceProfile& device) { patch_surface(choice, device); };
    update.done = [&host, index](host::QuickUpdateResult result, const DeviceProfile* written) {
        if (result == host::QuickUpdateResult::not_opened) return;
        if (written) (*host.app().device_profiles)[index] = *written;
        host.refresh_profile_pictures();
    };
    host::run_quick_update(host.device(), std::move(update));
}

}  // namespace kv::calibration
