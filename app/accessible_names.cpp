// Names, descriptions and roles of the program's controls by their layout names.
#include "app/accessible_names.h"

#include <QRegularExpression>
#include <vector>

#include "app/page_classes.h"
#include "profiles/profile_store.h"
#include "texts/localized_text.h"
#include "texts/skin_words.h"
#include "texts/text_tables.h"
#include "ui/control.h"
#include "ui/window.h"

namespace kv::app {

namespace {

using texts::SkinWord;
using W = texts::SkinWord;
using Role = QAccessible::Role;

// Reads the language index at each call, so names asked for after a language switch come out in
// the new language. Nothing here may be cached across a switch.
QString word(W w) {
    const std::string_view text = texts::skin_word(w, texts::language_index);
    // The view carries its own length, so the text need not end in a zero byte. simplified() trims
    // the ends and turns each run of blanks or line breaks into one space, so a word set over two
    // lines is read as one phrase.
    return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
}

// The skin word whose English text is `english` (its msgid), in the chosen language; empty when
// no word has that text.
QString word_by_english(std::string_view english) {
    // A linear search in table order: if two rows had the same English text, the first row's
    // translation would be given for both.
    for (const texts::LocalizedText& row : texts::kSkinWords) {
        // Column 0 is the English text and is compared as stored, before simplified(): a
        // difference in case, blanks or line breaks means no match. Rewording an English entry
        // therefore takes the name from a tab still registered under the old text.
        if (row[0] != english) continue;
        const std::string_view text = texts::localized(row, texts::language_index);
        return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
    }
    return {};
}

// "Profile 3": a word followed by a number, as the profile pictures show it.
QString numbered(W w, const QString& number) {
    return word(w) + ' ' + number;
}

// The order is the rule here: button n takes entry n - 1, so "3" gives Btn3 from index 2. The
// length must stay equal to the upper limit checked in button_word().
const W kButtonWords[] = {W::Btn1, W::Btn2, W::Btn3, W::Btn4, W::Btn5, W::Btn6, W::Btn7};

QString button_word(const QString& number) {
    // toInt() gives 0 for text that is not a number, which the range check turns into an empty
    // name instead of an index of -1.
    const int n = number.toInt();
    return n >= 1 && n <= 7 ? word(kButtonWords[n - 1]) : QString();
}

// Controls named by a word alone, or by a word and the role they play.
struct Named {
    // The control's whole layout name, compared with case; a control renamed in a layout loses its
    // name here without any error.
    const char* control;
    W word;
    // When empty, the facts carry no role and only the name is supplied.
    std::optional<Role> role;
};
// Looked through before the patterns and the popup endings, so an exact row wins over both. Some
// rows exist because the endings miss them: "closebtn" has no "_close_btn" in it, and
// "cancel_new_pad_btn" does not end in "_cancel_btn". Several controls may share one word.
const Named kNamed[] = {
    {"selectlanguagecmb", W::Language, {}},
    {"find_language_btn", W::Language, QAccessible::Graphic},  // the globe beside the combo
    {"minbtn", W::Minimise, {}},
    {"closebtn", W::Close, {}},
    {"quitbtn", W::Quit, {}},
    {"masterresetbtn", W::MasterReset, {}},
    {"rules_dialog_btn", W::Rules, {}},
    {"main_web_link_btn", W::SupportLink, QAccessible::Link},
    {"main_qv_link_btn", W::HomeLink, QAccessible::Link},
    {"main_fw_link_btn", W::SocialLink, QAccessible::Link},
    // performance page and its sensor panels
    {"scroll_wheel_speed_slider", W::WheelSpeed, {}},
    {"double_click_speed_slider", W::DoubleClick, {}},
    {"pointer_acceleration_slider", W::PointerSpeed, {}},
    {"pad_liftofdistance_btn", W::SurfaceButton, {}},
    {"angle_snapping_slider", W::AngleSnap, {}},
    {"angle_snapping_98_slider", W::AngleSnap, {}},
    {"mice_acceleration_slider", W::Acceleration, {}},
    {"mice_acceleration_98_slider", W::Acceleration, {}},
    {"lift_off_distance_98_slider", W::LiftOff, {}},
    // macro page
    {"macro_name_list", W::Macros, {}},
    {"macro_item_list", W::Events, {}},
    {"macro_new_btn", W::New, {}},
    {"macro_rename_btn", W::Rename, {}},
    {"macro_delete_btn", W::Delete, {}},
    {"macro_import_btn", W::Import, {}},
    {"macro_export_btn", W::Export, {}},
    {"macro_record_btn", W::Record, {}},
    {"macro_record_stop_btn", W::Stop, {}},
    {"ignore_delay_option", W::IgnoreDelays, {}},
    {"insert_default_delay_option", W::FixedDelay, {}},
    {"default_delay_time_edit", W::FixedDelay, QAccessible::SpinBox},
    {"insert_delay_time_btn", W::InsertDelay, {}},
    {"insert_delay_time_edit", W::InsertDelay, QAccessible::SpinBox},
    {"edit_delay_time_btn", W::EditDelay, {}},
    {"edit_delay_time_edit", W::EditDelay, QAccessible::SpinBox},
    {"insert_mouse_event_btn", W::InsertMouse, {}},
    {"delete_mouse_event_btn", W::DeleteEvent, {}},
    // popups: confirmations and notices say their question
    {"applynewsettinglabel", W::QSave, QAccessible::StaticText},
    {"resetallsettinglabel", W::QReset, QAccessible::StaticText},
    {"exitprogramlabel", W::QExit, QAccessible::StaticText},
    {"keyboardnotdetectedlabel", W::QNotDetected, QAccessible::StaticText},
    {"msgbox_macroovermax_label", W::MacroLimit, QAccessible::StaticText},
    {"msgbox_macrorepeat1_99_label", W::Repeat99, QAccessible::StaticText},
    {"macroplaybacktitlelabel", W::PlayTitle, QAccessible::StaticText},
    {"popup_unsaved_save_btn", W::Save, {}},
    {"popup_unsaved_discard_btn", W::Discard, {}},
    {"macro_playback_combo", W::PlayMode, {}},
    {"macro_repeattimes_edit", W::RepeatCount, QAccessible::SpinBox},
    {"keyspopup_name_edit", W::Key, {}},
    {"pad_select_exit_btn", W::Close, {}},
    // colour, pad and calibration windows
    {"defaultcoloroption", W::Presets, {}},
    {"customercoloroption", W::Custom, {}},
    {"color_target_option", W::Preview, QAccessible::Graphic},
    {"calibration_enable_option", W::CalibrationOn, {}},
    {"use_qv_pad_option", W::MakerPad, {}},
    {"use_other_pad_option", W::CustomPad, {}},
    {"qv_pad_combo", W::MakerPad, {}},
    {"other_pad_btn", W::CustomPad, {}},
    {"lift_off_distance_slider", W::LiftOff, {}},
    {"add_new_pad_btn", W::AddPad, {}},
    {"delete_pad_btn", W::DeletePad, {}},
    {"manual_calibrate_btn", W::Calibrate, {}},
    {"manual_recalibrate_btn", W::Recalibrate, {}},
    {"save_new_pad_btn", W::Save, {}},
    {"cancel_new_pad_btn", W::Cancel, {}},
};

// The rules dialog's controls, named by the live texts it shows beside them.
struct NamedByText {
    const char* control;
    // Used as an index without a range check, so only the constants of texts::switching belong
    // here.
    size_t row;  // of texts::kProfileSwitchingTexts
};
const NamedByText kNamedByText[] = {
    {"rules_program_edit", texts::switching::kProgram},
    {"rules_running_list", texts::switching::kRunningPrograms},
    {"rules_list", texts::switching::kDialogTitle},
    {"rules_add_btn", texts::switching::kAdd},
    {"rules_remove_btn", texts::switching::kRemove},
    {"rules_default_combo", texts::switching::kDefault},
};

QString switching_text(size_t row) {
    const std::string_view text = texts::localized(texts::kProfileSwitchingTexts[row]);
    return QString::fromUtf8(text.data(), qsizetype(text.size())).simplified();
}

// A popup's root picture holds its title.
struct Titled {
    // Compared with the background picture's file name exactly, case included, which is why the
    // upper-case extension of "Calibration_manual.PNG" has to stay.
    const char* picture;
    W word;
};
const Titled kTitles[] = {
    {"MacroPlayOption_Dialog.png", W::PlayTitle}, {"Calibration_surface.png", W::PadTitle},
    {"ColorSettingPanel.png", W::ColourTitle},    {"Calibration_manual.PNG", W::CalTitle},
    {"KeysPopup_Dialog.png", W::KeysHint},
};

// The mouse picture's parts light up with the button they stand for.
const std::pair<const char*, W> kMouseParts[] = {
    {"leftclickimage_label", W::Btn1},   {"rightclickimage_label", W::Btn2},
    {"middleclickimage_label", W::Btn3}, {"profileswitchimage_label", W::Btn4},
    {"dpiswitchimage_label", W::Btn5},   {"ieforwardimage_label", W::Btn6},
    {"iebackwardimage_label", W::Btn7},
};

// The parameter is a reference to an array of exactly three bytes, so a bare pointer or another
// length does not compile. Each byte is padded to two hex digits: {255, 128, 5} becomes "#ff8005"
// and then "#FF8005". Without the padding the 5 would shorten the code.
QString hex_colour(const uint8_t (&rgb)[3]) {
    return QString("#%1%2%3")
        .arg(rgb[0], 2, 16, QChar('0'))
        .arg(rgb[1], 2, 16, QChar('0'))
        .arg(rgb[2], 2, 16, QChar('0'))
        .toUpper();
}

QString shown_text(const ui::Control& near, const QString& name) {
    // Searches everything below the top-level widget that holds `near`, so the neighbour need not
    // be a sibling. A name that is not found gives an empty text, not a failure.
    const auto* found = near.window()->findChild<ui::Control*>(name);
    return found ? found->text() : QString();
}

// Names built from the layout name's parts: profiles, button boxes, DPI levels, swatches.
std::optional<ui::AccessibleFacts> patterned(const ui::Control& c, const QString& name,
                                             const profiles::ProfileStore* store) {
    // The expressions are static so they are built once, not for each control asked about. All are
    // anchored at both ends and no name fits two of them, so the order of the tests below does not
    // matter. The digit classes are also the range checks for the indexes taken from them.
    static const QRegularExpression profile_control(
        "^k?profile([1-5])(option|clrsettingoption|savebtn|defaultbtn)$");
    static const QRegularExpression function_button("^button_([1-7])_btn$");
    static const QRegularExpression button_label("^button([1-7])_label$");
    // Groups: sensor prefix, level, axis. "laser2_level3_x_slider" gives "laser2", "3" and "x",
    // from which the name of the label beside it is put together again.
    static const QRegularExpression dpi_slider("^(laser2?)_level([1-4])_([xy])_slider$");
    // Here the prefix is not captured, so group 1 is the level, unlike in dpi_slider. The axis is
    // already a capital in these names and needs no toUpper().
    static const QRegularExpression dpi_step("^laser2?_L([1-4])([XY])_(down|up)_btn$");
    static const QRegularExpression swatch("^default_color(frame)?0([1-7])_option$");
    static const QRegularExpression colour_step("^color_([rgb])_(dn|up)_btn$");
    static const QRegularExpression colour_edit("^color_([rgb])_edit$");
    static const QRegularExpression rate("^usb_rate_(\\d+)_option$");
    // The optional "_98" is accepted and ignored: both variants of an option get the same name and
    // description.
    static const QRegularExpression timeout("^(power_save|ambient_light)_(no|\\d+s)(_98)?_option$");
    static const QRegularExpression pad("^new_pad_([1-5])_(option|edit)$");

    ui::AccessibleFacts facts;
    QRegularExpressionMatch m;
    if ((m = profile_control.match(name)).hasMatch()) {
        const QString number = m.captured(1);
        const QString kind = m.captured(2);
        const QString profile = numbered(W::Profile, number);
        // The pattern admits four endings. With "option" and "clrsettingoption" handled, the last
        // branch can only be "savebtn" or "defaultbtn"; a new ending in the pattern would be
        // called Default there unless it gets its own branch.
        if (kind == "option") {
            facts.name = profile;
            facts.role = QAccessible::RadioButton;
            // The picture is drawn in the profile's LED colour.
            if (store)
                facts.description = word(W::ColourTitle) + ' ' +
                                    hex_colour(store->profiles[number.toInt() - 1].led_rgb);
        } else if (kind == "clrsettingoption") {
            // The number goes where the translated text has its %1, so each language can place it
            // in its own word order.
            facts.name = word(W::ColourSetting).arg(number);
            facts.role = QAccessible::Button;
        } else {
            facts.name = word(kind == "savebtn" ? W::Save : W::Default);
            // The name is the same word for all five profiles, so the description has to tell them
            // apart.
            facts.description = profile;
        }
        return facts;
    }
    if ((m = function_button.match(name)).hasMatch()) {
        facts.name = button_word(m.captured(1));
        facts.description = c.text();  // the function it has
        return facts;
    }
    if ((m = button_label.match(name)).hasMatch()) {
        facts.name = button_word(m.captured(1));
        facts.role = QAccessible::StaticText;
        return facts;
    }
    if ((m = dpi_slider.match(name)).hasMatch()) {
        facts.name = word(W::Level).arg(m.captured(2)) + ' ' + m.captured(3).toUpper();
        // The slider holds a step; the DPI it stands for is the number beside it.
        facts.value = shown_text(
            c, QString("%1_level%2_%3_label").arg(m.captured(1), m.captured(2), m.captured(3)));
        return facts;
    }
    if ((m = dpi_step.match(name)).hasMatch()) {
        // "laser_L2X_down_btn" gives the level text with 2 in it, then " X" and a true minus sign
        // (U+2212) rather than a hyphen.
        facts.name = word(W::Level).arg(m.captured(1)) + ' ' + m.captured(2) +
                     (m.captured(3) == "up" ? " +" : " \u2212");
        return facts;
    }
    if ((m = swatch.match(name)).hasMatch()) {
        // The frame is what the keyboard selects; the swatch under it shows the colour.
        facts.name = numbered(W::Presets, m.captured(2));
        // "default_color03_option" leaves group 1 empty and becomes a graphic;
        // "default_colorframe03_option" captures "frame" and keeps its role unset. Both are
        // numbered 3.
        if (m.captured(1).isEmpty()) facts.role = QAccessible::Graphic;
        return facts;
    }
    if ((m = colour_step.match(name)).hasMatch()) {
        // "color_r_up_btn" becomes "R +" and "color_g_dn_btn" becomes "G" with a minus sign; the
        // letters are the same in every language.
        facts.name = m.captured(1).toUpper() + (m.captured(2) == "up" ? " +" : " \u2212");
        return facts;
    }
    if ((m = colour_edit.match(name)).hasMatch()) {
        facts.name = m.captured(1).toUpper();
        return facts;
    }
    if ((m = rate.match(name)).hasMatch()) {
        // The figure is taken from the layout name itself, so an option for another rate needs no
        // new entry here.
        facts.name = m.captured(1) + " Hz";
        facts.description = word(W::ReportRate);
        return facts;
    }
    if ((m = timeout.match(name)).hasMatch()) {
        const QString value = m.captured(2);
        // "no" is the word for off; otherwise the closing "s" is cut off and set apart, so "30s"
        // reads "30 s".
        facts.name = value == "no" ? word(W::Off) : value.chopped(1) + " s";
        facts.description = word(m.captured(1) == "power_save" ? W::PowerSave : W::AmbientLight);
        return facts;
    }
    if ((m = pad.match(name)).hasMatch()) {
        facts.name = numbered(W::CustomPad, m.captured(1));
        // The option is named by the pad's name, which its edit beside it holds.
        if (m.captured(2) == "option")
            facts.description = shown_text(c, QString("new_pad_%1_edit").arg(m.captured(1)));
        return facts;
    }
    // Distinct from facts with an empty name: it tells accessible_facts() that no pattern fitted
    // and that its later checks still apply.
    return std::nullopt;
}

}  // namespace

// The first rule that fits answers, from the most exact to the loosest: tabs, the tables of whole
// names, the patterns, the popup endings, and last the background picture. A new rule must stand
// before any looser one that would also take its control.
ui::AccessibleFacts accessible_facts(const ui::Control& c, const profiles::ProfileStore* store) {
    const QString name = c.name();
    // A nameless control must skip these comparisons: a null tab_button makes an empty
    // QLatin1String, which would equal an empty name and turn the control into a tab. It can still
    // be named by its picture below.
    if (!name.isEmpty()) {
        // A tab is named as its page's registration says.
        for (const host::PageTag& tab : tab_pages())
            if (name == QLatin1String(tab.tab_button))
                return {tab.tab_name ? word_by_english(tab.tab_name) : QString(),
                        {},
                        {},
                        QAccessible::PageTab};
        // The word is looked up only for the row that matches, in the language of that moment.
        for (const Named& n : kNamed)
            if (name == QLatin1String(n.control)) return {word(n.word), {}, {}, n.role};
        for (const NamedByText& n : kNamedByText)
            if (name == QLatin1String(n.control)) return {switching_text(n.row), {}, {}, {}};
        // The profile a new rule sends its program to, and the five names' boxes.
        if (name == "rules_profile_combo") return {word(W::Profile), {}, {}, {}};
        static const QRegularExpression profile_name("^rules_name([1-5])_edit$");
        if (const auto m = profile_name.match(name); m.hasMatch())
            return {switching_text(texts::switching::kProfileN).arg(m.captured(1)),
                    switching_text(texts::switching::kNames),
                    {},
                    {}};
        for (const auto& [control, w] : kMouseParts)
            if (name == QLatin1String(control)) return {word(w), {}, {}, QAccessible::Graphic};
        if (auto facts = patterned(c, name, store)) return *facts;
        if (name == "ledlightonoffoption") return {"LED", {}, {}, {}};  // drawn as is in every skin
        if (name == "unsavedchangeslabel") {
            // UnsavedProfile<n>_Dialog.png asks about profile n.
            static const QRegularExpression number("UnsavedProfile(\\d)");
            // The pattern is not anchored and takes one digit: "UnsavedProfile3_Dialog.png" gives
            // "3". With another picture an empty text replaces the %1, so the marker itself is
            // never read out.
            const auto m = number.match(c.backgroundPicture().file);
            return {word(W::QUnsaved).arg(m.hasMatch() ? m.captured(1) : QString()),
                    {},
                    {},
                    QAccessible::StaticText};
        }
        // The answers and the close glyph of every popup.
        if (name.endsWith("_ok_btn")) return {word(W::Ok), {}, {}, {}};
        // These endings come after the tables and patterns, so a popup button with a more telling
        // name in a table keeps it.
        if (name.endsWith("_cancel_btn")) return {word(W::Cancel), {}, {}, {}};
        if (name.endsWith("_close_btn")) return {word(W::Close), {}, {}, {}};
    }
    // Only a control directly under a ui::Window can be a popup's root; the same picture deeper in
    // a layout gives no title. A control without a parent fails the cast and is passed over. Named
    // controls that no rule above took arrive here too.
    if (qobject_cast<const ui::Window*>(c.parentWidget())) {
        for (const Titled& t : kTitles)
            if (c.backgroundPicture().file == QLatin1String(t.picture))
                return {word(t.word), {}, {}, {}};
    }
    // Empty facts mean that nothing is known about the control, which is no error.
    return {};
}

void install_accessible_names(const profiles::ProfileStore* store) {
    // The callback keeps the bare pointer and reads the store each time a control is asked about,
    // so a changed LED colour shows in the next description. The store object must not be replaced
    // after this call. A null store is allowed and only leaves out the colour.
    ui::installAccessibility(
        [store](const ui::Control& control) { return accessible_facts(control, store); });
}

}  // namespace kv::app
