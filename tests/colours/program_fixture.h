// What the colour and calibration tests share beside the program harness: a profile with
// everything a quick update must keep, the mouse's memory a change must leave, a picture's pixel.
#pragma once

#include <QColor>
#include <QPoint>
#include <filesystem>
#include <functional>

#include "emulator/virtual_bus.h"
#include "tests/support/program_harness.h"

namespace kv::test {

// Writes profile `index` to the mouse with everything a quick update must keep: two macros
// with their play modes, a single key with modifiers, a disabled button, DPI, custom pads.
void write_rich_profile(emu::VirtualBus& bus, int index);

// What the mouse's memory of a profile must be when only `change` was made to the fields of
// its record: `before` decoded, changed and encoded again. Keys and macro stores stay as they
// were byte for byte.
emu::ProfileMemory memory_with(const emu::ProfileMemory& before, int sensor_type,
                               const std::function<void(DeviceProfile&)>& change);

// Colour of a picture's pixel.
QColor pixel(const std::filesystem::path& picture, const QPoint& at);

}  // namespace kv::test
