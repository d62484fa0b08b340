// What the program does with whole profiles: read all five from the mouse,
// show one, save one to the mouse and its file, reset one to defaults.
#pragma once

#include <functional>
#include <vector>

#include "app/app_context.h"
#include "app/main_state.h"

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

class ProfileOperations {
  public:
    ProfileOperations(AppContext& app, MainState& state, ui::PaintManager& main);

    // At the first paint when the mouse answered, and when it comes back.
    void read_all_profiles();
    // Shows profile `index` on every page (ignored above 4).
    void show_profile(int index);
    // A click on the profile option of `index` on either page: toggles in-use when it is the
    // shown profile, then shows it.
    void click_profile_option(int index);
    // After "save_profile_setting" / "reset_profile_default". False when the mouse did not take
    // it (the user has been told).
    bool save_profile(int index);
    bool reset_profile_to_default(int index);

    // Pages owned elsewhere (button boxes, performance controls, macro list) refresh here when
    // a profile is shown; the argument is the profile index.
    void add_page_refresh(std::function<void(int)> refresh);

  private:
    // Reads profile `index` into its device copy and the store; false when the mouse did not
    // open or the read failed.
    bool read_one_profile(int index);
    void select_sensor_panels(int sensor_type);
    void show_led_state();
    bool write_one_profile(int index);
    // Save and reset: the mouse first, then the profile file; `failure` tells the user otherwise.
    bool store_profile(int index, const char* failure);
    void refresh_pages(int index);

    AppContext& m_app;
    MainState& m_state;
    ui::PaintManager& m_main;
    std::vector<std::function<void(int)>> m_page_refreshes;
};

}  // namespace kv::app
