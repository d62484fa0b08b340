// The virtual mouse's memory as a small text file, so the demo and the
// command-line tool remember what was saved and tests can set fault knobs:
//
//   kestro-v-virtual-mouse 1
//   mouse 0x1016                 one section per attached mouse
//   config_only 0
//   plugged 1
//   firmware 1 20
//   active_profile 1
//   led 1
//   lod 0
//   calibration_step 0 0 32 49 0 0 0 0
//                                a step of the calibration run: from this many milliseconds
//                                after its start, the reply's seven bytes (one line a step)
//   fault fail_feature 0         also wrong_report_id, drop_bursts, short_bursts,
//                                fail_output, report_gap_ms, unplug_after_reports
//   settings 1 <hex>             profile 1..5: settings, keys, surface
//   macro 1 0 <hex>              profile 1..5, store 0..6
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "emulator/mouse_state.h"

namespace kv::emu {

std::string format_state(const std::vector<MouseState>& mice);
// Throws std::runtime_error naming the line on malformed input.
std::vector<MouseState> parse_state(const std::string& text);

// Reads at most 4 MiB; throws std::runtime_error when unreadable or malformed.
std::vector<MouseState> load_state_file(const std::filesystem::path& path);
// Written to a temporary file first and renamed over the old one.
void save_state_file(const std::filesystem::path& path, const std::vector<MouseState>& mice);

}  // namespace kv::emu
