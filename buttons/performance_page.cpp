/*
 * Ties the option groups and sliders to the settings of the shown profile, in both directions. A
 * notification names its control, the tables below give the field, and store_option or store_level
 * passes the value to the profile editor. If the editor refuses, show_profile sets the controls
 * back to what the record holds. Sliders stand at twice their level, so values are converted on
 * the way in and on the way out.
 */
#include "buttons/performance_page.h"

#include "buttons/slider_levels.h"
#include "profiles/device_codes.h"
#include "profiles/profile_defaults.h"
#include "ui/button.h"
#include "ui/paint_manager.h"
#include "ui/slider.h"

namespace kv::buttons {

// The switches over this enum and LevelField have no default and leave the last value to the line
// after them. A new value without its own case would be treated as ambient light here, or as
// lift-off there.
enum class PerformancePage::OptionField { report_rate, power_save, ambient_light };
enum class PerformancePage::LevelField {
    wheel,
    double_click,
    pointer_speed,
    angle_snap,
    acceleration,
    lift_off
};

namespace {

using OptionField = PerformancePage::OptionField;
using LevelField = PerformancePage::LevelField;

// The option groups; the type 2 panel's twins write the same fields. Twins share their group
// (one window), so only one of them can show the choice: the panel of the mouse's sensor type.
const struct {
    const char* name;
    OptionField field;
    // Written to the profile as it stands and compared with the record for equality, so a report
    // rate of 300 in a record would select none of the four rates.
    int32_t value;
    int panel;  // sensor type of the panel; 0 on the page itself
} kOptions[] = {
    {"usb_rate_125_option", OptionField::report_rate, 125, 0},
    {"usb_rate_250_option", OptionField::report_rate, 250, 0},
    {"usb_rate_500_option", OptionField::report_rate, 500, 0},
    {"usb_rate_1000_option", OptionField::report_rate, 1000, 0},
    {"power_save_no_option", OptionField::power_save, 0, 1},
    {"power_save_60s_option", OptionField::power_save, 60, 1},
    {"power_save_120s_option", OptionField::power_save, 120, 1},
    {"power_save_no_98_option", OptionField::power_save, 0, 2},
    {"power_save_60s_98_option", OptionField::power_save, 60, 2},
    {"power_save_120s_98_option", OptionField::power_save, 120, 2},
    {"ambient_light_no_option", OptionField::ambient_light, 0, 1},
    {"ambient_light_20s_option", OptionField::ambient_light, 20, 1},
    {"ambient_light_60s_option", OptionField::ambient_light, 60, 1},
    {"ambient_light_no_98_option", OptionField::ambient_light, 0, 2},
    {"ambient_light_20s_98_option", OptionField::ambient_light, 20, 2},
    {"ambient_light_60s_98_option", OptionField::ambient_light, 60, 2},
};

// Both sliders of a pair, such as the two for angle snapping, get the same position from
// show_profile, whichever panel is in front.
const struct {
    const char* name;
    LevelField field;
} kSliders[] = {
    {"scroll_wheel_speed_slider", LevelField::wheel},
    {"double_click_speed_slider", LevelField::double_click},
    {"pointer_acceleration_slider", LevelField::pointer_speed},
    {"angle_snapping_slider", LevelField::angle_snap},
    {"angle_snapping_98_slider", LevelField::angle_snap},
    {"mice_acceleration_slider", LevelField::acceleration},
    {"mice_acceleration_98_slider", LevelField::acceleration},
    {"lift_off_distance_98_slider", LevelField::lift_off},
};

int32_t option_value(const profiles::ProfileRecord& record, OptionField field) {
    switch (field) {
        case OptionField::report_rate:
            return record.report_rate;
        case OptionField::power_save:
            return record.power_save;
        case OptionField::ambient_light:
            break;
    }
    return record.ambient_light;
}

// Where a slider stands for what the record holds; -1 keeps it where it is.
int slider_position(const profiles::ProfileRecord& record, LevelField field) {
    switch (field) {
        case LevelField::wheel: {
            const int32_t wheel = record.wheel_speed_level;
            // The record counts wheel levels from 1 while the slider starts at 0: level 1 stands
            // at 0, level 4 at 6 and level 10 at 18. A level outside 1 to 10 also stands at 0.
            return wheel >= 1 && wheel <= 10 ? 2 * wheel - 2 : 0;
        }
        case LevelField::double_click:
            return level_position(record.double_click_level, 10);
        case LevelField::pointer_speed:
            return level_position(record.pointer_speed_level, 10);
        case LevelField::angle_snap:
            return level_position(record.angle_snap_level, 15);
        case LevelField::acceleration:
            // Of these calls only this one passes -1, the value that makes show_profile leave a
            // slider alone.
            return level_position(record.mouse_acceleration, 10, -1);
        case LevelField::lift_off:
            break;
    }
    return level_position(record.lod_level, 10);
}

}  // namespace

// Built from the two tables, so a control added there is routed here without another change.
host::PageRoutes PerformancePage::routes() const {
    host::PageRoutes r;
    for (const auto& option : kOptions) r.controls << option.name;
    for (const auto& slider : kSliders) r.controls << slider.name;
    return r;
}

// Only the sender's name is passed on; the handlers read the state from the control itself, so
// they act on what it holds at that moment.
void PerformancePage::notify(const ui::Notification& n) {
    if (!n.sender) return;
    if (n.type.compare(QLatin1String("selectchanged"), Qt::CaseInsensitive) == 0)
        option_selected(n.sender->name());
    else if (n.type.compare(QLatin1String("valuechanged"), Qt::CaseInsensitive) == 0)
        slider_moved(n.sender->name());
}

void PerformancePage::option_selected(const QString& name) {
    for (const auto& option : kOptions) {
        if (name != QLatin1String(option.name)) continue;
        auto* control = m_host.controls().find<ui::Option>(name);
        // An option that is not selected writes nothing, so a notification from the one that lost
        // the choice cannot overwrite the new value.
        if (!control || !control->isSelected()) return;
        // A refused value leaves the record as it was, while the control already shows the new
        // choice; the redraw brings them together again.
        if (!store_option(option.field, option.value)) show_profile(m_host.state().shown_profile);
        return;
    }
}

void PerformancePage::slider_moved(const QString& name) {
    auto* slider = m_host.controls().find<ui::Slider>(name);
    if (!slider) return;
    for (const auto& row : kSliders) {
        if (name != QLatin1String(row.name)) continue;
        int level = level_from_position(slider->value());
        // The second sensor's lift-off: the level the mouse gives back for it (its two
        // farthest levels are one distance), so a read of the profile shows what was set.
        if (row.field == LevelField::lift_off &&
            m_host.state().sensor_type == profiles::kSensorType2)
            level = profiles::held_lod_level(level, profiles::kSensorType2);
        // Stored before the slider is moved or the mouse is told, so a refused level reaches
        // neither, and the redraw puts the slider back.
        if (!store_level(row.field, level)) {
            show_profile(m_host.state().shown_profile);
            return;
        }
        // Settles the slider on the even position of the level stored: level 3 stands at 6. For
        // lift-off on the second sensor this can differ from where the user let go, as the level
        // may have been replaced above.
        slider->setValue(2 * level);
        if (row.field == LevelField::lift_off) {
            slider->setAttribute("font", "4");
            // Levels count from 0 but the user sees them from 1, so level 3 reads "4".
            slider->setAttribute("tooltip", QString::number(level + 1));
            if (m_host.state().sensor_type == profiles::kSensorType2) {
                // Worked out from the level just stored, so mouse and profile agree. The lambda
                // takes the number by copy and needs nothing from this function when it runs.
                const uint8_t percent = lift_off_percent(level);
                m_host.device().run<bool>(
                    [percent](device::DeviceLibrary& d) { return d.set_lod_percent(percent); });
            }
        }
        return;
    }
}

// Every change the page makes to a profile, one setting a line, through the profile editor.
// False when the editor refused the value: the profile is as it was.
bool PerformancePage::store_option(OptionField field, int32_t value) {
    profiles::ProfileEditor& editor = m_host.app().editor;
    const int shown = m_host.state().shown_profile;
    switch (field) {
        case OptionField::report_rate:
            return editor.set_report_rate(shown, value).ok();
        case OptionField::power_save:
            return editor.set_power_save(shown, value).ok();
        case OptionField::ambient_light:
            break;
    }
    return editor.set_ambient_light(shown, value).ok();
}

bool PerformancePage::store_level(LevelField field, int level) {
    profiles::ProfileEditor& editor = m_host.app().editor;
    const int shown = m_host.state().shown_profile;
    switch (field) {
        // The system's pointer settings are global: every profile carries the same level.
        case LevelField::wheel:
            // The counterpart of slider_position: level 3 is stored as 4, and 4 is shown at 2 * 4
            // - 2 = 6, which is again twice level 3.
            return editor.set_wheel_speed(level + 1).ok();
        case LevelField::double_click:
            return editor.set_double_click(level).ok();
        case LevelField::pointer_speed:
            return editor.set_pointer_speed(level).ok();
        case LevelField::angle_snap:
            return editor.set_angle_snapping(shown, level).ok();
        case LevelField::acceleration:
            return editor.set_acceleration(shown, level).ok();
        case LevelField::lift_off:
            break;
    }
    return editor.set_lift_off(shown, level).ok();
}

void PerformancePage::show_profile(int index) {
    // An index outside the profiles changes no control; the check has to come before the record is
    // fetched.
    if (!profiles::is_profile_index(index)) return;
    const profiles::ProfileRecord& record = m_host.app().editor.record(index);
    ui::PaintManager& pm = m_host.controls();
    const int shown_panel = m_host.state().sensor_type;
    // Two passes, because twins share a group and the last one selected keeps the choice. With
    // sensor type 2 and a power save of 60, the first pass selects power_save_60s_option and the
    // second moves the choice to power_save_60s_98_option, the one on the visible panel.
    for (bool shown_last : {false, true}) {
        for (const auto& option : kOptions) {
            if ((option.panel == shown_panel) != shown_last) continue;
            if (auto* control = pm.find<ui::Option>(option.name))
                control->setSelected(option_value(record, option.field) == option.value, false);
        }
    }
    for (const auto& row : kSliders) {
        auto* slider = pm.find<ui::Slider>(row.name);
        // A negative position leaves the slider where it was, which may be the place the profile
        // shown before gave it.
        const int position = slider_position(record, row.field);
        if (slider && position >= 0) slider->setValue(position);
    }
}

}  // namespace kv::buttons
