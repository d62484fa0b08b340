// The virtual mouse's memory as a small text file, so the demo, the command-line tool and
// tests running side by side share one mouse, and tests can set fault knobs:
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
//
// Every process that reads, changes and writes the file holds its lock (a file beside it
// with the suffix ".lock"), so none loses another's change.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "emulator/file_system.h"
#include "emulator/mouse_state.h"

namespace kv::emu {

std::string format_state(const std::vector<MouseState>& mice);
// Throws std::runtime_error saying which line is wrong and why.
std::vector<MouseState> parse_state(const std::string& text);

// Reads at most 4 MiB; throws std::runtime_error "PATH: line N: what" when malformed, or
// naming the file and the reason when it cannot be read.
std::vector<MouseState> load_state_file(const std::filesystem::path& path);

// The state file's lock, held for the object's lifetime (blocks until it is free).
class StateFileLock {
  public:
    // Throws std::runtime_error when the lock file cannot be opened.
    explicit StateFileLock(const std::filesystem::path& state_file);
    ~StateFileLock();
    StateFileLock(const StateFileLock&) = delete;
    StateFileLock& operator=(const StateFileLock&) = delete;

    // Counts the saves made under the lock, so a reader can tell that nothing changed.
    uint64_t generation() const;
    // Replaces the state file atomically, keeping its permissions (a read-only one is refused),
    // and counts the save. Throws std::runtime_error when it cannot.
    void save(const std::vector<MouseState>& mice);
    // Temporary files that a save killed half-way left behind.
    void remove_stale_temporaries();

  private:
    std::filesystem::path state_file_;
    FileLock lock_file_;
};

// Takes the lock and saves.
void save_state_file(const std::filesystem::path& path, const std::vector<MouseState>& mice);
// Takes the lock, loads, lets `change` change the mice and saves: a change no other process
// can undo half-way. Throws std::runtime_error as load_state_file and save do.
void update_state_file(const std::filesystem::path& path,
                       const std::function<void(std::vector<MouseState>&)>& change);

}  // namespace kv::emu
