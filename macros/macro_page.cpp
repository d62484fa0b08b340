/*
 * Runs the macro page: clicks, finished renames, menu commands, the blink timer and input end up
 * as changes to the editor's working macro set and to the name and event lists that show it. Edits
 * change the set and the rows, then call store so that the shown profile takes the set over.
 * Recording reads the input devices or, failing that, the window's own messages; both paths meet
 * in record, which appends what the recorder returns. While recording, notify answers only the
 * stop button, and stop_recording releases held inputs, stores the set and writes the fixed file.
 */
#include "macros/macro_page.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>

#include "macros/delay_text.h"
#include "macros/macro_edits.h"
#include "macros/macro_play_option_wnd.h"
#include "macros/mouse_event_menu.h"
#include "platform/qt/evdev_raw_input.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "profiles/macro_file.h"
#include "texts/text_tables.h"
#include "ui/button.h"
#include "ui/control.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/utf8_text.h"
#include "ui/window.h"

namespace kv::macros {

namespace row_kind = profiles::row_kind;

namespace {

// While recording, these show no hover state.
const QStringList kPageButtons = {
    "macro_new_btn",       "macro_rename_btn",       "macro_import_btn",
    "macro_export_btn",    "macro_delete_btn",       "insert_delay_time_btn",
    "edit_delay_time_btn", "insert_mouse_event_btn", "delete_mouse_event_btn"};
const QStringList kDelayEdits = {"default_delay_time_edit", "insert_delay_time_edit",
                                 "edit_delay_time_edit"};
const QString kRecordButton = QStringLiteral("macro_record_btn");
const QString kStopButton = QStringLiteral("macro_record_stop_btn");
const QString kIgnoreDelay = QStringLiteral("ignore_delay_option");
const QString kDefaultDelay = QStringLiteral("insert_default_delay_option");
const QString kRecordImage1 = QStringLiteral("file='MacroRecord1.png' mask='0xffffffff' ");
const QString kRecordImage2 = QStringLiteral("file='MacroRecord2.png' mask='0xffffffff' ");

// Three pairs of notices, one for each delay edit: the first of a pair is for text that is no
// number, the second for a number not above 0.
const char* const kNotANumber = "Please input the number word .";
const char* const kZeroNumber = "Please input the correct number word .";
const char* const kInsertNotANumber = "Please input the number of the delay time .";
const char* const kInsertZero = "The delay time number should not be 0 .";
const char* const kEditNotANumber = "Please input the number of the editing delay time .";
const char* const kEditZero = "The delay time number to be edit should not be 0 .";

const QString kQtMacroFilter = QStringLiteral("Macro File (*.qvm)");
// Values of m_blink. Between these two, 1 and 2 alternate while recording; 3 asks the next timer
// tick to end the blinking.
constexpr int kBlinkOff = 0, kBlinkStopping = 3;

// A steady clock, so the time between two window inputs stays right when the system time is
// changed.
std::chrono::microseconds now() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

// An option that is not found counts as not selected.
bool selected(ui::PaintManager& pm, const QString& name) {
    auto* option = pm.find<ui::Option>(name);
    return option && option->isSelected();
}

// A delay typed by the user: milliseconds above 0, or the message that says what is wrong.
std::optional<int> typed_delay(ui::PaintManager& pm, const QString& edit_name, const char*& problem,
                               const char* not_a_number, const char* zero) {
    // A missing edit is read as empty text.
    ui::Control* edit = pm.find(edit_name);
    const std::optional<int> value =
        parse_whole_number(edit ? edit->text().toStdString() : std::string());
    // Both failing paths set the problem, so a caller that gets no value can hand it straight to
    // inform.
    if (!value) {
        problem = not_a_number;
        return std::nullopt;
    }
    if (*value <= 0) {
        problem = zero;
        return std::nullopt;
    }
    return value;
}

}  // namespace

MacroPage::MacroPage(host::PageHost& host)
    : MacroPage(host, std::make_unique<platform::DesktopFileDialogs>(),
                std::make_unique<platform::EvdevRawInput>()) {}

// The input source may be null; recording then uses the window's own messages.
MacroPage::MacroPage(host::PageHost& host, std::unique_ptr<platform::FileDialogs> dialogs,
                     std::unique_ptr<platform::RawInputSource> input)
    : m_host(host),
      m_dialogs(std::move(dialogs)),
      m_input(std::move(input)),
      m_names(host.controls()),
      m_events(host.controls()) {
    // Another macro must not become current during a recording, or the remaining events would go
    // into the wrong one.
    m_names.on_click([this](int row) {
        if (!m_host.app().recording) select_macro(row);
    });
}

MacroPage::~MacroPage() {
    // The callback given to the input source holds this page, so the source has to stop before the
    // page is gone.
    if (m_input) m_input->stop();
}

host::PageRoutes MacroPage::routes() const {
    host::PageRoutes r;
    r.controls = kPageButtons;
    r.controls << kRecordButton << kStopButton << kIgnoreDelay << kDefaultDelay;
    // Name edits are routed for every usable slot, not just those in use, so a macro added later
    // needs no new route.
    for (int slot = 0; slot < profiles::kUsableMacros; ++slot) r.controls << name_edit_name(slot);
    r.answers = {{"msgbox_ok_btn", host::popup_bit::kMacroLimit}};
    r.commands = {{kFirstMouseEventCommand, kLastMouseEventCommand}};
    r.timers = {kBlinkTimer};
    r.raw_input = true;
    return r;
}

void MacroPage::set_up() {
    for (const QString& name : kDelayEdits) {
        if (ui::Control* c = m_host.controls().find(name)) {
            c->setBkColor(0xFF000000);
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
            // The delay edits start at 50 milliseconds, a value typed_delay accepts, so they work
            // before anything is typed.
            c->setText("50");
        }
    }
}

// ---- the working set -----------------------------------------------------------------------

profiles::MacroSet& MacroPage::set() {
    // The set belongs to the app's editor. Code outside the page can change it too, so the rows
    // must be filled again when that happens.
    return m_host.app().editor.working_macros();
}

// Hands the working set to the shown profile. It runs after edits, and also before a rename or
// delete, because those work on the profile's list and need it up to date.
void MacroPage::store() {
    m_host.app().editor.take_working_macros(m_host.state().shown_profile);
}

void MacroPage::store_play_mode(int profile, int button, int32_t macro_repeat) {
    m_host.app().editor.set_macro_play_mode(profile, button, macro_repeat);
}

void MacroPage::write_fixed_file() {
    // The profile holds the set too; the fixed file is a second copy, its failure only said.
    write_set_to(profiles::macro_file_path(m_host.app().folders.data), false);
}

void MacroPage::write_set_to(const std::filesystem::path& path, bool user_waits) {
    // The file worker writes a copy of the set as it is now; edits after this go in the next.
    auto copy = std::make_shared<const profiles::MacroSet>(set());
    host::AppContext& app = m_host.app();
    // The job captures the path and the copy by value but the app context by reference, so the
    // context must outlive the job. The page itself is not captured.
    app.device_access.submit_file_job(
        [path, copy, user_waits, &app] {
            std::string error;
            const bool written = profiles::write_macro_file(path, *copy, error);
            if (written) return host::DeviceAccess::Finish();
            // A write nobody waits for only logs its failure. For an export, the notice is put
            // into the Finish that the job returns.
            if (!user_waits) {
                qWarning().noquote() << "Macro file not written:" << error.c_str();
                return host::DeviceAccess::Finish();
            }
            return host::DeviceAccess::Finish([&app, path, error] {
                app.notices->inform(QString("The macro file %1 cannot be written: %2")
                                        .arg(QString::fromStdString(path.string()),
                                             QString::fromStdString(error)));
            });
        },
        user_waits);
}

// Shows the events of macro 0, so callers set m_current_macro to 0 first, as show_profile and
// import_macros do.
void MacroPage::show_set() {
    m_names.show(set());
    m_events.fill(set().macros[0]);
}

// The profile number is not used: the rows come from the working set, which must already hold that
// profile's macros.
void MacroPage::show_profile(int) {
    m_current_macro = 0;
    show_set();
}

void MacroPage::language_switched() {
    // The rows show mouse names and words of the language.
    m_events.fill(macro());
}

void MacroPage::select_macro(int slot) {
    // With 3 macros in use only slots 0 to 2 pass, so a click on a name row without a macro does
    // nothing.
    if (slot < 0 || slot >= profiles::usable_macro_count(set())) return;
    if (m_names.selected() != slot) {
        m_names.select(slot);
        m_current_macro = uint8_t(slot);
    }
    m_events.fill(set().macros[slot]);
}

void MacroPage::inform(const char* text) {
    m_host.app().notices->inform(QString::fromLatin1(text));
}

void MacroPage::inform(const texts::LocalizedText& text) {
    const std::string_view shown = texts::localized(text);
    m_host.app().notices->inform(ui::from_utf8(shown));
}

// Tells the user itself when there is no room, so callers simply return. With one free place, a
// request for 1 passes and a request for 2 is refused.
bool MacroPage::has_room(int events) {
    if (profiles::kMaxEvents - profiles::valid_event_count(macro()) >= events) return true;
    inform(texts::kMacroFullNotices[texts::kNoRoomToInsert]);
    return false;
}

// ---- notifications ---------------------------------------------------------------------------

void MacroPage::notify(const ui::Notification& n) {
    // The sender may be gone by now; the empty name then matches no control.
    const QString name = n.sender ? n.sender->name() : QString();
    // Handled ahead of the recording check below, since this is the one control that has to work
    // during a recording.
    if (name == kStopButton) {
        if (n.type == QLatin1String("click")) stop_recording();
        return;
    }
    if (m_host.app().recording) return;
    // Sent on without looking at the name: end_rename itself finds out whether the sender is a
    // name edit.
    if (n.type == QLatin1String("edit_return")) return end_rename(n);
    if (n.type.compare(QLatin1String("selectchanged"), Qt::CaseInsensitive) == 0)
        return delay_options_changed(name);
    if (n.type != QLatin1String("click")) return;
    if (name == QLatin1String("macro_new_btn")) return new_macro();
    if (name == QLatin1String("macro_rename_btn")) return rename_macro();
    if (name == QLatin1String("macro_delete_btn")) return delete_macro();
    if (name == QLatin1String("macro_import_btn")) return import_macros();
    if (name == QLatin1String("macro_export_btn")) return export_macros();
    if (name == kRecordButton) return start_recording();
    if (name == QLatin1String("insert_delay_time_btn")) return insert_delay();
    if (name == QLatin1String("edit_delay_time_btn")) return edit_delay();
    if (name == QLatin1String("delete_mouse_event_btn")) return delete_event();
    // This only opens the menu, at the lower left corner of the button. The choice made there
    // comes back through command.
    if (name == QLatin1String("insert_mouse_event_btn") && n.sender)
        open_mouse_event_menu(m_host.window(),
                              m_host.window().toScreen(n.sender->mapTo(
                                  &m_host.window(), n.sender->rect().bottomLeft())));
}

bool MacroPage::open_play_options(ui::Control* owner, int /*macro_number*/) {
    // The choice is for the button and profile the window was opened for.
    const int button = m_host.state().current_button, profile = m_host.state().shown_profile;
    // The callback holds this page, so the page must outlive the popup.
    auto* popup = new CMacroPlayOptionWnd(
        m_host.app(), owner, button, profile,
        [this, profile, button](int32_t repeat) { store_play_mode(profile, button, repeat); });
    // A popup that did not open is released here; deleteLater leaves that to the event loop.
    if (!popup->show_at({})) popup->deleteLater();
    return true;
}

// Ids that stand for no mouse event stop here, which is why insert_mouse_event can use the choice
// without checking it.
void MacroPage::command(int id) {
    if (mouse_event_choice(id)) insert_mouse_event(id);
}

// ---- macros ----------------------------------------------------------------------------------

void MacroPage::new_macro() {
    // The page offers only the macros a profile keeps: a macro beyond them would be lost on
    // the next switch of page or profile.
    const int n = profiles::usable_macro_count(set());
    // The count is also the index of the new slot: with 3 macros in use, the new one goes into
    // slot 3 and the count becomes 4.
    if (n >= profiles::kProfileMacroSlots) {
        m_host.message_box(host::PageHost::MessageBox::macro_limit,
                           m_host.controls().find("macro_new_btn"));
        return;
    }
    const std::string name = new_macro_name(set(), n);
    // Cleared before the name is set, so events left in the slot by an earlier macro do not turn
    // up in the new one.
    std::memset(&set().macros[n], 0, sizeof(profiles::MacroRecord));
    profiles::set_fixed_text(set().macros[n].macro_name, name);
    set().macro_count = n + 1;
    m_names.add_row(n, QString::fromStdString(name));
    store();
}

// Only opens the name for typing; the data changes in end_rename, once return is pressed. With
// nothing selected, -1 becomes row 0.
void MacroPage::rename_macro() {
    if (m_names.count() == 0) return;
    const int row = std::max(m_names.selected(), 0);
    if (ui::Edit* edit = m_names.edit(row)) {
        edit->setReadOnly(false);
        edit->focusText();
    }
}

void MacroPage::end_rename(const ui::Notification& n) {
    auto* edit = qobject_cast<ui::Edit*>(n.sender.data());
    const int slot = edit ? slot_of_name_edit(edit->name()) : -1;
    // A name edit is writable only between rename_macro and the end of this method, so return
    // pressed in a read-only one changes nothing.
    if (slot < 0 || edit->isReadOnly()) return;
    store();  // the list edited is the profile's
    // The namespace is needed, because the member of the same name hides the free function.
    macros::rename_macro(m_host.app().editor, m_host.state().shown_profile, slot,
                         edit->text().toStdString());
    // The name as stored; a macro past those the profile keeps, which the editor does not
    // rename, shows the name it has.
    edit->setText(
        QString::fromStdString(std::string(profiles::fixed_text(set().macros[slot].macro_name))));
    // The macro just renamed becomes the current one if another was selected.
    if (m_names.selected() != slot) {
        m_names.select(slot);
        m_current_macro = uint8_t(slot);
    }
    edit->setReadOnly(true);
    store();
}

void MacroPage::delete_macro() {
    if (!m_names.list() || !m_events.list()) return;
    const int s = m_names.selected();
    store();  // the list edited is the profile's
    // The data goes first: when the editor refuses the slot, as it does for -1 with nothing
    // selected, all rows stay as they are.
    if (!macros::delete_macro(m_host.app().editor, m_host.state().shown_profile, s)) return;
    // The names still include the deleted macro here, so a count of 1 means it was the only row
    // and the list is shown afresh.
    if (m_names.count() == 1) {
        m_names.show(set());
    } else {
        m_names.remove_row(s);
    }
    m_events.clear();
    // Deleting the last of 3 macros while it is current leaves index 2 with a count of 2, so the
    // current macro falls back to 0.
    if (m_current_macro >= profiles::usable_macro_count(set())) m_current_macro = 0;
    store();
    write_fixed_file();
}

void MacroPage::import_macros() {
    if (!m_names.list() || !m_events.list()) return;
    const QString folder =
        QString::fromStdString((m_host.app().folders.data / "macro_files").string());
    const std::optional<QString> chosen = m_dialogs->open_file({kQtMacroFilter, QString(), folder});
    // A cancelled dialog changes nothing.
    if (!chosen) return;
    const std::filesystem::path path = chosen->toStdString();

    // Read into a set of its own: a file that is no macro set changes nothing.
    auto read = std::make_unique<profiles::MacroSet>();
    std::memset(read.get(), 0, sizeof *read);
    const profiles::MacroFileRead result = profiles::read_macro_file(path, *read);
    const int32_t count = read->macro_count;
    if (result == profiles::MacroFileRead::cannot_open) {
        m_host.app().notices->inform(QString("The macro file %1 cannot be read.").arg(*chosen));
        return;
    }
    // The count comes from the file, so its range is checked before the editor gets the set.
    if (result == profiles::MacroFileRead::empty || count < 0 || count > profiles::kUsableMacros) {
        m_host.app().notices->inform(QString("The file %1 holds no macros.").arg(*chosen));
        return;
    }
    // The profile takes the list (a longer one is cut to what it keeps, and the cut said) and
    // the working set shows what it took.
    const profiles::EditResult taken =
        m_host.app().editor.take_macro_list(m_host.state().shown_profile, *read);
    // When the editor refuses the list, the page goes on showing the set it had.
    if (!taken) {
        m_host.app().notices->inform(QString::fromStdString(taken.error));
        return;
    }
    m_current_macro = 0;
    show_set();
    const std::filesystem::path fixed = profiles::macro_file_path(m_host.app().folders.data);
    // Importing the fixed file itself needs no second write. The paths are compared as text, so
    // another spelling of the same file is written again.
    if (path != fixed) write_fixed_file();
    if (!taken.note.empty()) m_host.app().notices->inform(QString::fromStdString(taken.note));
}

void MacroPage::export_macros() {
    const QString folder =
        QString::fromStdString((m_host.app().folders.data / "macro_files").string());
    const std::optional<QString> chosen = m_dialogs->save_file({kQtMacroFilter, QString(), folder});
    if (!chosen) return;
    QString path = *chosen;
    // A name without a suffix gets one: "mine" becomes "mine.qvm", while "mine.txt" stays as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ".qvm";
    write_set_to(path.toStdString(), true);
}

// ---- events ----------------------------------------------------------------------------------

void MacroPage::delay_options_changed(const QString& sender) {
    auto* ignore = m_host.controls().find<ui::Option>(kIgnoreDelay);
    auto* fixed = m_host.controls().find<ui::Option>(kDefaultDelay);
    // The two options exclude each other, but both may be off, which means measured delays. If
    // clearing one below brings another selectchanged, that call ends here because only one is
    // still selected.
    if (!ignore || !fixed || !ignore->isSelected() || !fixed->isSelected()) return;
    if (sender == kIgnoreDelay) fixed->setSelected(false);
    if (sender == kDefaultDelay) ignore->setSelected(false);
}

void MacroPage::insert_delay() {
    if (!m_names.list() || !m_events.list() || m_names.selected() < 0) return;
    m_current_macro = uint8_t(m_names.selected());
    const char* problem = nullptr;
    const std::optional<int> ms = typed_delay(m_host.controls(), "insert_delay_time_edit", problem,
                                              kInsertNotANumber, kInsertZero);
    if (!ms) return inform(problem);
    // Checked before anything is added, so a full macro keeps its events and rows unchanged.
    if (!has_room(1)) return;
    const std::string text = delay_text_ms(*ms);
    if (m_events.count() == 0) {
        m_events.add(macro(), text, row_kind::kDelay);
    } else {
        // The delay goes after the selected row, or after the last one when none is selected: with
        // 4 rows and no selection, s is 3 and the new row lands at 4, the end.
        const int s = m_events.selected() >= 0 ? m_events.selected() : m_events.count() - 1;
        m_events.add(macro(), text, row_kind::kDelay, true, s + 1);
    }
    store();
}

void MacroPage::edit_delay() {
    if (!m_events.list()) return;
    const char* problem = nullptr;
    const std::optional<int> ms =
        typed_delay(m_host.controls(), "edit_delay_time_edit", problem, kEditNotANumber, kEditZero);
    if (!ms) return inform(problem);
    const int s = m_events.selected();
    if (s < 0) return;
    const std::string text = delay_text_ms(*ms);
    // The row gets its new text only when the data took it, so a selected key or mouse row stays
    // as it is.
    if (set_delay(macro(), s, text)) m_events.set_row_text(s, display_text(text, row_kind::kDelay));
    store();
}

void MacroPage::insert_mouse_event(int command) {
    if (!m_names.list() || !m_events.list() || m_names.selected() < 0) return;
    const MouseEventChoice choice = *mouse_event_choice(command);
    const std::string name(mouse_name(choice.name));
    using A = MouseEventChoice::Action;
    const bool click = choice.action == A::click;
    // A click starts with a press like a plain down does; its release is added separately below.
    const int first = choice.action == A::up ? row_kind::kMouseUp : row_kind::kMouseDown;
    // A click goes in whole or not at all: never its press without the release.
    if (!has_room(click ? 2 : 1)) return;
    if (m_events.count() == 0) {
        m_events.add(macro(), name, first);
        if (click) m_events.add(macro(), name, row_kind::kMouseUp);
    } else {
        // With row 2 selected, the press of a click goes to 3 and its release to 4, directly
        // behind it.
        const int s = m_events.selected() >= 0 ? m_events.selected() : m_events.count() - 1;
        m_events.add(macro(), name, first, true, s + 1);
        if (click) m_events.add(macro(), name, row_kind::kMouseUp, true, s + 2);
    }
    store();
}

void MacroPage::delete_event() {
    if (!m_events.list()) return;
    const int s = m_events.selected();
    // The row is removed only after the record has dropped the event, so a refusal leaves the list
    // alone.
    if (s < 0 || !macros::delete_event(macro(), s)) return;
    if (m_events.count() == 1)
        m_events.clear();
    else
        m_events.remove_row(s);
    store();
}

// ---- recording -------------------------------------------------------------------------------

void MacroPage::start_recording() {
    ui::PaintManager& pm = m_host.controls();
    if (!m_names.list() || !m_events.list() || !pm.find(kIgnoreDelay) || !pm.find(kDefaultDelay))
        return;
    // The recording needs a selected macro to write into, and a second start while one runs is
    // ignored.
    if (m_names.count() == 0 || m_names.selected() < 0 || m_host.app().recording) return;

    MacroRecorder::DelayMode mode = MacroRecorder::DelayMode::measured;
    int default_ms = 0;
    // Ignoring delays wins over the fixed delay; with neither option selected the time between
    // inputs is measured.
    if (selected(pm, kIgnoreDelay)) {
        mode = MacroRecorder::DelayMode::ignored;
    } else if (selected(pm, kDefaultDelay)) {
        const char* problem = nullptr;
        const std::optional<int> ms =
            typed_delay(pm, "default_delay_time_edit", problem, kNotANumber, kZeroNumber);
        // This return comes before anything is cleared, so a mistyped default delay does not cost
        // the user the old events.
        if (!ms) return inform(problem);
        default_ms = *ms;
        mode = MacroRecorder::DelayMode::fixed;
    }

    // Every keyboard and mouse when they can be read; else this window's own input, and the
    // user hears once why keys typed in other windows are not recorded.
    std::string why;
    m_from_window =
        !m_input || !m_input->start([this](const host::RawInput& input) { raw_input(input); }, why);
    if (m_from_window && !m_told_why) {
        m_told_why = true;
        m_host.app().notices->inform(
            QString("Keys and mouse buttons are recorded only while this window has the focus: "
                    "%1.")
                .arg(QString::fromStdString(why.empty() ? "no input devices can be read" : why)));
    }

    // From here the recording replaces the selected macro rather than adding to it.
    m_events.clear();
    m_current_macro = uint8_t(m_names.selected());
    macro().event_count = 0;
    // Besides the count, the first event loses its kind, so row_kind_of gives it no row.
    std::memset(macro().events[0].kind, 0, 4);
    m_recorder.start(mode, default_ms);
    // A part of a wheel step left from an earlier recording must not count towards this one.
    m_wheel_rest = 0;

    if (ui::Control* record = pm.find(kRecordButton))
        record->setAttribute("normalimage", kRecordImage1);
    m_blink = 1;
    m_host.start_timer(kBlinkTimer, kBlinkMs);
    // Set last: record drops input while this is 0, so nothing gets in before the macro is emptied
    // and the recorder started.
    m_host.app().recording = 2;
}

void MacroPage::stop_recording() {
    // A second stop returns here, for instance a click on the button after a full macro has
    // already ended the recording.
    if (!m_host.app().recording) return;
    if (m_input) m_input->stop();
    // The timer is not stopped here; its next tick sees this value and does so. If recording
    // starts again before that tick, the value is back at 1 and the blinking goes on.
    m_blink = kBlinkStopping;
    // Cleared before the releases below are added; append_recorded does not look at it, so they
    // still go in.
    m_host.app().recording = 0;
    m_from_window = false;
    if (ui::Control* record = m_host.controls().find(kRecordButton))
        record->setAttribute("normalimage", kRecordImage1);
    // A macro never ends with a key or button held.
    append_recorded(m_recorder.release_held());
    store();
    write_fixed_file();
}

void MacroPage::timer(int id) {
    if (id != kBlinkTimer) return;
    ui::Control* record = m_host.controls().find(kRecordButton);
    // At 1 the first image is showing, so the tick sets the second and moves to 2; at 2 it goes
    // back.
    if (m_blink == 1 || m_blink == 2) {
        if (record)
            record->setAttribute("normalimage", m_blink == 1 ? kRecordImage2 : kRecordImage1);
        m_blink = m_blink == 1 ? 2 : 1;
        return;
    }
    // Reached on the first tick after the stop: the timer ends and the button keeps its first
    // image.
    m_host.stop_timer(kBlinkTimer);
    m_blink = kBlinkOff;
    if (record) record->setAttribute("normalimage", kRecordImage1);
}

void MacroPage::raw_input(const host::RawInput& input) {
    // The click that stops the recording is not part of the macro: the pointer was last seen
    // over the stop button. Only a left click asks, as finding the button takes a while.
    const bool left_click =
        input.kind == host::RawInput::Kind::mouse_button && input.button == host::RawInput::kLeft;
    // The position comes from filter_input, which notes it from the window's messages.
    record(input, left_click && m_host.control_contains(kStopButton, m_last_cursor));
}

// Device input and window input both end up here. The recorder is told how many events still fit,
// as it can return several for one input.
void MacroPage::record(const host::RawInput& input, bool over_stop_button) {
    if (!m_host.app().recording) return;
    const int room = profiles::kMaxEvents - profiles::valid_event_count(macro());
    append_recorded(m_recorder.take(input, over_stop_button, room));
    // A full macro ends the recording, as the stop button would, and the user hears why.
    if (m_recorder.full()) {
        // Stopped before the notice appears, so what the user does to close the notice is not
        // recorded.
        stop_recording();
        inform(texts::kMacroFullNotices[texts::kRecordingFull]);
    }
}

void MacroPage::append_recorded(const std::vector<RecordedEvent>& events) {
    for (const RecordedEvent& e : events) {
        // Ends at the first event refused, so no later event gets in with an earlier one lacking.
        if (!m_events.add(macro(), e.text, e.row_kind)) break;
    }
}

// Turns a window message into the same form the devices deliver, so the recorder does not need to
// know the source. Other messages, such as pointer moves, are dropped.
void MacroPage::record_window_input(const ui::Message& m) {
    using T = ui::Message::Type;
    host::RawInput input;
    input.time = now();
    switch (m.type) {
        case T::KeyDown:
        case T::KeyUp:
            // A key held down sends repeated presses; only the first one is recorded.
            if (m.autoRepeat) return;
            input.kind = host::RawInput::Kind::key;
            input.down = m.type == T::KeyDown;
            input.virtual_key = uint8_t(m.virtualKey);
            input.extended = m.extendedKey;
            break;
        case T::LeftDown:
        case T::LeftDoubleClick:
        case T::LeftUp:
        case T::RightDown:
        case T::RightUp:
        case T::MiddleDown:
        case T::MiddleUp:
        case T::XDown:
        case T::XUp: {
            input.kind = host::RawInput::Kind::mouse_button;
            // The double click message stands for a second press, so it counts as one; otherwise
            // the release after it would have no press.
            input.down = m.type == T::LeftDown || m.type == T::LeftDoubleClick ||
                         m.type == T::RightDown || m.type == T::MiddleDown || m.type == T::XDown;
            if (m.type == T::LeftDown || m.type == T::LeftDoubleClick || m.type == T::LeftUp)
                input.button = host::RawInput::kLeft;
            else if (m.type == T::RightDown || m.type == T::RightUp)
                input.button = host::RawInput::kRight;
            else if (m.type == T::MiddleDown || m.type == T::MiddleUp)
                input.button = host::RawInput::kMiddle;
            else
                input.button = m.xButton == 2 ? host::RawInput::kForward : host::RawInput::kBack;
            break;
        }
        case T::Wheel: {
            // One wheel step is 120 units, and finer wheels send less at a time. Three messages of
            // 50 add up to 150, which gives one step and leaves 30 for the next. Scrolling the
            // other way works alike with negative numbers.
            m_wheel_rest += m.wheelDelta;
            const int steps = m_wheel_rest / 120;
            m_wheel_rest %= 120;
            if (steps == 0) return;
            input.kind = host::RawInput::Kind::wheel;
            input.wheel_steps = steps;
            break;
        }
        default:
            return;
    }
    record(input, m_host.control_contains(kStopButton, m.point));
}

// Returns true for a message the window must not act on.
bool MacroPage::filter_input(const ui::Message& m) {
    using T = ui::Message::Type;
    // Noted even when nothing is being recorded, so the position is known from the first recorded
    // click on. Key messages do not count as pointer positions.
    if (m.type != T::KeyDown && m.type != T::KeyUp) m_last_cursor = m.point;
    if (!m_host.app().recording) return false;
    if (m_from_window) {
        // Recorded ahead of the checks below, so a click that the window does not get still enters
        // the macro.
        record_window_input(m);
        // Keys typed into the macro must not also act on the window.
        if (m.type == T::KeyDown || m.type == T::KeyUp) return true;
    }
    // Only the stop button takes a click; the page's other buttons show no hover.
    if (m.type == T::LeftDown) return !m_host.control_contains(kStopButton, m.point);
    // Swallowing the move keeps the button under the pointer from lighting up although its clicks
    // do nothing now.
    if (m.type == T::MouseMove) {
        for (const QString& name : kPageButtons)
            if (m_host.control_contains(name, m.point)) return true;
    }
    return false;
}

}  // namespace kv::macros
