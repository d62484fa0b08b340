// What the program does with whole profiles: read all five from the mouse,
// show one, save one to the mouse and its file, reset one to defaults. The
// profile on the screen is read first; the other four follow in the background.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "app/unsaved_edits.h"
#include "host/app_context.h"
#include "host/main_state.h"

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

class ProfileOperations {
  public:
    ProfileOperations(host::AppContext& app, host::MainState& state, ui::PaintManager& main);

    // At the first paint: opens the mouse afresh; reads all five profiles when it answers,
    // else marks it not detected.
    void open_and_read_all();
    // At the first paint when the mouse answered, and when it comes back: the remembered
    // profile is read and shown, then the others are read while the user works; `then` runs
    // once all five are read. A profile with unsaved edits keeps them: what the mouse holds
    // becomes the copy Discard gives back.
    void read_all_profiles(std::function<void()> then = {});
    // The mouse is gone: the reads of this round are dropped, failures and all (they are
    // made again when it comes back).
    void stop_reading();
    // Shows profile `index` on every page (ignored above 4). A profile not read yet is read
    // first, while the user waits.
    void show_profile(int index);
    // True while profile `index` of the current read has not come from the mouse yet.
    bool is_unread(int index) const { return m_unread.count(index) != 0; }
    // A click on the profile option of `index` on either page: toggles in-use when it is the
    // shown profile, then shows it.
    void click_profile_option(int index);
    // After "save_profile_setting" / "reset_profile_default". `done` gets false when the mouse
    // did not take it (the user has been told).
    using Done = std::function<void(bool)>;
    void save_profile(int index, Done done = {});
    void reset_profile_to_default(int index, Done done = {});
    // Drops the unsaved edits of profile `index` and shows what the mouse holds.
    void discard_edits(int index);

    // What the user changed since each profile was last read or saved.
    const UnsavedEdits& unsaved() const { return m_unsaved; }

    // The pages show profile `index` (their controls, sliders, lists).
    void set_page_refresh(std::function<void(int)> refresh) { m_page_refresh = std::move(refresh); }
    // Runs each time read_all_profiles has finished.
    void set_after_read_all(std::function<void()> after) { m_after_read_all = std::move(after); }
    // Runs whenever a profile reached the mouse by a save or a reset.
    void set_saved_listener(std::function<void()> saved) { m_saved = std::move(saved); }
    // Runs whenever a profile's unsaved edits may have come or gone by a read, save or discard.
    void set_unsaved_listener(std::function<void()> changed) {
        m_unsaved_changed = std::move(changed);
    }
    // Runs after the edits of a profile were discarded, with the record as it was edited.
    using Discarded = std::function<void(int, const profiles::ProfileRecord&)>;
    void set_discard_listener(Discarded discarded) { m_discarded = std::move(discarded); }

    // Shows the DPI and sensor panels of `sensor_type` on both pages.
    void select_sensor_panels(int sensor_type);

  private:
    // Reads profile `index` into its device copy and the store, then runs `then`; the user
    // waits for it when `waited_for`.
    void read_one_profile(int index, bool waited_for, std::function<void()> then);
    void take_profile(int index, const DeviceProfile& read, int result);
    void read_next_in_background(int round);
    void show_first_profile(int index);
    void report_failed_reads();
    void show_led_state();
    void write_one_profile(int index, Done done);
    // Save and reset: the mouse first, then the profile file; `failure` tells the user otherwise.
    void store_profile(int index, const char* failure, Done done);
    void refresh_pages(int index);
    void redraw_pictures(int index);
    void unsaved_changed() {
        if (m_unsaved_changed) m_unsaved_changed();
    }

    host::AppContext& m_app;
    host::MainState& m_state;
    ui::PaintManager& m_main;
    std::function<void(int)> m_page_refresh;

    // Each read of all profiles is a round; finishes of an earlier round are dropped.
    int m_round = 0;
    std::set<int> m_unread;      // not read yet in this round
    std::vector<int> m_to_read;  // not asked for yet, in the order the background reads them
    std::set<int> m_failed_reads;
    std::function<void()> m_after_read_all;
    std::function<void()> m_round_done;  // the `then` of the current read of all profiles
    std::function<void()> m_saved;
    std::function<void()> m_unsaved_changed;
    Discarded m_discarded;
    UnsavedEdits m_unsaved;
};

}  // namespace kv::app
