// What the pad selection window hands back on OK, and every change the pad page makes to the
// profiles, through the profile editor: a refused value leaves its setting as it was.
#pragma once

#include <cstdint>
#include <optional>

#include "calibration/pad_tables.h"
#include "profiles/profile_editor.h"

namespace kv::calibration {

struct SurfaceEdit {
    uint8_t pad_selection = kCalibrationOff;  // 0x80 + maker pad, custom pad 0..4, or off
    std::optional<int> maker_pad;             // the maker pad chosen, when one was
    WorkingPadList custom_pads{};             // the list as the calibration window left it
    int32_t lod_level = 0;                    // a level the mouse holds as it is
};

// The maker pad with its calibration bytes and name, the custom pads, the selection among them
// and the lift-off level, in that order (a custom pad is selected once the list holds it).
// Each is taken on its own; the first refusal is returned.
profiles::EditResult store_surface(profiles::ProfileEditor& editor, int profile,
                                   const SurfaceEdit& edit);

// True when the two records differ in what the surface quick update writes.
bool surface_differs(const profiles::ProfileRecord& a, const profiles::ProfileRecord& b);

}  // namespace kv::calibration
