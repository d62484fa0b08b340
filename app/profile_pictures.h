// Which pictures each profile's options and buttons show: the factory-settings
// set, the changed set or the switched-off set, the mark of unsaved changes, and
// the lit-up save, default and colour controls of the shown profile.
#pragma once

#include "host/app_context.h"

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

// Factory-settings or changed set for both options of profile `index`, by its device copy and
// the sensor type read with the profiles.
void ChooseProfileImages(ui::PaintManager& main, const host::AppContext& app, int index,
                         int sensor_type);
// The save, default and colour controls of profile `index`; `highlight` lights them on hover.
void SetProfileButtonPictures(ui::PaintManager& main, int index, bool highlight);
// The page refresh for all five profiles; `shown` is the shown profile, whose options are the
// selected ones.
void refresh_profile_pictures(ui::PaintManager& main, const host::AppContext& app, int shown,
                              int sensor_type);
// The mark on both options of profile `index` that says it has changes the mouse does not have
// yet: shown or taken away.
void show_unsaved_mark(ui::PaintManager& main, int index, bool unsaved);

}  // namespace kv::app
