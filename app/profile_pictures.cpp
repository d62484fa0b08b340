/*
 * Turns the state of each profile into picture attributes on controls, which it finds by composed
 * names on both pages; a control that a page lacks is skipped. refresh_profile_pictures is the
 * full pass: for each profile it picks one of three option sets, then the pictures of the buttons,
 * and at the end it marks the shown profile's options as selected. The choice between the factory
 * and the changed set compares the device copy with defaults that are computed once per sensor
 * type and then kept. The unsaved mark is independent of that pass and remembers its state on the
 * control itself.
 */
#include "app/profile_pictures.h"

#include <QString>
#include <array>

#include "profiles/device_codes.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_defaults.h"
#include "ui/button.h"
#include "ui/paint_manager.h"

namespace kv::app {

namespace {

// Every profile control exists on the main control page and, with a 'k' in front, on the
// performance page: "profile3option" and "kprofile3option".
constexpr std::array<const char*, 2> kPagePrefixes = {"profile", "kprofile"};

// Picture numbers of a profile option: ProfileNN-<state>.png.
struct OptionPictures {
    int normal, hot, selected;
};
// The numbers go into the file name as its state: the changed set gives the third profile
// Profile03-5.png, Profile03-6.png and Profile03-7.png.
constexpr OptionPictures kFactorySet = {1, 2, 3};
constexpr OptionPictures kChangedSet = {5, 6, 7};
// One picture for all three states, so hovering over or selecting a switched-off profile does not
// change its picture.
constexpr OptionPictures kSwitchedOffSet = {4, 4, 4};

// The save, default and colour controls: their normal picture, and the one lit up on hover.
struct ButtonPictures {
    const char* suffix;
    const char* normal;
    const char* lit;
};
// clang-format off
constexpr std::array<ButtonPictures, 3> kProfileButtons = {{
    {"savebtn",          "file='ProfileSavebutton1.png' mask='0xffffffff' ",    "file='ProfileSavebutton2.png' mask='0xffffffff' "},
    {"defaultbtn",       "file='ProfileDefaultbutton1.png' mask='0xffffffff' ", "file='ProfileDefaultbutton2.png' mask='0xffffffff' "},
    {"clrsettingoption", "file='ColorSettingbutton1.png' mask='0xffffffff' ",   "file='ColorSettingbutton2.png' mask='0xffffffff' "},
}};
// clang-format on

// A dot in the option's top-left corner, clear of the number and of the changed set's pencil.
constexpr const char* kUnsavedMark = "file='ProfileUnsaved.png' dest='8,8,20,20'";
constexpr const char* kUnsavedProperty = "kv_unsaved";

// Indexes count from 0 and control names from 1: ("kprofile", 2, "option") gives
// "kprofile3option".
QString control_name(const char* prefix, int index, const char* suffix) {
    return QString("%1%2%3").arg(prefix).arg(index + 1).arg(suffix);
}

// The 0 before the number is a fixed character, not padding: index 4 with state 6 gives
// Profile05-6.png.
QString option_picture(int index, int state) {
    return QString("file='Profile0%1-%2.png' mask='0xffffffff' ").arg(index + 1).arg(state);
}

void dress_options(ui::PaintManager& main, int index, const OptionPictures& set) {
    for (const char* prefix : kPagePrefixes) {
        ui::Control* option = main.find(control_name(prefix, index, "option"));
        if (!option) continue;
        option->setAttribute("normalimage", option_picture(index, set.normal));
        option->setAttribute("hotimage", option_picture(index, set.hot));
        option->setAttribute("selectedimage", option_picture(index, set.selected));
    }
}

// The shown profile's options are the selected ones, on both pages.
void select_options(ui::PaintManager& main, int shown) {
    // Every option is set, not only the shown one, so the option selected before loses its
    // selection.
    for (int index = 0; index < profiles::kProfileCount; ++index)
        for (const char* prefix : kPagePrefixes)
            if (auto* option = main.find<ui::Option>(control_name(prefix, index, "option")))
                option->setSelected(index == shown, false);
}

// What a profile reset gives a profile on the mouse: its rate code and eight DPI values.
struct SensorDefaults {
    // Held as the mouse's code and not in Hz, so that it compares directly with the rate code of a
    // device copy.
    uint8_t rate_code;
    std::array<uint16_t, 8> dpi;
};
using SensorDefaultTable = std::array<SensorDefaults, profiles::kProfileCount>;

// Taken from the reset itself once, so the defaults have one home.
SensorDefaultTable defaults_for_sensor(int sensor_type) {
    // The reset runs on a store of its own, so working out the defaults leaves the user's profiles
    // untouched.
    auto scratch = profiles::allocate_profile_store();
    SensorDefaultTable table{};
    for (int index = 0; index < profiles::kProfileCount; ++index) {
        profiles::reset_profile(*scratch, index, sensor_type);
        const profiles::ProfileRecord& r = scratch->profiles[index];
        table[index].rate_code = profiles::rate_code_for_hz(r.report_rate);
        for (size_t k = 0; k < table[index].dpi.size(); ++k)
            table[index].dpi[k] = uint16_t(r.dpi[k]);
    }
    return table;
}

// Both tables are built on the first call and live until the program ends, so the returned pointer
// stays valid. The index is not checked here and must be 0 to 4. Any other sensor type gives null.
const SensorDefaults* sensor_defaults(int index, int sensor_type) {
    static const SensorDefaultTable sensor1 = defaults_for_sensor(profiles::kSensorType1);
    static const SensorDefaultTable sensor2 = defaults_for_sensor(profiles::kSensorType2);
    if (sensor_type == profiles::kSensorType1) return &sensor1[index];
    if (sensor_type == profiles::kSensorType2) return &sensor2[index];
    return nullptr;
}

// Type and value are first translated to a function, so a slot is compared by what it does and not
// by its raw numbers. One differing slot is enough to fail.
bool has_default_buttons(const DeviceProfile& device) {
    for (size_t slot = 0; slot < profiles::kMouseButtons; ++slot) {
        const DeviceButton& b = device.buttons[slot];
        if (profiles::function_for_entry(b.type, b.value) != profiles::DefaultFunctions[slot])
            return false;
    }
    return true;
}

bool is_factory_profile(const DeviceProfile& device, int index, int sensor_type) {
    const SensorDefaults* defaults = sensor_defaults(index, sensor_type);
    // This test comes first because the defaults are dereferenced below. A sensor type without a
    // table counts as not factory, so such a profile gets the changed set.
    if (!defaults || !has_default_buttons(device)) return false;
    // These four are compared with fixed values here, while the rate and the DPI values come from
    // the reset's own result.
    if (device.ambient_light != 20 || device.angle_snap != 0 || device.acceleration != 0 ||
        device.power_save != 0)
        return false;
    if (device.rate_code != defaults->rate_code) return false;
    for (size_t k = 0; k < defaults->dpi.size(); ++k)
        if (device.dpi[k] != defaults->dpi[k]) return false;
    return true;
}

// Does not check the index: ChooseProfileImages tests it first, and the refresh loop stays within
// the profile count.
void choose_images(ui::PaintManager& main, const host::AppContext& app, int index,
                   int sensor_type) {
    const bool factory = is_factory_profile((*app.device_profiles)[index], index, sensor_type);
    dress_options(main, index, factory ? kFactorySet : kChangedSet);
}

}  // namespace

// Looks only at the device copy and not at in_use; the switched-off set is chosen in
// refresh_profile_pictures.
void ChooseProfileImages(ui::PaintManager& main, const host::AppContext& app, int index,
                         int sensor_type) {
    if (!profiles::is_profile_index(index)) return;
    choose_images(main, app, index, sensor_type);
}

void SetProfileButtonPictures(ui::PaintManager& main, int index, bool highlight) {
    if (!profiles::is_profile_index(index)) return;
    for (const char* prefix : kPagePrefixes) {
        for (const ButtonPictures& pictures : kProfileButtons) {
            ui::Control* control = main.find(control_name(prefix, index, pictures.suffix));
            if (!control) continue;
            // Both pictures are written on each call, so a call without highlight also undoes an
            // earlier one: the hover picture becomes the normal one again.
            control->setAttribute("normalimage", pictures.normal);
            control->setAttribute("hotimage", highlight ? pictures.lit : pictures.normal);
        }
    }
}

void show_unsaved_mark(ui::PaintManager& main, int index, bool unsaved) {
    if (!profiles::is_profile_index(index)) return;
    for (const char* prefix : kPagePrefixes) {
        ui::Control* option = main.find(control_name(prefix, index, "option"));
        // Drawn again only when it changes: this runs after every edit.
        if (!option || option->property(kUnsavedProperty).toBool() == unsaved) continue;
        // Kept together with the picture, because the test above relies on it. An option that
        // never had the property reads as false, so the first call with no unsaved edits changes
        // nothing.
        option->setProperty(kUnsavedProperty, unsaved);
        option->setAttribute("foreimage", unsaved ? kUnsavedMark : "");
    }
}

void refresh_profile_pictures(ui::PaintManager& main, const host::AppContext& app, int shown,
                              int sensor_type) {
    for (int index = 0; index < profiles::kProfileCount; ++index) {
        // in_use comes from the store, while the factory comparison in the other branch reads the
        // device copy.
        if (app.store->profiles[index].in_use == 0)
            dress_options(main, index, kSwitchedOffSet);
        else
            choose_images(main, app, index, sensor_type);
        SetProfileButtonPictures(main, index, index == shown);
    }
    select_options(main, shown);
}

}  // namespace kv::app
