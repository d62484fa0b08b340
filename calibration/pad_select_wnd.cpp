/*
 * Runs a popup in which the user picks a mouse pad and a lift-off level, with levels tried out on
 * the mouse straight away. set_up fills the controls from the profile's record. After that,
 * notifications arrive through onNotify and the slider's own handler, change the working level and
 * pass through set_level and SendLiftOff to send_level, which alone talks to the mouse here. A
 * second window measures custom pads and hands back a new list. Buttons, Escape and a close event
 * all meet in finish, which either passes on a SurfaceEdit or puts the stored level back.
 */
#include "calibration/pad_select_wnd.h"

#include <QCloseEvent>
#include <algorithm>
#include <string_view>
#include <utility>

#include "calibration/calibration_wnd.h"
#include "texts/text_tables.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/key_codes.h"
#include "ui/list.h"
#include "ui/slider.h"
#include "ui/utf8_text.h"

namespace kv::calibration {

namespace {

// The mouse needs this long after a lift-off command.
constexpr int kAfterLiftOffMs = 300;
// The sensor type that can use the pad options but has only a near and a far distance; set_up,
// on_slider and the maker pad choices all branch on it.
constexpr int kSensorType1 = 1;

// These control names double as the window's answers: finish hands the clicked one on to the
// opener, so renaming one changes what the opener receives.
const QString kOk = QStringLiteral("pad_select_ok_btn");
const QString kCancel = QStringLiteral("pad_select_cancel_btn");
const QString kClose = QStringLiteral("pad_select_close_btn");
const QString kExit = QStringLiteral("pad_select_exit_btn");

// fromUtf16 makes its own copy, so the local string may go out of scope on return.
QString name_of(const PadEntry& entry) {
    const std::u16string name = pad_name(entry);
    return QString::fromUtf16(name.data(), qsizetype(name.size()));
}

bool is(const QString& type, const char* text) {
    return type.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

}  // namespace

// Only keeps its arguments. Controls, pads and level are filled by set_up; until then lod_work()
// gives 0 and custom_pad() gives -1.
CPadSelectWnd::CPadSelectWnd(host::AppContext& app, ui::Control* owner, int profile,
                             int sensor_type, Confirmed confirmed)
    : PopupFrame(app, owner, 0, kLayoutId),
      m_profile(profile),
      m_sensor_type(sensor_type),
      m_confirmed(std::move(confirmed)) {}

const profiles::ProfileRecord& CPadSelectWnd::record() const {
    return m_app.editor.record(m_profile);
}

bool CPadSelectWnd::calibration_open() const {
    return m_calibration && m_calibration->isVisible();
}

bool CPadSelectWnd::selected(ui::Option* option) const {
    return option && option->isSelected();
}

// Gives -1 without a combo or without items. Callers still check the range before they index
// MakerPadLevels with the result.
int CPadSelectWnd::maker_pad_choice() const {
    if (!m_combo || m_combo->count() == 0) return -1;
    return m_combo->currentIndex();
}

void CPadSelectWnd::set_up() {
    // While this is set, SendLiftOff moves the slider but tells the mouse nothing.
    m_initialising = true;
    const profiles::ProfileRecord& r = record();
    load_working_pads(m_pads, r);
    // Packed fields are copied out before clamping: std::clamp binds references.
    const int32_t count = m_pads.count;
    const int32_t level = r.lod_level;
    m_pads.count = std::clamp<int32_t>(count, 0, kMaxCustomPads);
    m_stored_level = std::clamp<int32_t>(level, 0, kStoredLevelLimit);

    // One byte holds either kind of pad: 0x82 is maker pad 2, 3 is custom pad 3, and
    // kCalibrationOff (6) fits neither test, so calibration shows as off.
    const uint8_t selection = r.pad_selection;
    const bool maker = (selection & kMakerPadBit) && (selection & 0x7F) < kMakerPads;
    const bool custom = !(selection & kMakerPadBit) && selection < kMaxCustomPads;
    // The selection may name a pad the list no longer holds. With two pads and selection 3 nothing
    // is marked, and the button falls back to pad 0; with an empty list both are -1.
    m_marked_pad = custom && selection < m_pads.count ? selection : -1;
    m_custom_pad = m_marked_pad >= 0 ? m_marked_pad : (m_pads.count > 0 ? 0 : -1);

    ui::PaintManager& pm = manager();
    // A control may be absent from the layout, so each pointer is tested before use here and in
    // the handlers.
    m_enable = pm.find<ui::Option>("calibration_enable_option");
    m_use_maker = pm.find<ui::Option>("use_qv_pad_option");
    m_use_custom = pm.find<ui::Option>("use_other_pad_option");
    m_combo = pm.find<ui::Combo>("qv_pad_combo");
    m_custom_button = pm.find("other_pad_btn");
    m_slider = pm.find<ui::Slider>("lift_off_distance_slider");
    if (m_slider) {
        m_slider->setNotifyHandler([this](const ui::Notification& n) {
            if (is(n.type, "valuechanged")) on_slider();
            return true;
        });
    }

    fill_pad_combo();
    if (m_custom_button) {
        m_custom_button->setAttribute("font", "4");
        m_custom_button->setAttribute("align", "left");
        m_custom_button->setEnabled(false);
    }
    show_custom_pad_name();

    if (m_enable) m_enable->setSelected(maker || custom, false);
    if (m_use_maker) {
        m_use_maker->setSelected(maker, false);
        m_use_maker->setEnabled(maker || custom);
    }
    // Of the combo and the custom button, just the one belonging to the pad option in use is
    // enabled; on_option keeps to the same rule later.
    if (m_combo) m_combo->setEnabled(maker);
    if (m_use_custom) {
        m_use_custom->setSelected(custom, false);
        m_use_custom->setEnabled(maker || custom);
    }
    if (m_custom_button) m_custom_button->setEnabled(custom);

    // Cleared before the SendLiftOff call below, so that opening the window also tells the mouse
    // the level shown.
    m_initialising = false;
    // The stored level may be 10, one above the slider's last level, and is then worked on as 9.
    // m_stored_level keeps the 10 for finish to restore.
    m_custom_level = uint8_t(std::min<int32_t>(m_stored_level, kHighestLevel));
    m_lod_work = m_custom_level;
    // With a maker pad in use this sensor works at the far distance, whatever level the profile
    // holds.
    if (m_sensor_type == kSensorType1 && selected(m_use_maker)) m_lod_work = kHighestLevel;
    SendLiftOff(m_lod_work);

    position_for_language();
    if (m_sensor_type != kSensorType1) {
        // Only the first sensor measures surfaces.
        for (ui::Option* option : {m_enable, m_use_maker, m_use_custom}) {
            if (!option) continue;
            // With the enable option cleared, chosen_surface returns kCalibrationOff, together
            // with the level and the custom pads.
            option->setSelected(false, false);
            option->setEnabled(false);
        }
        if (m_combo) m_combo->setEnabled(false);
        if (m_custom_button) m_custom_button->setEnabled(false);
    }
    m_app.popup_open = 1;
}

// Items go in maker pad order because the item index is used as the pad number, both in
// pad_selection and in MakerPadLevels. The combo is left disabled; set_up enables it afterwards
// when a maker pad is in use.
void CPadSelectWnd::fill_pad_combo() {
    if (!m_combo) return;
    m_combo->setAttribute("itemfont", "4");
    m_combo->removeAll();
    for (const texts::LocalizedText& name : texts::kMakerPadNames) {
        auto* item = new ui::ListLabelElement;
        item->setAttribute("text", ui::from_utf8(texts::localized(name)));
        m_combo->add(item);
    }
    m_combo->setAttribute("itemhottextcolor", "#FFFF3C3C");
    const uint8_t selection = record().pad_selection;
    const bool maker = (selection & kMakerPadBit) && (selection & 0x7F) < kMakerPads;
    m_combo->selectItem(maker ? selection & 0x7F : 0, false);
    m_combo->setEnabled(false);
}

// Without a custom pad the button carries the word for calibration instead of a name. Must be
// called again whenever m_custom_pad or the list changes.
void CPadSelectWnd::show_custom_pad_name() {
    if (!m_custom_button) return;
    if (m_custom_pad >= 0)
        m_custom_button->setText(name_of(m_pads.entries[m_custom_pad]));
    else
        m_custom_button->setText(ui::from_utf8(texts::localized(texts::kCalibrationWord)));
}

void CPadSelectWnd::position_for_language() {
    // The language's words beside them differ in length (its file's X-Kestro-Positions).
    const uint8_t language = texts::language_index;
    // An index outside the language table falls back to the first language's positions.
    const texts::LanguagePositions& positions =
        texts::Languages[language < texts::kLanguageCount ? language : 0].positions;
    const std::pair<ui::Control*, std::string_view> placed[] = {
        {m_combo, positions.pad_combo},
        {m_custom_button, positions.pad_custom_button},
        {m_enable, positions.pad_enable_option},
    };
    for (const auto& [control, pos] : placed)
        if (control) control->setAttribute("pos", ui::from_utf8(pos));
}

void CPadSelectWnd::SendLiftOff(int level) {
    if (m_slider) {
        m_slider->setAttribute("font", "4");
        // Levels count from 0 here but from 1 for the user, and the slider has two steps per
        // level: level 4 shows the tooltip 5 and stands at 8.
        m_slider->setAttribute("tooltip", QString::number(level + 1));
        m_slider->setValue(2 * level);
    }
    if (!m_initialising) send_level(level);
}

// Clamps before narrowing to uint8_t, so a level of -1 becomes 0 and not 255.
void CPadSelectWnd::set_level(int level) {
    m_lod_work = uint8_t(std::clamp(level, 0, kHighestLevel));
    SendLiftOff(m_lod_work);
}

// Leaves the slider and m_lod_work alone, which lets open_calibration go to the far level for a
// measurement and on_calibration_closed return to the working one.
void CPadSelectWnd::send_level(int level) {
    m_sent_level = level;
    const std::optional<uint8_t> command = lift_off_command(m_sensor_type, level);
    host::DeviceAccess& access = m_app.device_access;
    access.run<bool>([command, &access](device::DeviceLibrary& d) {
        // The command is empty when the sensor takes none for this level; set_lod_percent is then
        // not called and the result is false.
        const bool sent = command && d.set_lod_percent(*command);
        access.pause().sleep_ms(kAfterLiftOffMs);
        return sent;
    });
}

void CPadSelectWnd::on_slider() {
    if (!m_slider) return;
    // Undoes the doubling in SendLiftOff, rounding odd positions up: 7 gives level 4, and the
    // slider then settles at 8. A value of 19 would give 10, which set_level limits to 9.
    const int value = m_slider->value();
    // The first sensor knows two distances only; the others take every level.
    set_level(m_sensor_type == kSensorType1 ? (value < 10 ? 0 : kHighestLevel) : (value + 1) / 2);
}

// Takes the level that suits the pad: the last of the four gives level 4, or the far level on the
// first sensor.
void CPadSelectWnd::on_maker_pad_chosen() {
    const int s = maker_pad_choice();
    if (s < 0 || s >= kMakerPads) return;
    set_level(m_sensor_type == kSensorType1 ? kHighestLevel : MakerPadLevels[size_t(s)]);
}

// Called for the three options only, and after onNotify has checked the pointer, so `option` is
// not null and cannot match a control that is absent.
void CPadSelectWnd::on_option(ui::Option* option) {
    if (option == m_enable) {
        if (option->isSelected()) {
            if (m_use_maker) m_use_maker->setEnabled(true);
            if (m_use_custom) m_use_custom->setEnabled(true);
            // Calibration on means a pad: the maker's until the user picks another.
            if (m_use_maker && !selected(m_use_maker) && !selected(m_use_custom))
                m_use_maker->setSelected(true, true);
        } else {
            // Both pad options are cleared as well as disabled, so switching calibration on again
            // starts from the maker's pad. The level stays as it is.
            for (ui::Option* pad : {m_use_maker, m_use_custom}) {
                if (!pad) continue;
                pad->setSelected(false, false);
                pad->setEnabled(false);
            }
            if (m_combo) m_combo->setEnabled(false);
            if (m_custom_button) m_custom_button->setEnabled(false);
        }
        return;
    }
    // A pad option that has just been cleared needs no work: the one selected in its place sets
    // the controls and the level.
    if (!option->isSelected()) return;
    if (option == m_use_maker) {
        if (m_combo) m_combo->setEnabled(true);
        if (m_custom_button) m_custom_button->setEnabled(false);
        const int s = maker_pad_choice();
        if (s >= 0 && s < kMakerPads)
            set_level(m_sensor_type == kSensorType1 ? kHighestLevel : MakerPadLevels[size_t(s)]);
        else
            set_level(m_lod_work);
    } else if (option == m_use_custom) {
        if (m_custom_button) m_custom_button->setEnabled(true);
        if (m_combo) m_combo->setEnabled(false);
        set_level(m_custom_level);
    }
}

// Does nothing while calibration is off or a calibration window is already showing.
void CPadSelectWnd::open_calibration(const QPoint& point) {
    if (!selected(m_enable) || calibration_open()) return;
    // The callback holds a guarded pointer, so a result that arrives after this window is gone is
    // dropped.
    QPointer<CPadSelectWnd> self(this);
    auto* window = new CCalibrationWnd(m_app, m_custom_button, m_pads, m_marked_pad,
                                       [self](const CalibrationResult& result) {
                                           if (self) self->on_calibration_saved(result);
                                       });
    if (!window->show_at(point)) {
        window->deleteLater();
        return;
    }
    // Remembered only once it is showing; calibration_open, which blocks clicks and Escape, relies
    // on this pointer.
    m_calibration = window;
    send_level(kHighestLevel);  // a surface is measured at the far level
}

void CPadSelectWnd::on_calibration_saved(const CalibrationResult& result) {
    m_pads = result.pads;
    m_pads.count = std::clamp<int32_t>(m_pads.count, 0, kMaxCustomPads);
    if (m_pads.count > 0) {
        // The index is held inside the new list: selected pad 3 with three pads left becomes pad
        // 2.
        m_custom_pad = m_marked_pad = std::min<int>(result.selected_pad, m_pads.count - 1);
        // The pad was measured at the far level, so the custom option takes that level from now
        // on.
        m_custom_level = kHighestLevel;
    } else {
        m_custom_pad = m_marked_pad = -1;
    }
    show_custom_pad_name();
    // Sends the level even when it has not changed, because open_calibration left the mouse at the
    // far one.
    set_level(selected(m_use_custom) ? m_custom_level : m_lod_work);
}

void CPadSelectWnd::on_calibration_closed(bool saved) {
    // After a save the level has been set; else the mouse goes back to the one shown.
    if (!saved) send_level(m_lod_work);
}

std::optional<SurfaceEdit> CPadSelectWnd::chosen_surface() {
    SurfaceEdit edit;
    edit.custom_pads = m_pads;
    // Stored as the mouse reads it back: the first sensor's far level is 10, shown as 9.
    edit.lod_level = stored_lift_off_level(m_sensor_type, m_lod_work);
    // Starts from the record's selection, which stands if calibration is on but neither pad option
    // yields a pad.
    edit.pad_selection = record().pad_selection;
    if (!selected(m_enable)) {
        edit.pad_selection = kCalibrationOff;
        return edit;
    }
    const int s = maker_pad_choice();
    if (selected(m_use_maker) && s >= 0 && s < kMakerPads) {
        edit.maker_pad = s;
        // Maker pad 2 becomes 0x82, the form set_up reads back.
        edit.pad_selection = uint8_t(kMakerPadBit + s);
    } else if (selected(m_use_custom)) {
        if (m_custom_pad < 0 || !is_measured(m_pads.entries[m_custom_pad])) {
            m_app.notices->inform(ui::from_utf8(texts::localized(texts::kPadNotMeasured)));
            return std::nullopt;
        }
        edit.pad_selection = uint8_t(m_custom_pad);
    }
    return edit;
}

// The single way out. The answer is given once: m_answered is set before the callback runs, so a
// close that follows finds it set and does not answer again.
void CPadSelectWnd::finish(const QString& button) {
    if (m_answered) return;
    std::optional<SurfaceEdit> edit;
    if (button == kOk) {
        edit = chosen_surface();
        if (!edit) return;  // the window stays for the user to measure or choose another
    }
    m_answered = true;
    m_app.popup_open = 0;
    if (edit) {
        // Called before the opener gets its answer, so the choice has been handed over by then.
        if (m_confirmed) m_confirmed(*edit);
    } else if (m_sent_level && lift_off_command(m_sensor_type, *m_sent_level) !=
                                   lift_off_command(m_sensor_type, m_stored_level)) {
        // The mouse goes back to the stored level, whatever told it another one (the slider,
        // a pad, a measurement).
        send_level(m_stored_level);
    }
    if (m_closing) {
        if (owner()) owner()->post(button);  // already closing
    } else {
        answer(button);
    }
}

// The calibration window's answer arrives with the button's name as the notification type, not as
// the sender's name, so it is tested before the ordinary types.
void CPadSelectWnd::onNotify(const ui::Notification& n) {
    if (!n.sender) return;
    const QString name = n.sender->name();
    if (is(n.type, "save_new_pad_btn") || is(n.type, "cancel_new_pad_btn")) {
        on_calibration_closed(is(n.type, "save_new_pad_btn"));
        return;
    }
    if (is(n.type, "itemselect")) {
        if (n.sender == m_combo) on_maker_pad_chosen();
        return;
    }
    if (is(n.type, "selectchanged")) {
        if (auto* option = qobject_cast<ui::Option*>(n.sender.data());
            option && (option == m_enable || option == m_use_maker || option == m_use_custom))
            on_option(option);
        return;
    }
    if (n.type != QLatin1String("click")) return;
    if (name == kOk || name == kCancel || name == kClose || name == kExit) return finish(name);
    if (n.sender == m_custom_button) open_calibration(toScreen(n.point));
}

bool CPadSelectWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    // While the calibration window is open this one takes no clicks.
    if ((m.type == T::LeftDown || m.type == T::LeftDoubleClick) && calibration_open()) return true;
    // Return is swallowed like the clicks above. Escape counts as the cancel button, but not while
    // the calibration window is open.
    if (m.type == T::KeyDown && m.virtualKey == ui::kVkReturn) return true;
    if (m.type == T::KeyDown && m.virtualKey == ui::kVkEscape && !calibration_open()) {
        finish(kCancel);
        return true;
    }
    return false;
}

void CPadSelectWnd::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (Alt+F4): answered like the close button.
    m_closing = true;
    // After finish has answered, the close event that follows only has to be accepted.
    if (!m_answered) finish(kClose);
    event->accept();
}

}  // namespace kv::calibration
