/*
 * Writes a confirmed surface choice into a profile through the editor, one setting at a time, and
 * tells whether two records differ in their surface data.
 */
#include "calibration/surface_settings.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <utility>

#include "calibration/apply_pad_selection.h"

namespace kv::calibration {

profiles::EditResult store_surface(profiles::ProfileEditor& editor, int profile,
                                   const SurfaceEdit& edit) {
    // A fresh result counts as success; once a refusal replaces it, later ones are dropped while
    // the remaining settings are still tried.
    profiles::EditResult first;
    const auto take = [&first](profiles::EditResult result) {
        if (first && !result) first = std::move(result);
    };
    if (edit.maker_pad) {
        const int index = *edit.maker_pad;
        if (index >= 0 && index < kMakerPads)
            take(editor.set_maker_pad(profile, index, MakerPadTable[size_t(index)]));
        else
            take({"surface.selection: there is no maker surface " + std::to_string(index), {}});
    }
    const int32_t count = edit.custom_pads.count;
    // Clamped before the span is made: a count of 7 keeps five pads, and -1 keeps none instead of
    // turning into a huge size.
    const auto kept = size_t(std::clamp<int32_t>(count, 0, kMaxCustomPads));
    take(editor.set_custom_pads(profile, std::span(edit.custom_pads.entries, kept)));
    take(editor.set_pad_selection(profile, edit.pad_selection));
    take(editor.set_lift_off(profile, edit.lod_level));
    return first;
}

bool surface_differs(const profiles::ProfileRecord& a, const profiles::ProfileRecord& b) {
    const SurfaceChoice x = surface_choice(a);
    const SurfaceChoice y = surface_choice(b);
    // Pads are compared byte by byte, names included, and over the whole list instead of just the
    // counted entries.
    return x.pad_selection != y.pad_selection || x.custom_pad_count != y.custom_pad_count ||
           x.lod_level != y.lod_level ||
           std::memcmp(x.custom_pads.data(), y.custom_pads.data(), sizeof x.custom_pads) != 0 ||
           std::memcmp(&x.maker_pad, &y.maker_pad, sizeof x.maker_pad) != 0;
}

}  // namespace kv::calibration
