// Every layout builds without complaint, has its size, and holds every control the
// program addresses by name, with its kind, option group, slider range and visibility.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "ui/button.h"
#include "ui/color_palette.h"
#include "ui/container.h"
#include "ui/slider.h"
#include "ui/window.h"

namespace {

using namespace kv::ui;

// One row per control, or per range of controls: "%1" runs from `first` to `last`.
struct Expected {
    // Matched against the ids in kLayouts by the test that walks this table. A row whose id isn't
    // listed there is never looked at, and no failure reports it.
    int layout;
    // With a range, this text holds "%1" where the number goes. With first left at 0 it is the
    // control's exact name.
    const char* name;
    // Compared for equality with className(), so a control of another class fails even if it
    // derives from the one named here.
    const char* kind;
    // Both ends are included, and first = 0 means there is no range. A range therefore has to
    // start at 1 or higher; one starting at 0 would be taken as a plain name.
    int first = 0, last = 0;
    // An empty group means the group isn't checked, not that the control must have none. A
    // non-empty one also requires the control to be an Option.
    const char* group = "";
    // -1 skips the slider checks. Any value from 0 up also requires the control to be a Slider
    // that starts at 0.
    int sliderMax = -1;
    // Checked for every row, so leaving it out demands that the control is shown as soon as its
    // layout is built.
    bool hidden = false;
};

// Rows are filled by position, so reaching a later field means writing out the defaults before it:
// a hidden button without range, group or slider needs 0, 0, "", -1, true after its kind. Row
// order has no effect on the checks, because rows are picked by layout id; that is why a row for
// 213 can stand among those for 238.
const Expected kControls[] = {
    // Main window.
    {219, "ledlightonoffoption", "Option"},
    {219, "closebtn", "Button"},
    {219, "minbtn", "Button"},
    {219, "selectlanguagecmb", "Combo"},
    {219, "find_language_btn", "Button"},
    {219, "maincontrolbtn", "Option", 0, 0, "kbtabs"},
    {219, "performancebtn", "Option", 0, 0, "kbtabs"},
    {219, "macromanagebtn", "Option", 0, 0, "kbtabs"},
    {219, "techsupportbtn", "Option", 0, 0, "kbtabs"},
    {219, "Tabs", "TabLayout"},
    {219, "masterresetbtn", "Button", 0, 0, "", -1, true},
    {219, "quitbtn", "Button"},
    {219, "main_qv_link_btn", "Button"},
    {219, "main_fw_link_btn", "Button"},
    {219, "main_web_link_btn", "Button"},
    {219, "main_sf_version_label", "Label"},
    {219, "main_fw_version_label", "Label"},
    // Main control page.
    {213, "button_%1_btn", "Button", 1, 7},
    {213, "button%1_label", "Label", 1, 7},
    {213, "atleastoneleftLabel%1", "Label", 1, 7},
    {213, "leftclickimage_label", "Label"},
    {213, "rightclickimage_label", "Label"},
    {213, "middleclickimage_label", "Label"},
    {213, "profileswitchimage_label", "Label"},
    {213, "dpiswitchimage_label", "Label"},
    {213, "ieforwardimage_label", "Label"},
    {213, "iebackwardimage_label", "Label"},
    {213, "TabSensorUI", "TabLayout"},
    {213, "profile%1option", "Option", 1, 5},
    {213, "profile%1clrsettingoption", "Option", 1, 5},
    {213, "profile%1savebtn", "Button", 1, 5},
    {213, "profile%1defaultbtn", "Button", 1, 5},
    // DPI panels.
    {234, "laser_level%1_x_slider", "Slider", 1, 4, "", 238},
    {234, "laser_level%1_y_slider", "Slider", 1, 4, "", 238},
    {234, "laser_level%1_x_label", "Label", 1, 4},
    {234, "laser_level%1_y_label", "Label", 1, 4},
    {234, "laser_L%1X_up_btn", "Button", 1, 4},
    {234, "laser_L%1X_down_btn", "Button", 1, 4},
    {234, "laser_L%1Y_up_btn", "Button", 1, 4},
    {234, "laser_L%1Y_down_btn", "Button", 1, 4},
    {235, "laser2_level%1_x_slider", "Slider", 1, 4, "", 80},
    {235, "laser2_level%1_y_slider", "Slider", 1, 4, "", 80},
    {235, "laser2_level%1_x_label", "Label", 1, 4},
    {235, "laser2_level%1_y_label", "Label", 1, 4},
    {235, "laser2_L%1X_up_btn", "Button", 1, 4},
    {235, "laser2_L%1X_down_btn", "Button", 1, 4},
    {235, "laser2_L%1Y_up_btn", "Button", 1, 4},
    {235, "laser2_L%1Y_down_btn", "Button", 1, 4},
    // Performance page and its sensor panels.
    {214, "usb_rate_125_option", "Option", 0, 0, "usb_rate_gp"},
    {214, "usb_rate_250_option", "Option", 0, 0, "usb_rate_gp"},
    {214, "usb_rate_500_option", "Option", 0, 0, "usb_rate_gp"},
    {214, "usb_rate_1000_option", "Option", 0, 0, "usb_rate_gp"},
    {214, "scroll_wheel_speed_slider", "Slider", 0, 0, "", 18},
    {214, "double_click_speed_slider", "Slider", 0, 0, "", 20},
    {214, "pointer_acceleration_slider", "Slider", 0, 0, "", 20},
    {214, "TabSensorPMUI", "TabLayout"},
    {214, "kprofile%1option", "Option", 1, 5},
    {214, "kprofile%1clrsettingoption", "Option", 1, 5},
    {214, "kprofile%1savebtn", "Button", 1, 5},
    {214, "kprofile%1defaultbtn", "Button", 1, 5},
    {236, "pad_liftofdistance_btn", "Button"},
    {236, "power_save_no_option", "Option", 0, 0, "power_save_gp"},
    {236, "power_save_60s_option", "Option", 0, 0, "power_save_gp"},
    {236, "power_save_120s_option", "Option", 0, 0, "power_save_gp"},
    {236, "ambient_light_no_option", "Option", 0, 0, "ambient_light_gp"},
    {236, "ambient_light_20s_option", "Option", 0, 0, "ambient_light_gp"},
    {236, "ambient_light_60s_option", "Option", 0, 0, "ambient_light_gp"},
    {236, "angle_snapping_slider", "Slider", 0, 0, "", 18},
    {236, "mice_acceleration_slider", "Slider", 0, 0, "", 20},
    {237, "lift_off_distance_98_slider", "Slider", 0, 0, "", 20},
    {237, "power_save_no_98_option", "Option", 0, 0, "power_save_gp"},
    {237, "power_save_60s_98_option", "Option", 0, 0, "power_save_gp"},
    {237, "power_save_120s_98_option", "Option", 0, 0, "power_save_gp"},
    {237, "ambient_light_no_98_option", "Option", 0, 0, "ambient_light_gp"},
    {237, "ambient_light_20s_98_option", "Option", 0, 0, "ambient_light_gp"},
    {237, "ambient_light_60s_98_option", "Option", 0, 0, "ambient_light_gp"},
    {237, "angle_snapping_98_slider", "Slider", 0, 0, "", 18},
    {237, "mice_acceleration_98_slider", "Slider", 0, 0, "", 20},
    // Macro manager page.
    {211, "macro_new_btn", "Button"},
    {211, "macro_rename_btn", "Button"},
    {211, "macro_import_btn", "Button"},
    {211, "macro_export_btn", "Button"},
    {211, "macro_delete_btn", "Button"},
    {211, "macro_name_list", "List"},
    {211, "macro_record_btn", "Button"},
    {211, "macro_record_stop_btn", "Button"},
    {211, "ignore_delay_option", "Option"},
    {211, "insert_default_delay_option", "Option"},
    {211, "default_delay_time_edit", "Edit"},
    {211, "insert_delay_time_edit", "Edit"},
    {211, "insert_delay_time_btn", "Button"},
    {211, "edit_delay_time_edit", "Edit"},
    {211, "edit_delay_time_btn", "Button"},
    {211, "insert_mouse_event_btn", "Button"},
    {211, "delete_mouse_event_btn", "Button"},
    {211, "macro_item_list", "List"},
    // Confirmation popup and message box.
    {221, "applynewsettinglabel", "Label"},
    {221, "resetallsettinglabel", "Label", 0, 0, "", -1, true},
    {221, "exitprogramlabel", "Label", 0, 0, "", -1, true},
    {221, "keyboardnotdetectedlabel", "Label", 0, 0, "", -1, true},
    {221, "popup_message_ok_btn", "Button"},
    {221, "popup_message_cancel_btn", "Button"},
    {221, "unsavedchangeslabel", "Label", 0, 0, "", -1, true},
    {221, "popup_unsaved_save_btn", "Button", 0, 0, "", -1, true},
    {221, "popup_unsaved_discard_btn", "Button", 0, 0, "", -1, true},
    {221, "popup_unsaved_cancel_btn", "Button", 0, 0, "", -1, true},
    {177, "msgbox_macroovermax_label", "Label"},
    {177, "msgbox_macrorepeat1_99_label", "Label", 0, 0, "", -1, true},
    {177, "msgbox_close_btn", "Button"},
    {177, "msgbox_ok_btn", "Button"},
    // Single key popup.
    {220, "keysmessagetitlelabel", "Label"},
    {220, "inputmessagelabel", "Label"},
    {220, "keyspopup_name_edit", "Edit"},
    {220, "singlekeyshiftlabel", "Label"},
    {220, "singlekeyctrllabel", "Label"},
    {220, "singlekeyaltlabel", "Label"},
    {220, "keyspopup_ok_btn", "Button"},
    {220, "keyspopup_cancel_btn", "Button"},
    // Macro play options.
    {179, "macroplaybacktitlelabel", "Label"},
    {179, "macroplay_close_btn", "Button"},
    {179, "macro_playback_combo", "Combo"},
    {179, "macro_repeattimes_label", "Label", 0, 0, "", -1, true},
    {179, "macro_repeattimes_edit", "Edit", 0, 0, "", -1, true},
    {179, "macroplay_ok_btn", "Button"},
    {179, "macroplay_cancel_btn", "Button"},
    {238, "rules_program_edit", "Edit"},
    {238, "rules_profile_combo", "Combo"},
    {238, "rules_add_btn", "Button"},
    {238, "rules_running_list", "List"},
    {238, "rules_list", "List"},
    {238, "rules_remove_btn", "Button"},
    {238, "rules_default_combo", "Combo"},
    {238, "rules_name%1_edit", "Edit", 1, 5},
    {238, "rules_error_label", "Label", 0, 0, "", -1, true},
    {238, "rules_ok_btn", "Button"},
    {238, "rules_cancel_btn", "Button"},
    {213, "rules_dialog_btn", "Button"},
    // Colour setting.
    {216, "defaultcoloroption", "Option", 0, 0, "color_setting_gp"},
    {216, "customercoloroption", "Option", 0, 0, "color_setting_gp"},
    {216, "default_color0%1_option", "Option", 1, 7, "default_color_gp"},
    {216, "default_colorframe0%1_option", "Option", 1, 7, "default_colorframe_gp"},
    {216, "color_custom_label", "Label"},
    {216, "color_pannel_palette", "ColorPalette"},
    {216, "color_target_option", "Option"},
    {216, "VerticalLayoutUI_Custom", "VerticalLayout"},
    {216, "colorwnd_ok_btn", "Button"},
    {216, "colorwnd_cancel_btn", "Button"},
    {216, "colorwnd_close_btn", "Button"},
    // Pad selection.
    {212, "calibration_enable_option", "Option"},
    {212, "use_qv_pad_option", "Option", 0, 0, "pad_select_grp"},
    {212, "use_other_pad_option", "Option", 0, 0, "pad_select_grp"},
    {212, "qv_pad_combo", "Combo"},
    {212, "other_pad_btn", "Button"},
    {212, "lift_off_distance_slider", "Slider", 0, 0, "", 18},
    {212, "pad_select_ok_btn", "Button"},
    {212, "pad_select_cancel_btn", "Button"},
    {212, "pad_select_close_btn", "Button"},
    {212, "pad_select_exit_btn", "Button", 0, 0, "", -1, true},
    // Calibration.
    {222, "new_pad_%1_edit", "Edit", 1, 5},
    {222, "new_pad_%1_option", "Option", 1, 5, "new_pad_select_gp"},
    {222, "add_new_pad_btn", "Button"},
    {222, "delete_pad_btn", "Button"},
    {222, "Calibration_state_text", "Text"},
    {222, "H_Animate_Rect", "HorizontalLayout"},
    {222, "manual_calibrate_btn", "Button"},
    {222, "manual_recalibrate_btn", "Button", 0, 0, "", -1, true},
    {222, "save_new_pad_btn", "Button"},
    {222, "cancel_new_pad_btn", "Button"},
    {222, "cal_wnd_close_btn", "Button"},
};

// The flag decides which size is read from the built layout: the paint manager's initial size for
// a window, the root control's fixed width and height for a page.
struct Layout {
    int id;
    QSize size;
    bool window;  // a window layout (size from its window attributes) or a page
};
// This list drives the loops over layouts. A new layout needs an entry here before its rows in
// kControls, its size and the uniqueness of its names are checked.
const Layout kLayouts[] = {
    {219, {1025, 701}, true},  {213, {1022, 540}, false}, {214, {1022, 540}, false},
    {211, {1022, 540}, false}, {234, {293, 348}, false},  {235, {293, 348}, false},
    {236, {310, 380}, false},  {237, {310, 380}, false},  {220, {627, 296}, true},
    {221, {660, 294}, true},   {177, {305, 206}, true},   {179, {658, 294}, true},
    {216, {935, 373}, true},   {212, {936, 373}, true},   {222, {936, 373}, true},
    {238, {640, 470}, true},
};

// The program's own tags become empty containers here, each layout is checked on its own;
// the tags asked for are recorded.
struct BuiltLayout {
    Window window;
    // Kept in the order of the callback's calls, with repeats, so a test can compare the whole
    // sequence. ColorPalette is recorded too, although it gets a real control.
    QStringList tagsAsked;
    // Holds loadLayout's result. It is separate from layoutErrors(), which the size test checks as
    // well.
    bool built = false;

    explicit BuiltLayout(int id) {
        // The callback runs inside the constructor's body, when tagsAsked already exists, so
        // appending through this is valid. The return type has to be spelled out because the two
        // return statements yield different pointer types, from which a lambda can't deduce one.
        built = window.loadLayout(id, [this](const QString& tag) -> Control* {
            tagsAsked << tag;
            // The palette can't be a plain container, since the row for color_pannel_palette in
            // layout 216 expects the kind "ColorPalette".
            if (tag == "ColorPalette") return new ColorPalette;
            // An empty container keeps a page's own controls out of the enclosing window. Controls
            // of a page are therefore listed under the page's id, such as 213, and not under 219.
            return new Container;
        });
    }
};

// Turns one table row into the names to look up. "button_%1_btn" with 1 and 7 gives seven names,
// button_1_btn to button_7_btn. If last were below a non-zero first, the list would be empty and
// the row would check nothing.
QStringList expand(const char* pattern, int first, int last) {
    // The plain name skips arg(), which expects a place marker in the text.
    if (first == 0) return {QString(pattern)};
    QStringList names;
    for (int i = first; i <= last; ++i) names << QString(pattern).arg(i);
    return names;
}

TEST(Layouts, BuildWithoutErrorsAtTheirSizes) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.id);
        BuiltLayout built(layout.id);
        // A failed ASSERT leaves the whole test function, so the layouts after this one are not
        // checked in that run. The EXPECT lines below let the loop go on.
        ASSERT_TRUE(built.built);
        // Checked apart from the return value, so that a layout which loads but still reports
        // something fails too.
        EXPECT_EQ(built.window.layoutErrors(), QStringList());
        if (layout.window) {
            EXPECT_EQ(built.window.manager().initialSize(), layout.size);
        } else {
            const Control* root = built.window.root();
            // A page is measured by the fixed size of its root control, so 213 has to carry 1022
            // by 540 on that root.
            EXPECT_EQ(QSize(root->fixedWidth(), root->fixedHeight()), layout.size);
        }
    }
}

TEST(Layouts, EveryNamedControlExistsWithItsKindGroupRangeAndVisibility) {
    // Counts controls found, not rows: a row with the range 1 to 5 adds five.
    int checked = 0;
    for (const Layout& layout : kLayouts) {
        BuiltLayout built(layout.id);
        ASSERT_TRUE(built.built) << layout.id;
        for (const Expected& row : kControls) {
            if (row.layout != layout.id) continue;
            for (const QString& name : expand(row.name, row.first, row.last)) {
                // Puts layout and full name in each failure message, for example "213
                // button_3_btn", since the lines below are shared by all rows.
                SCOPED_TRACE(QString("%1 %2").arg(layout.id).arg(name).toStdString());
                Control* control = built.window.manager().find(name);
                // The lines below dereference the pointer, so a missing control has to stop the
                // test here.
                ASSERT_NE(control, nullptr);
                ++checked;
                EXPECT_EQ(control->className(), QString(row.kind));
                // No program code has run on the window, so this is the visibility that the layout
                // itself gives.
                EXPECT_EQ(control->isShown(), !row.hidden);
                // Tests the first character: an empty string starts with the terminating zero, and
                // the group check is skipped.
                if (*row.group) {
                    // The cast gives null when the control isn't an Option, and the assert then
                    // stops the test before group() is called.
                    auto* option = qobject_cast<Option*>(control);
                    ASSERT_NE(option, nullptr);
                    EXPECT_EQ(option->group(), QString(row.group));
                }
                if (row.sliderMax >= 0) {
                    auto* slider = qobject_cast<Slider*>(control);
                    ASSERT_NE(slider, nullptr);
                    // The table holds only the upper end; the lower end and the starting value are
                    // expected to be 0 for each slider listed with a maximum.
                    EXPECT_EQ(slider->minimum(), 0);
                    EXPECT_EQ(slider->maximum(), row.sliderMax);
                    EXPECT_EQ(slider->value(), 0);
                }
            }
        }
    }
    // Guards against an empty pass: if no row matched a layout, the loops would run without a
    // single check and the test would succeed.
    EXPECT_GT(checked, 0);
}

// These names vary in two places, channel and step, which the single "%1" of a kControls row can't
// express, so they are built here: three edits and six buttons.
TEST(Layouts, ColourStepButtonsAndEditsExistForEachChannel) {
    BuiltLayout built(216);
    for (const char* channel : {"r", "g", "b"}) {
        EXPECT_EQ(built.window.manager().find(QString("color_%1_edit").arg(channel))->className(),
                  "Edit");
        // The arg() call with two arguments fills both markers at once, so "g" and "dn" give
        // color_g_dn_btn.
        for (const char* step : {"up", "dn"})
            EXPECT_EQ(built.window.manager()
                          .find(QString("color_%1_%2_btn").arg(channel, step))
                          ->className(),
                      "Button");
    }
}

// The build lists the layouts folder's files as the resources: each is ":/layouts/<file>" with
// the file's bytes, and no resource is left of a file that is gone.
TEST(Layouts, EveryLayoutFileIsAResourceUnderItsName) {
    // The folder comes from a macro that must be defined when this file is compiled.
    const QDir sources(KV_LAYOUT_SOURCES);
    // Sorted by name because the last check compares this list, order included, with the resource
    // listing sorted the same way.
    const QStringList files = sources.entryList({"*.xml"}, QDir::Files, QDir::Name);
    // With no files found, the loop below would compare nothing.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile source(sources.filePath(name));
        QFile resource(":/layouts/" + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
        EXPECT_EQ(resource.readAll(), source.readAll());
    }
    // The loop above finds files that have no resource; this finds the reverse. The resource
    // listing has no name filter, so an extra entry of any type makes the lists differ.
    EXPECT_EQ(QDir(":/layouts").entryList(QDir::Files, QDir::Name), files);
}

TEST(Layouts, NamesAreUniqueWithinEachLayout) {
    for (const Layout& layout : kLayouts) {
        BuiltLayout built(layout.id);
        // Made anew for each layout, so the same name may appear in two different layouts.
        QSet<QString> seen;
        // findChildren searches the whole tree below the root but leaves out the root itself.
        for (const Control* control : built.window.root()->findChildren<Control*>()) {
            // Unnamed controls all share the empty name and would otherwise count as duplicates of
            // each other.
            if (control->name().isEmpty()) continue;
            EXPECT_FALSE(seen.contains(control->name()))
                << layout.id << " " << control->name().toStdString();
            seen.insert(control->name());
        }
    }
}

// The program's factory turns these tags into the pages and sensor panels, in tab order.
TEST(Layouts, PagesAndSensorPanelsAreAskedForInTabOrder) {
    const std::pair<int, QStringList> cases[] = {
        {219, {"PelkaMainControl", "PelkaPerformance", "PelkaMacro", "PelkaSupport"}},
        {213, {"Sensor3360", "Sensor9800"}},
        {214, {"Sensor3360pm", "Sensor9800pm"}},
        {216, {"ColorPalette"}},
    };
    for (const auto& [id, tags] : cases) {
        BuiltLayout built(id);
        // The whole lists are compared, so a missing, extra, repeated or swapped tag fails.
        EXPECT_EQ(built.tagsAsked, tags) << id;
    }
    BuiltLayout main(219);
    auto* tabs = main.window.manager().find<TabLayout>("Tabs");
    ASSERT_NE(tabs, nullptr);
    // One tab for each of the four tags listed for 219 above: the placeholders must have become
    // children of the tab control, not merely have been asked for.
    EXPECT_EQ(tabs->count(), 4);
}

}  // namespace
