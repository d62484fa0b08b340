/*
 * Runs the window that edits a private copy of the custom pads and measures one through the mouse.
 * A click arms it, the next left press starts the run, and release or the tick limit ends it; the
 * reading comes back through a callback that writes into the selected entry. One state byte says
 * which input counts and doubles as the animation frame, while a second flag covers the wait for
 * the mouse's answer. Pad edits touch entry, edit field and option together, since names are read
 * back from the fields on saving. Save, Cancel and a window-manager close all end in one function
 * that answers once.
 */
#include "calibration/calibration_wnd.h"

#include <QCloseEvent>
#include <QPointer>
#include <cstring>

#include "texts/text_tables.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/key_codes.h"
#include "ui/utf8_text.h"

namespace kv::calibration {

namespace {

const texts::LocalizedText& status_text(size_t row) {
    return texts::kCalibrationStatus[row];
}

constexpr uint8_t kStartCalibration = 3;
constexpr int kNameChars = 15;

// The window keeps bare pointers to these strings to restore a picture later, so they have to be
// string literals or otherwise outlive it.
constexpr const char* kOpeningPicture = "file='Calibration-0.png' ";  // the layout's
constexpr const char* kArmedPicture = "file='Calibration-2.png' ";
// Indexed by state minus kRunning, so the count must match the states kRunning to kLastFrame: 7 -
// 2 + 1 = 6 frames.
constexpr std::array<const char*, 6> kRunningFrames = {
    "file='Calibration_Ing.png' ",  "file='Calibration_Ing1.png' ", "file='Calibration_Ing2.png' ",
    "file='Calibration_Ing3.png' ", "file='Calibration_Ing4.png' ", "file='Calibration_Ing5.png' "};
constexpr const char* kSuccessPicture = "file='Calibration-1.png' ";
constexpr const char* kTimeOutPicture = "file='Calibration_Timeout.png' ";
constexpr const char* kErrorPicture = "file='Calibration_Error.png' ";

constexpr quint32 kHighlight = 0xFF7BDBE6u;
constexpr quint32 kPlain = 0xFF000000u;

// Control names in the layout. The first two are also the answers the opener receives, so renaming
// one changes both contracts.
const QString kSave = QStringLiteral("save_new_pad_btn");
const QString kCancel = QStringLiteral("cancel_new_pad_btn");
const QString kClose = QStringLiteral("cal_wnd_close_btn");
const QString kAdd = QStringLiteral("add_new_pad_btn");
const QString kDelete = QStringLiteral("delete_pad_btn");

bool is(const QString& type, const char* text) {
    return type.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

// Carries the device call's outcome to the callback. Byte 0 of the status holds the flags and
// bytes 1 to 3 the calibration; without a successful read the status is not to be used.
struct CalibrationReading {
    bool read = false;
    std::array<uint8_t, 7> status{};
};

}  // namespace

CCalibrationWnd::CCalibrationWnd(host::AppContext& app, ui::Control* owner,
                                 const WorkingPadList& pads, int chosen, Saved saved)
    : PopupFrame(app, owner, 0, kLayoutId),
      m_pads(pads),
      m_chosen(chosen),
      m_saved(std::move(saved)) {
    const int32_t count = m_pads.count;  // packed: copied before std::clamp binds it
    // The count indexes the entries, edits and options without further checks, so a value from a
    // stored list is forced into 0..kMaxCustomPads first.
    m_pads.count = std::clamp<int32_t>(count, 0, kMaxCustomPads);
}

int CCalibrationWnd::pad_count() const {
    return m_pads.count;
}

// Looks up the controls and fills one row per possible pad. Every lookup may give null, and the
// later code tests for it before use.
void CCalibrationWnd::set_up() {
    m_state = kIdle;
    m_selected_pad = 0;
    ui::PaintManager& pm = manager();
    m_status = pm.find("Calibration_state_text");
    m_animation = pm.find("H_Animate_Rect");
    m_calibrate = pm.find("manual_calibrate_btn");
    m_recalibrate = pm.find("manual_recalibrate_btn");
    // Recorded but not set, because the layout already shows this picture; a disarm needs to know
    // what to return to.
    m_shown.picture = kOpeningPicture;
    show_calibrate_buttons(m_calibrate && m_calibrate->isShown(), false);
    if (m_status) {
        m_status->setAttribute("font", "4");
        m_status->setAttribute("textcolor", "#00C8C8C8");
    }
    set_status(status_text(texts::calibration_status::kOpening));

    const int count = pad_count();
    for (int i = 0; i < kMaxCustomPads; ++i) {
        m_options[size_t(i)] = pm.find<ui::Option>(QString("new_pad_%1_option").arg(i + 1));
        ui::Edit* edit = m_edits[size_t(i)] =
            pm.find<ui::Edit>(QString("new_pad_%1_edit").arg(i + 1));
        // Rows without a pad keep a disabled option and a hidden edit until add_pad opens them.
        if (m_options[size_t(i)]) m_options[size_t(i)]->setEnabled(i < count);
        if (!edit) continue;
        edit->setAttribute("font", "4");
        edit->setBkColor(kPlain);
        edit->setAttribute("nativebkcolor", "#FF000000");
        edit->setAttribute("textcolor", "#00FFFFFF");
        edit->setMaxChars(kNameChars);
        edit->setText({});
        if (i < count) {
            const std::u16string name = pad_name(m_pads.entries[i]);
            edit->setText(QString::fromUtf16(name.data(), qsizetype(name.size())));
        } else {
            edit->setShown(false);
        }
    }
    if (count > 0) {
        if (m_chosen < 0) {
            m_selected_pad = 0;  // no custom pad in use: nothing marked
        } else {
            // A selection beyond the list would measure an entry nobody sees.
            m_selected_pad = uint8_t(m_chosen < count ? m_chosen : 0);
            // With two pads, a chosen index of 4 falls back to pad 0, and that pad's option is
            // marked.
            if (ui::Option* option = m_options[m_selected_pad]) option->setSelected(true, false);
        }
        highlight();
    }
    if (ui::Control* add = pm.find(kAdd)) add->setFocus();
}

// Repaints every row from m_selected_pad, so it has to run after each change of the selection.
void CCalibrationWnd::highlight() {
    for (int i = 0; i < kMaxCustomPads; ++i) {
        ui::Edit* edit = m_edits[size_t(i)];
        if (!edit) continue;
        const bool lit = i == m_selected_pad;
        edit->setBkColor(lit ? kHighlight : kPlain);
        edit->setAttribute("nativebkcolor", lit ? "#0xFF7BDBE6" : "#FF000000");
    }
}

// Fills the first free row. With two pads, entry 2 is used and its name ends in 3; a full list is
// left alone.
void CCalibrationWnd::add_pad() {
    const int n = pad_count();
    if (n >= kMaxCustomPads) return;
    const QString name =
        QString("%1 %2").arg(ui::from_utf8(texts::localized(texts::kNewPadPrefix))).arg(n + 1);
    if (ui::Edit* edit = m_edits[size_t(n)]) {
        edit->setText(name);
        edit->setShown(true);
    }
    PadEntry& entry = m_pads.entries[n];
    // Clears whatever the slot held, so the new pad starts with zero calibration bytes until a run
    // fills them.
    std::memset(&entry, 0, sizeof entry);
    set_pad_name(entry, name.toStdU16String());
    m_selected_pad = uint8_t(n);
    if (ui::Option* option = m_options[size_t(n)]) {
        option->setEnabled(true);
        option->setSelected(true, false);
    }
    highlight();
    m_pads.count = n + 1;
}

// The list stays in order: the entries after the deleted one move up, and the selection moves
// to the entry before it.
void CCalibrationWnd::delete_pad() {
    const int n = pad_count();
    const int s = m_selected_pad;
    if (n == 0 || s >= n) return;
    WorkingPadList& pads = m_pads;
    // The edit texts move along with the entries because finish() takes the names from the edits.
    // Deleting index 1 of A, B, C puts C at 1, empties slot 2 and selects A.
    for (int i = s; i + 1 < n; ++i) {
        pads.entries[i] = pads.entries[i + 1];
        if (m_edits[size_t(i)] && m_edits[size_t(i + 1)])
            m_edits[size_t(i)]->setText(m_edits[size_t(i + 1)]->text());
    }
    std::memset(&pads.entries[n - 1], 0, sizeof pads.entries[n - 1]);
    pads.count = n - 1;
    if (ui::Edit* last = m_edits[size_t(n - 1)]) {
        last->setText({});
        last->setShown(false);
    }
    if (ui::Option* option = m_options[size_t(n - 1)]) {
        option->setSelected(false, false);
        option->setEnabled(false);
    }
    // Deleting the first pad keeps the selection at 0, where the former second pad now stands, if
    // there was one.
    m_selected_pad = uint8_t(std::max(s - 1, 0));
    if (pads.count > 0) {
        if (ui::Option* option = m_options[m_selected_pad]) option->setSelected(true, false);
    }
    highlight();
}

// Lets a press in a name field choose its pad. The caller still passes the press on, so the field
// can be edited as well.
void CCalibrationWnd::select_edit_at(const QPoint& p) {
    for (int i = 0; i < kMaxCustomPads; ++i) {
        ui::Edit* edit = m_edits[size_t(i)];
        if (!edit || !edit->isShown() || !edit->position().contains(p)) continue;
        if (ui::Option* option = m_options[size_t(i)]) option->setSelected(true, false);
        m_selected_pad = uint8_t(i);
        highlight();
        return;
    }
}

// Needs a pad to receive the result and no run or answer pending. The shown state is saved before
// the first setter, since each setter overwrites m_shown.
void CCalibrationWnd::arm() {
    if (pad_count() == 0 || m_state != kIdle || m_awaiting_result) return;
    m_before_arming = m_shown;
    set_animation(kArmedPicture);
    m_state = kArmed;
    show_calibrate_buttons(false, false);
    set_status(status_text(texts::calibration_status::kArmed));
}

// The two calibrate buttons are missing from the list because arming hides them.
bool CCalibrationWnd::is_window_button_at(const QPoint& p) {
    for (const QString& name : {kSave, kCancel, kClose, kAdd, kDelete}) {
        const ui::Control* button = manager().find(name);
        if (button && button->isShown() && button->position().contains(p)) return true;
    }
    return false;
}

// Restores through the usual setters, which write m_shown and leave the saved copy untouched.
void CCalibrationWnd::disarm() {
    m_state = kIdle;
    set_animation(m_before_arming.picture ? m_before_arming.picture : kOpeningPicture);
    set_status(m_before_arming.status ? *m_before_arming.status
                                      : status_text(texts::calibration_status::kOpening));
    show_calibrate_buttons(m_before_arming.calibrate, m_before_arming.recalibrate);
}

// The reply to the start command is not looked at; a mouse that failed shows up when the result is
// read. The tick count restarts here so each run gets the full time.
void CCalibrationWnd::start_run() {
    m_app.device_access.run<bool>(
        [](device::DeviceLibrary& d) { return d.set_pad_calibration_control(kStartCalibration); });
    m_state = kRunning;
    m_tick_count = 0;
    manager().setTimer(kTimerId, m_tick_ms);
    show_running_frame(0);
}

void CCalibrationWnd::show_running_frame(int frame) {
    set_animation(kRunningFrames[size_t(frame)]);
    show_calibrate_buttons(false, false);
    set_status(status_text(texts::calibration_status::kRunning));
}

// Counts the run and steps the frames: states 2, 3, ... 7, then 2 again. With a limit of 20 the
// 21st tick ends the run, about 10.5 seconds at 500 ms. In any state outside a run the timer stops
// itself, which is also how it ends after the button is released.
void CCalibrationWnd::tick() {
    if (m_state >= kRunning && m_state <= kLastFrame) {
        if (++m_tick_count > kMostTicks) {
            end_run();  // too long: whatever the mouse has now
            m_state = kIdle;
        }
    }
    if (m_state >= kRunning && m_state < kLastFrame) {
        ++m_state;
        show_running_frame(m_state - kRunning);
    } else if (m_state == kLastFrame) {
        m_state = kRunning;
        show_running_frame(0);
    } else {
        manager().killTimer(kTimerId);
    }
}

// Leaves the running states at once, so a later release or tick cannot end the same run twice. The
// waiting flag then blocks arming, adding and deleting until the answer is shown.
void CCalibrationWnd::end_run() {
    m_state = kIdle;
    m_awaiting_result = true;
    // The window may be destroyed before the mouse answers; the guarded pointer turns the callback
    // into a no-op then.
    QPointer<CCalibrationWnd> self(this);
    m_app.device_access.run<CalibrationReading>(
        [](device::DeviceLibrary& d) {
            CalibrationReading reading;
            reading.read = d.get_pad_calibration_data(reading.status.data());
            return reading;
        },
        [self](CalibrationReading reading) {
            if (self) self->show_result(reading.read, reading.status);
        });
}

void CCalibrationWnd::show_result(bool read, const std::array<uint8_t, 7>& status) {
    m_awaiting_result = false;
    namespace cs = calibration_status;
    // The no-result flag is tested first and wins: 0x18 counts as nothing measured, while 0x30
    // shows the time-out picture.
    const uint8_t flags = status[0];
    if (read && (flags & cs::kNoResult)) {
        // Nothing measured yet (released too soon): picture as it was, and a way to try again.
        show_calibrate_buttons(false, true);
        return;
    }
    if (!read || (flags & (cs::kTimeOut | cs::kError))) {
        // A mouse that did not answer (pulled out during the run) measured nothing either.
        set_animation(read && (flags & cs::kTimeOut) ? kTimeOutPicture : kErrorPicture);
        show_calibrate_buttons(false, true);
    } else {
        // Bytes 1 to 3 follow the flags and replace the selected pad's calibration. Failed runs
        // never get here, so the earlier measurement survives them.
        std::memcpy(m_pads.entries[m_selected_pad].cal, &status[1], 3);
        set_animation(kSuccessPicture);
        show_calibrate_buttons(true, false);
    }
    set_status(status_text(texts::calibration_status::kDone));
}

void CCalibrationWnd::set_animation(const char* picture) {
    m_shown.picture = picture;
    if (m_animation) m_animation->setAttribute("bkimage", picture);
}

// Keeps the address of the text, not a copy, so the argument must outlive the window; a temporary
// would leave disarm() with a dangling pointer.
void CCalibrationWnd::set_status(const texts::LocalizedText& text) {
    m_shown.status = &text;
    if (m_status) m_status->setText(ui::from_utf8(texts::localized(text)));
}

void CCalibrationWnd::show_calibrate_buttons(bool calibrate, bool recalibrate) {
    m_shown.calibrate = calibrate;
    m_shown.recalibrate = recalibrate;
    if (m_calibrate) m_calibrate->setShown(calibrate);
    if (m_recalibrate) m_recalibrate->setShown(recalibrate);
}

// Answers the opener at most once, whichever of the buttons, Escape or a close comes first.
void CCalibrationWnd::finish(bool save) {
    if (m_answered) return;
    m_answered = true;
    manager().killTimer(kTimerId);
    if (save) {
        const int count = pad_count();
        for (int i = 0; i < count; ++i)
            if (ui::Edit* edit = m_edits[size_t(i)])
                set_pad_name(m_pads.entries[i], edit->text().toStdU16String());
        // The callback runs before the answer goes out, so the opener already has the list when it
        // hears of the save.
        if (m_saved) m_saved({m_pads, m_selected_pad});
    }
    const QString type = save ? kSave : kCancel;
    // During a close event the answer is posted straight to the owner, if it still exists, instead
    // of going through answer().
    if (m_closing) {
        if (owner()) owner()->post(type);
    } else {
        answer(type);
    }
}

void CCalibrationWnd::onNotify(const ui::Notification& n) {
    if (!n.sender) return;
    const QString name = n.sender->name();
    if (is(n.type, "selectchanged")) {
        auto* option = qobject_cast<ui::Option*>(n.sender.data());
        for (int k = 0; k < kMaxCustomPads; ++k) {
            // Only the option that is now selected moves the selection; a notification from one
            // that lost its mark is ignored.
            if (option && option == m_options[size_t(k)] && option->isSelected()) {
                m_selected_pad = uint8_t(k);
                highlight();
            }
        }
        return;
    }
    if (n.type != QLatin1String("click")) return;
    if (name == kSave) return finish(true);
    if (name == kCancel || name == kClose) return finish(false);
    if (name == QLatin1String("manual_calibrate_btn") ||
        name == QLatin1String("manual_recalibrate_btn"))
        return arm();
    // Add and Delete still work from the armed state, because the press that precedes their click
    // has already disarmed the window.
    if (m_state != kIdle || m_awaiting_result) return;  // the list stays put during a run
    if (name == kAdd) add_pad();
    if (name == kDelete) delete_pad();
}

bool CCalibrationWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    switch (m.type) {
        case T::LeftDown:
            // Must come before the start of a run, or a press on Save or Cancel would begin
            // measuring instead.
            if (m_state == kArmed && is_window_button_at(m.point)) {
                disarm();
                return false;  // Save saves, Cancel cancels, Add adds
            }
            if (m_state == kArmed) {
                start_run();
                return true;  // the press is the run's, not a control's
            }
            if (m_state == kIdle) select_edit_at(m.point);
            return false;
        case T::LeftUp:
            // Only a release during a run is taken. The one that completes the click on Calibrate
            // finds the state idle or armed and passes through.
            if (m_state >= kRunning && m_state <= kLastFrame) {
                end_run();
                return true;
            }
            return false;
        case T::KeyDown:
            // Return is swallowed, so it neither saves nor closes the window.
            if (m.virtualKey == ui::kVkReturn) return true;
            if (m.virtualKey == ui::kVkEscape) {
                finish(false);
                return true;
            }
            return false;
        default:
            return false;
    }
}

void CCalibrationWnd::onTimer(int id) {
    if (id == kTimerId) tick();
}

void CCalibrationWnd::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (Alt+F4): answered like the close button.
    m_closing = true;
    // Set before this call so that finish() takes the posting path; a window that has already
    // answered just closes.
    if (!m_answered) finish(false);
    event->accept();
}

}  // namespace kv::calibration
