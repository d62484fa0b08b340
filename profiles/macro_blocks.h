// Macros between the program's text events and the mouse's macro blocks.
//
// The device record carries blocks in two forms (see device_api/device_profile.h): the mouse
// hands them out in read form and takes them in write form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "device_api/device_profile.h"
#include "profiles/macro_record.h"

namespace kv::profiles {

// Delay text of a macro event ("%d.%d%d%d", seconds with three decimals) and back. Parsing
// truncates to whole milliseconds; text that is no number gives 0; a value beyond 32 bits
// saturates.
std::string delay_text(uint32_t ms);
uint32_t delay_ms(std::string_view text);

// A macro's text events as a write-form block: key and mouse events become device events, a
// following delay event becomes their pause; at most 128 device events.
void block_from_macro(const MacroRecord& macro, DeviceMacroBlock& block);

// A read-form block as text events appended to `macro` (whose event_count is the start), each
// device pause as a delay event, up to the record's kMaxEvents text events. An unknown device
// kind ends the macro.
void macro_from_block(const DeviceMacroBlock& block, MacroRecord& macro);

// A read-form block turned into write form in place, so the mouse gets back what it gave.
void rewrite_block(DeviceMacroBlock& block);

}  // namespace kv::profiles
