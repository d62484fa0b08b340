// Pointer settings of Linux desktops that keep them in GSettings
// (org.gnome.desktop.peripherals.mouse).
//
// What this backend can apply:
//   double-click time   "double-click", milliseconds
//   mouse speed         "speed", -1..1, mapped linearly from Windows' 1..20 (10 is 0)
//   acceleration        on/off only: "accel-profile" 'adaptive' or 'flat'
// What it cannot apply, and says so in limits():
//   wheel scroll lines  the desktop has no such setting
//   acceleration thresholds, which have no desktop counterpart
//   everything, when the schema is missing or settings would only live in memory
#pragma once

#include "platform/pointer_settings.h"

namespace kv::platform {

// Windows mouse speed 1..20 <-> desktop speed -1..1.
double desktop_speed_from_windows(int speed);
int windows_speed_from_desktop(double speed);

std::unique_ptr<PointerSettings> make_gio_pointer_settings();

}  // namespace kv::platform
