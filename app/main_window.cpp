/*
 * Ties the main window together: input, notifications, timers and commands become calls on the
 * pages, the profile operations and the popups. Input goes through onMessage to input_filter,
 * which can swallow it. Notifications go through onNotify, which handles the window's own controls
 * and hands others to the page that registered the name in add_page. These paths share m_state,
 * whose popup_flags mark open popups: a bit is set once its popup is shown and cleared when the
 * answer arrives. Quitting and drawing the unsaved marks are posted to the event loop, so the
 * current handler finishes first.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QTimer>
#include <utility>

#include "app/busy_indicator.h"
#include "app/languages.h"
#include "app/page_classes.h"
#include "app/profile_pictures.h"
#include "app/version_bar.h"
#include "host/popup_message_wnd.h"
#include "platform/qt/window_class.h"
#include "profiles/profile_defaults.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/container.h"

namespace kv::app {

namespace {

// Where the quit button is when a layout lacks it.
const QRect kQuitFallback = QRect(QPoint(801, 645), QPoint(955, 686) - QPoint(1, 1));

// What still works while the user waits for the mouse: the window's own buttons.
const QStringList kUsableWhileBusy = {"quitbtn", "closebtn", "minbtn"};

// The main window's own confirmations: their answers and the guard bit each clears.
// clang-format off
const struct {
    const char* type;
    // Both answers to a question clear the same bit, so a cancelled question no longer blocks the
    // next one.
    uint32_t bit;
} kConfirmationAnswers[] = {
    {"reset_profile_default",        host::popup_bit::kReset},
    {"reset_profile_default_cancel", host::popup_bit::kReset},
    {"save_profile_setting",         host::popup_bit::kSave},
    {"save_profile_setting_cancel",  host::popup_bit::kSave},
    {"exit_program",                 host::popup_bit::kExit},
    {"exit_program_cancel",          host::popup_bit::kExit},
    {"keyboard_not_detected",        host::popup_bit::kNotDetected},
    {"keyboard_not_detected_cancel", host::popup_bit::kNotDetected},
};
// clang-format on

// "profile3savebtn" or "kprofile3savebtn" with suffix "savebtn" gives 3; anything else 0.
int profile_number(const QString& name, const QString& suffix) {
    QStringView rest(name);
    if (rest.startsWith(u'k')) rest = rest.mid(1);
    // The length is tested before the digit is read, so rest[7] exists. "profile3savebtn" has 8 +
    // 7 = 15 characters and passes; "profile12savebtn" has 16 and gives 0, so only one digit is
    // accepted.
    if (!rest.startsWith(u"profile") || rest.size() != 8 + suffix.size()) return 0;
    const QChar digit = rest[7];
    if (digit < u'1' || digit > u'5' || rest.mid(8) != suffix) return 0;
    return digit.digitValue();
}

QString name_of(const ui::Notification& n) {
    // A notification without a sender has an empty name, which on_click_notification drops.
    return n.sender ? n.sender->name() : QString();
}

bool is(const QString& type, const char* text) {
    // Ignores case; m_answer_routes gets the same effect by lower-casing its keys both when they
    // are stored and when they are looked up.
    return type.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

}  // namespace

CPelkaMainWnd::CPelkaMainWnd(host::AppContext& app) : ui::Window(nullptr), m_app(app) {
    // create() hands this name on to set_window_class, so a change here changes the window class
    // too.
    setObjectName(QStringLiteral("MSUIMainFrame"));  // the main window's class name
    setWindowTitle(QStringLiteral(" Quorvane Kestro V Mouse Utility "));
    m_profiles = std::make_unique<ProfileOperations>(m_app, m_state, manager());
    m_profiles->set_page_refresh([this](int index) {
        // The pages take the profile before profileShown goes out, so whoever listens to the
        // signal finds them already told.
        for (const auto& page : m_pages) page->show_profile(index);
        update_unsaved_marks();
        emit profileShown(index);
    });
    m_profiles->set_unsaved_listener([this] { update_unsaved_marks(); });
    // Edits that went to the mouse at once (colour, surface) are taken back there.
    m_profiles->set_discard_listener([this](int index, const profiles::ProfileRecord& dropped) {
        for (const auto& page : m_pages) page->edits_discarded(index, dropped);
    });
    // Built on *m_profiles, so m_profiles has to exist first. The lambda reports whether the popup
    // really came up.
    m_unsaved_question = std::make_unique<UnsavedQuestion>(
        *m_profiles, [this](int index) { return open_unsaved_question(index); });
    m_busy = new BusyIndicator(this, &manager());
    m_profiles->set_saved_listener([this] { m_busy->show_saved(); });
    m_app.device_access.set_busy_listener([this](bool busy) {
        m_busy->set_busy(busy);
        // quit() sets the flag when it finds the device busy. The exchange clears it while reading
        // it, so the delayed quit goes out once, when the work ends.
        if (!busy && std::exchange(m_quit_when_idle, false)) emit quitRequested();
    });
    add_popup_screenshots();
}

CPelkaMainWnd::~CPelkaMainWnd() {
    // The listener captures this window, while the app context is only referenced here and can
    // outlive it. Left in place, the listener would be called on a destroyed window.
    m_app.device_access.set_busy_listener({});
}

void CPelkaMainWnd::add_page(std::unique_ptr<host::Page> page) {
    // The route tables keep this plain pointer while m_pages owns the page. The page stays at its
    // address when the vector grows, but taking it out of m_pages would leave the routes dangling.
    host::Page* p = page.get();
    const host::PageRoutes routes = p->routes();
    for (const QString& control : routes.controls) m_control_routes.insert(control, p);
    for (const auto& [type, bit] : routes.answers) m_answer_routes.insert(type.toLower(), {p, bit});
    for (const auto& [first, last] : routes.commands) m_command_routes.push_back({first, last, p});
    for (int id : routes.timers) m_timer_routes.insert(id, p);
    p->add_screenshots(m_screenshots);
    m_pages.push_back(std::move(page));
    // Before create() there is no root, and set_up_controls sets the page up later. A page added
    // after that is set up here, so neither order misses it.
    if (root()) p->set_up();
}

QString CPelkaMainWnd::mask_file(const std::filesystem::path& skins) {
    // The mask comes from the English skin whatever the language, so switching the language leaves
    // it alone. main() uses the same function to read the file ahead, which keeps the two paths
    // equal.
    const std::string_view english = texts::Languages[0].skin_folder;
    return QString::fromStdString((skins / english / "Background_mask.bmp").string());
}

void CPelkaMainWnd::create() {
    setMaskBitmap(mask_file(m_app.folders.skins));
    loadLayout(kLayoutId, CDialogBuilderCallbackEx{});
    platform::set_window_class(*this, objectName());
    // Comes after loadLayout, because the set-up finds its controls by name in the loaded layout.
    set_up_controls();
}

void CPelkaMainWnd::set_up_controls() {
    ui::PaintManager& pm = manager();
    apply_language_font(pm);
    fill_language_combo(pm);
    for (const auto& page : m_pages) page->set_up();
    set_up_version_bar(pm, m_app);
    if (ui::Control* support = pm.find("techsupportbtn")) support->setEnabled(false);
    // A glyph of the background that does nothing: the keyboard passes it by.
    if (ui::Control* glyph = pm.find("find_language_btn")) glyph->setAttribute("keyboard", "false");
    // Writes the language in use back to the settings, even when the user never switches it.
    store_language(m_app, texts::language_index);
}

void CPelkaMainWnd::quit() {
    if (m_quitting) return;
    // Makes further calls do nothing and lets closeEvent through without questions. It is set at
    // once, not in the posted call, so a close arriving in between already sees it.
    m_quitting = true;
    // Posted, like the quit message: the current handler finishes first. Device work the user
    // waits for (a discarded colour or surface given back to the mouse) ends before the program.
    QTimer::singleShot(0, this, [this] {
        // Tested when the posted call runs, so that device work begun by the current handler
        // counts too. The busy listener set in the constructor then sends the signal when the work
        // ends.
        if (m_app.device_access.busy())
            m_quit_when_idle = true;
        else
            emit quitRequested();
    });
}

void CPelkaMainWnd::closeEvent(QCloseEvent* event) {
    // The system's close (Alt+F4, a close from outside) ends the program without the exit
    // question; unsaved edits are asked about first. With the tray icon it only hides the window:
    // the edits stay for when it is opened again.
    if (!m_quitting && m_close_hides && m_close_hides()) {
        event->ignore();
        hide();
        return;
    }
    if (!m_quitting && m_profiles->unsaved().any()) {
        // The close is refused first, and quit() is handed over as the step that follows the
        // questions. It sets m_quitting, so a later close event passes both tests above.
        event->ignore();
        ask_about_unsaved_edits([this] { quit(); });
        return;
    }
    // Returns at once when the program is already quitting; the event is then just accepted.
    quit();
    event->accept();
}

bool CPelkaMainWnd::ask_about_unsaved_edits(std::function<void()> go_on) {
    // Cancelled, the profile options show the shown profile again.
    return m_unsaved_question->ask_about(m_profiles->unsaved().unsaved_profiles(), std::move(go_on),
                                         [this] { refresh_profile_pictures(); });
}

void CPelkaMainWnd::update_unsaved_marks() {
    // Calls come with almost every input message and notification. The flag folds those made
    // before the timer fires into one drawing, and the zero timer puts that drawing after the
    // current handler, so it shows what the handler changed.
    if (m_marks_pending) return;
    m_marks_pending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing, so a change reported during the drawing can post another one.
        m_marks_pending = false;
        draw_unsaved_marks();
    });
}

void CPelkaMainWnd::draw_unsaved_marks() {
    // Goes through every profile, not just the shown one, so a mark that no longer applies is
    // updated as well.
    for (int index = 0; index < profiles::kProfileCount; ++index)
        show_unsaved_mark(manager(), index, m_profiles->unsaved().profile_has_unsaved_edits(index));
}

void CPelkaMainWnd::switch_profile(int index) {
    const int shown = m_state.shown_profile;
    // A click on the shown profile, or leaving one without unsaved edits, needs no question.
    if (index == shown || !m_profiles->unsaved().profile_has_unsaved_edits(shown)) {
        m_profiles->click_profile_option(index);
        return;
    }
    // Only the profile being left is asked about. The index is captured by value, because the
    // answer arrives as a later notification, after this function has returned.
    const bool asked = m_unsaved_question->ask_about(
        {shown}, [this, index] { m_profiles->show_profile(index); },
        [this] { refresh_profile_pictures(); });
    // No question came up, for example because another confirmation is open. The profile options
    // are then drawn again from shown_profile.
    if (!asked) refresh_profile_pictures();
}

void CPelkaMainWnd::exit_clicked(ui::Control* sender, const QPoint& point) {
    // The question about unsaved edits takes the place of the exit confirmation: its follow-up is
    // quit() itself, so the user is not asked twice.
    if (m_profiles->unsaved().any())
        ask_about_unsaved_edits([this] { quit(); });
    else
        confirm(Confirmation::exit, sender, point);
}

// ---- pages -------------------------------------------------------------------------------

void CPelkaMainWnd::select_page(int index) {
    auto* tabs = manager().find<ui::TabLayout>("Tabs");
    if (!tabs || tabs->currentIndex() == index) return;
    // Set before selectItem, so code that runs during the selection already sees the new page.
    m_state.current_page = static_cast<uint8_t>(index);
    tabs->selectItem(index);
    // Tabs 0 and 1 have the shown profile filled in again; a later one, tab 2 for example, is only
    // selected.
    if (index <= 1) m_profiles->show_profile(m_state.shown_profile);
}

void CPelkaMainWnd::show_profile(int index) {
    m_profiles->show_profile(index);
}

void CPelkaMainWnd::refresh_profile_pictures() {
    // The app:: is needed: without it the name would find this member function, which takes no
    // arguments.
    app::refresh_profile_pictures(manager(), m_app, m_state.shown_profile, m_state.sensor_type);
}

void CPelkaMainWnd::open_play_options(ui::Control* owner, int macro_number) {
    // A handler that has been set takes the request alone. Otherwise the pages are asked in the
    // order they were added, until one returns true.
    if (m_play_options) {
        m_play_options(owner, macro_number);
        return;
    }
    for (const auto& page : m_pages)
        if (page->open_play_options(owner, macro_number)) return;
}

void CPelkaMainWnd::start_timer(int id, int interval_ms) {
    manager().setTimer(id, interval_ms);
}

void CPelkaMainWnd::stop_timer(int id) {
    manager().killTimer(id);
}

void CPelkaMainWnd::onTimer(int id) {
    // value() gives null for a timer no page registered, and the tick is then ignored.
    if (host::Page* page = m_timer_routes.value(id)) page->timer(id);
}

void CPelkaMainWnd::onCommand(int id) {
    update_unsaved_marks();
    // Both ends of a range belong to it, and the loop does not stop at a match: a command inside
    // two ranges goes to both pages.
    for (const CommandRange& range : m_command_routes)
        if (id >= range.first && id <= range.last) range.page->command(id);
}

// The window manager or compositor fills the work area and gives the old place back: a Wayland
// compositor ignores the geometry a client sets itself.
void CPelkaMainWnd::toggle_maximised() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

// ---- popups --------------------------------------------------------------------------------

bool CPelkaMainWnd::confirm(Confirmation kind, ui::Control* owner, const QPoint& point) {
    static const QHash<int, uint32_t> bits = {
        {int(Confirmation::exit), host::popup_bit::kExit},
        {int(Confirmation::not_detected), host::popup_bit::kNotDetected},
        {int(Confirmation::save), host::popup_bit::kSave},
        {int(Confirmation::reset), host::popup_bit::kReset}};
    const uint32_t bit = bits.value(int(kind));
    // A confirmation opened from a click waits until no other confirmation is open.
    if (kind != Confirmation::not_detected &&
        (m_state.popup_flags & host::popup_bit::kAnyConfirmation))
        return false;
    auto* popup = new host::CPopupMessageWnd(m_app, owner, int(kind));
    if (!popup->show_at(toScreen(point))) {
        popup->deleteLater();
        return false;
    }
    // Set only once the popup is up. A popup that failed to show sends no answer to clear the bit,
    // and a bit left behind would hold back later confirmations.
    m_state.popup_flags |= bit;
    return true;
}

bool CPelkaMainWnd::open_unsaved_question(int index) {
    if (m_state.popup_flags & host::popup_bit::kAnyConfirmation) return false;
    // The index counts from 0 and the popup gets the profile's number from 1: index 2 is passed as
    // 3.
    auto* popup =
        new host::CPopupMessageWnd(m_app, root(), host::CPopupMessageWnd::kUnsaved, index + 1);
    // No click position comes with this question, so it opens at the middle of the window.
    if (!popup->show_at(toScreen(rect().center()))) {
        popup->deleteLater();
        return false;
    }
    m_state.popup_flags |= host::popup_bit::kUnsaved;
    emit unsavedQuestionShown(index);
    return true;
}

bool CPelkaMainWnd::on_unsaved_answer(const QString& type) {
    using Answer = UnsavedQuestion::Answer;
    const struct {
        const char* type;
        Answer answer;
    } answers[] = {{"unsaved_save", Answer::save},
                   {"unsaved_discard", Answer::discard},
                   {"unsaved_cancel", Answer::cancel}};
    for (const auto& a : answers) {
        if (!is(type, a.type)) continue;
        // Cleared before answer(), which may go on to open the question for the next profile. That
        // sets the bit again, and clearing it afterwards would lose the mark of the new popup.
        m_state.popup_flags &= ~host::popup_bit::kUnsaved;
        m_unsaved_question->answer(a.answer);
        return true;
    }
    return false;
}

void CPelkaMainWnd::message_box(MessageBox kind, ui::Control* owner) {
    auto* box = new host::CMessageBoxWnd(m_app, owner, int(kind));
    if (!box->show_at({})) {
        box->deleteLater();
        return;
    }
    // Of the message boxes only this one has a guard bit; the others leave the flags alone.
    if (kind == MessageBox::macro_limit) m_state.popup_flags |= host::popup_bit::kMacroLimit;
}

// Each confirmation and each message box over the main control page, taken down by its cancel
// answer (the main window's guard bits stay as they were: the popups are opened directly).
void CPelkaMainWnd::add_popup_screenshots() {
    m_screenshots.add("confirmations", [](host::ShotRun& run) {
        run.show_tab("maincontrolbtn");
        const struct {
            int kind;
            const char* file;
        } confirmations[] = {{host::CPopupMessageWnd::kExit, "confirm_exit"},
                             {host::CPopupMessageWnd::kNotDetected, "confirm_not_detected"},
                             {host::CPopupMessageWnd::kSave, "confirm_save"},
                             {host::CPopupMessageWnd::kReset, "confirm_reset"},
                             {host::CPopupMessageWnd::kUnsaved, "confirm_unsaved"}};
        ui::Control* owner = run.host.controls().find("quitbtn");
        for (const auto& c : confirmations) {
            auto* popup = new host::CPopupMessageWnd(run.host.app(), owner, c.kind);
            if (popup->show_at({})) {
                run.settle();
                run.save(*popup, c.file);
            }
            popup->hide();  // no answer reaches the main window
            popup->deleteLater();
        }
        for (int kind : {0, 1}) {
            auto* box = new host::CMessageBoxWnd(run.host.app(), owner, kind);
            if (box->show_at({})) {
                run.settle();
                run.save(*box, QString("message_box_%1").arg(kind));
            }
            box->hide();
            box->deleteLater();
        }
        // The popups were hidden without an answer, so the count is put back by hand. Left above
        // zero, it would make input_filter go on swallowing mouse input.
        run.host.app().popup_open = 0;
    });
    // Both pages with the panels of the other sensor type, as owners of the other mouse see them.
    m_screenshots.add("other_sensor", [this](host::ShotRun& run) {
        // A sensor type that is neither constant counts as type 1, so "other" is always the
        // opposite of "shown", and the last step has a definite type to put back.
        const int shown = m_state.sensor_type == profiles::kSensorType2 ? profiles::kSensorType2
                                                                        : profiles::kSensorType1;
        const int other =
            shown == profiles::kSensorType1 ? profiles::kSensorType2 : profiles::kSensorType1;
        m_profiles->select_sensor_panels(other);
        run.show_tab("maincontrolbtn");
        run.save(run.host.window(), "main_control_other_sensor");
        run.show_tab("performancebtn");
        run.save(run.host.window(), "performance_other_sensor");
        m_profiles->select_sensor_panels(shown);
    });
}

// ---- input -------------------------------------------------------------------------------------

bool CPelkaMainWnd::inside(const QString& control_name, const QPoint& p,
                           const QRect& fallback) const {
    ui::Control* c = const_cast<CPelkaMainWnd*>(this)->manager().find(control_name);
    // The fallback counts only when the control does not exist; one that exists but is hidden is
    // never hit. An empty QRect contains no point, so with it a missing control is not hit either.
    if (!c) return fallback.contains(p);
    // A control's own position is relative to its parent, while the point belongs to the window,
    // so the corner is mapped to window coordinates first.
    const QRect r(c->mapTo(const_cast<CPelkaMainWnd*>(this), QPoint(0, 0)), c->size());
    return c->isVisible() && r.contains(p);
}

bool CPelkaMainWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    // Whatever the input changed, a page's own handlers included, shows on the profile options.
    if (m.type != T::MouseMove) update_unsaved_marks();
    // Comes before input_filter, so it also works while the device is busy. With a popup open or
    // no mouse detected, the double click goes on to the filter like other input.
    if (m.type == T::LeftDoubleClick && isCaptionPoint(m.point) && !m_app.popup_open &&
        !m_state.not_detected) {
        toggle_maximised();
        return true;
    }
    return input_filter(m);
}

// While the mouse works for the user, the pages hear nothing; the window can still be moved,
// minimised and closed.
bool CPelkaMainWnd::held_while_busy(const ui::Message& m) const {
    using T = ui::Message::Type;
    switch (m.type) {
        case T::MouseMove:
        case T::LeftDown:
        case T::LeftDoubleClick:
            // False means "not held": the message goes on through the rest of input_filter.
            if (isCaptionPoint(m.point)) return false;
            for (const QString& name : kUsableWhileBusy)
                if (inside(name, m.point, QRect())) return false;
            return true;
        case T::RightDown:
        case T::MiddleDown:
        case T::XDown:
        case T::Wheel:
        case T::KeyDown:
            return true;
        default:
            return false;
    }
}

// True swallows the message.
bool CPelkaMainWnd::input_filter(const ui::Message& m) {
    using T = ui::Message::Type;
    // Comes first, so the pages' own filters do not see a message that is held back.
    if (m_app.device_access.busy() && held_while_busy(m)) return true;
    // The first page that returns true swallows the message, and the pages after it are not asked.
    for (const auto& page : m_pages)
        if (page->filter_input(m)) return true;
    if (!m_app.popup_open && !m_state.not_detected) return false;
    // Behind a popup only mouse moves, left presses and left double clicks are held back; the
    // other types, keys and the wheel among them, pass.
    if (m.type != T::MouseMove && m.type != T::LeftDown && m.type != T::LeftDoubleClick)
        return false;
    // The next mouse message opens the question again when it is not up. Its bit keeps the stream
    // of moves from opening one popup after another.
    if (m_state.not_detected && !(m_state.popup_flags & host::popup_bit::kNotDetected) &&
        !m.entering)
        confirm(Confirmation::not_detected, manager().find("masterresetbtn"), m.point);
    // With no mouse detected the quit button still gets its input. When only a popup is open, this
    // is false and the message is swallowed wherever it falls.
    const bool over_quit = m_state.not_detected && inside("quitbtn", m.point, kQuitFallback);
    return !over_quit;
}

// ---- notifications -------------------------------------------------------------------------

void CPelkaMainWnd::onNotify(const ui::Notification& n) {
    // While a macro is being recorded, only the stop button is heard; notifications without a
    // sender are dropped too.
    if (m_app.recording && name_of(n) != QLatin1String("macro_record_stop_btn")) return;
    update_unsaved_marks();  // once this notification has been handled
    const QString& type = n.type;
    if (type == QLatin1String("windowinit")) {
        on_window_init();
    } else if (type == QLatin1String("click")) {
        on_click_notification(n);
    } else if (type == QLatin1String("itemclick") || type == QLatin1String("edit_return")) {
        route_to_page(n);
    } else if (is(type, "itemselect")) {
        if (name_of(n) == QLatin1String("selectlanguagecmb")) {
            // The lambda runs inside switch_language, after the index and the pictures have
            // changed and before the layout is placed. The profile is shown first, then the pages
            // learn of the new language.
            switch_language(manager(), m_app, [this] {
                m_profiles->show_profile(m_state.shown_profile);
                for (const auto& page : m_pages) page->language_switched();
            });
        }
    } else if (is(type, "selectchanged")) {
        on_select_changed(n);
    } else if (is(type, "valuechanged")) {
        route_to_page(n);
    } else {
        // A type not matched above is taken for a popup's answer, where the type itself says what
        // was chosen.
        on_popup_answer(n);
    }
}

bool CPelkaMainWnd::route_to_page(const ui::Notification& n) {
    // A name that no page registered gives null, and the notification is dropped.
    host::Page* page = m_control_routes.value(name_of(n));
    if (!page) return false;
    page->notify(n);
    return true;
}

void CPelkaMainWnd::on_window_init() {
    if (auto* first_tab = manager().find<ui::Option>(tab_pages().front().tab_button)) {
        // Set here because select_page returns early when the tab is already the current one, and
        // would then leave current_page as it was.
        m_state.current_page = 0;
        first_tab->activate();
    }
    m_profiles->open_and_read_all();
}

void CPelkaMainWnd::on_click_notification(const ui::Notification& n) {
    const QString name = name_of(n);
    if (name.isEmpty()) return;
    if (name == QLatin1String("closebtn") || name == QLatin1String("quitbtn")) {
        exit_clicked(n.sender, n.point);
        return;
    }
    if (name == QLatin1String("minbtn")) {
        showMinimized();
        return;
    }
    if (name == QLatin1String("rules_dialog_btn")) {
        if (m_rules_opener) m_rules_opener();
        return;
    }
    const int shown_number = m_state.shown_profile + 1;
    // Names count from 1: with shown_profile 2, "profile3savebtn" and "kprofile3savebtn" match.
    // The save button of another profile matches nothing here and falls through to the steps
    // below.
    if (profile_number(name, "savebtn") == shown_number) {
        confirm(Confirmation::save, n.sender, n.point);
        return;
    }
    if (profile_number(name, "defaultbtn") == shown_number) {
        confirm(Confirmation::reset, n.sender, n.point);
        return;
    }
    // 0 means the name is no profile option, so the test fails and the search goes on.
    if (const int number = profile_number(name, "option")) {
        switch_profile(number - 1);
        return;
    }
    if (open_support_link(name, m_app)) return;
    // The pages come last, so a click the window has handled above does not reach them.
    route_to_page(n);
}

void CPelkaMainWnd::on_select_changed(const ui::Notification& n) {
    const int page = tab_index(name_of(n));
    // A negative index means the control is not a tab button; its change belongs to a page.
    if (page >= 0) {
        select_page(page);
        return;
    }
    route_to_page(n);
}

void CPelkaMainWnd::on_popup_answer(const ui::Notification& n) {
    const QString& type = n.type;
    if (on_unsaved_answer(type)) return;
    for (const auto& row : kConfirmationAnswers) {
        if (!is(type, row.type)) continue;
        // Cleared before the action: the last branch below may open the same question again, and
        // confirm() then sets this bit anew.
        m_state.popup_flags &= ~row.bit;
        // The whole text is compared, so "save_profile_setting_cancel" does not match here. The
        // cancel answers only clear their bit.
        if (is(type, "save_profile_setting")) {
            m_profiles->save_profile(m_state.shown_profile);
        } else if (is(type, "reset_profile_default")) {
            m_profiles->reset_profile_to_default(m_state.shown_profile);
        } else if (is(type, "exit_program")) {
            quit();
        } else if (is(type, "keyboard_not_detected") && m_state.not_detected == 1) {
            // The question was answered while the mouse is still missing, so it is asked again at
            // once. Its cancel answer does not come here.
            confirm(Confirmation::not_detected, manager().find("masterresetbtn"), n.point);
        }
        return;
    }
    const auto route = m_answer_routes.constFind(type.toLower());
    if (route == m_answer_routes.constEnd()) return;
    route->page->answer(n);  // the page that opened the popup takes the answer first
    // Cleared after the page's handler, which therefore still finds its popup marked as open.
    m_state.popup_flags &= ~route->bit;
}

}  // namespace kv::app
