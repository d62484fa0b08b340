#include "app/main_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "app/languages.h"
#include "app/page_classes.h"
#include "app/popup_message_wnd.h"
#include "app/texts/localized_text.h"
#include "app/version_bar.h"
#include "ui/button.h"
#include "ui/container.h"

namespace kv::app {

namespace {

const QString kMaskFile = QStringLiteral("KestroVSkin/Background_mask.bmp");
// Where the quit and stop buttons are when a layout lacks them.
const QRect kQuitFallback = QRect(QPoint(801, 645), QPoint(955, 686) - QPoint(1, 1));
const QRect kNothing;  // the stop button's fallback contains no point

const QStringList kTabButtons = {"maincontrolbtn", "performancebtn", "macromanagebtn",
                                 "techsupportbtn"};
// While recording, these show no hover state.
const QStringList kMacroPageButtons = {
    "macro_new_btn",       "macro_rename_btn",       "macro_import_btn",
    "macro_export_btn",    "macro_delete_btn",       "insert_delay_time_btn",
    "edit_delay_time_btn", "insert_mouse_event_btn", "delete_mouse_event_btn"};
const QStringList kDelayEdits = {"default_delay_time_edit", "insert_delay_time_edit",
                                 "edit_delay_time_edit"};

// The popup answers that only clear their guard bit.
struct AnswerBit {
    const char* type;
    uint32_t bit;
};
// clang-format off
constexpr AnswerBit kAnswerBits[] = {
    {"reset_profile_default_cancel", popup_bit::kReset},
    {"save_profile_setting_cancel",  popup_bit::kSave},
    {"exit_program_cancel",          popup_bit::kExit},
    {"keyboard_not_detected_cancel", popup_bit::kNotDetected},
    {"msgbox_ok_btn",                popup_bit::kMacroLimit},
    {"colorwnd_ok_btn",              popup_bit::kColour},
    {"colorwnd_cancel_btn",          popup_bit::kColour},
    {"colorwnd_close_btn",           popup_bit::kColour},
    {"pad_select_ok_btn",            popup_bit::kPad},
    {"pad_select_exit_btn",          popup_bit::kPad},
    {"pad_select_cancel_btn",        popup_bit::kPad},
    {"pad_select_close_btn",         popup_bit::kPad},
};
// clang-format on

// "profile3savebtn" or "kprofile3savebtn" with suffix "savebtn" gives 3; anything else 0.
int profile_number(const QString& name, const QString& suffix) {
    QStringView rest(name);
    if (rest.startsWith(u'k')) rest = rest.mid(1);
    if (!rest.startsWith(u"profile") || rest.size() != 8 + suffix.size()) return 0;
    const QChar digit = rest[7];
    if (digit < u'1' || digit > u'5' || rest.mid(8) != suffix) return 0;
    return digit.digitValue();
}

QString name_of(const ui::Notification& n) {
    return n.sender ? n.sender->name() : QString();
}

}  // namespace

CPelkaMainWnd::CPelkaMainWnd(AppContext& app) : ui::Window(nullptr), m_app(app) {
    setObjectName(QStringLiteral("MSUIMainFrame"));  // the main window's class name
    setWindowTitle(QStringLiteral(" Quorvane Kestro V Mouse Utility "));
    m_profiles = std::make_unique<ProfileOperations>(m_app, m_state, manager());
}

CPelkaMainWnd::~CPelkaMainWnd() = default;

void CPelkaMainWnd::create() {
    // The outline always comes from the English skin, whatever the language.
    setMaskBitmap(
        QString::fromStdString((m_app.program_folder / kMaskFile.toStdString()).string()));
    loadLayout(kLayoutId, CDialogBuilderCallbackEx{});
    set_up_controls();
}

void CPelkaMainWnd::set_up_controls() {
    ui::PaintManager& pm = manager();
    apply_language_font(pm);
    fill_language_combo(pm);
    for (int b = 1; b <= 7; ++b) {
        if (ui::Control* c = pm.find(QString("button_%1_btn").arg(b))) {
            c->setAttribute("align", "left");
            c->setAttribute("textpadding", "8,0,0,0");
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
        }
    }
    for (const QString& name : kDelayEdits) {
        if (ui::Control* c = pm.find(name)) {
            c->setBkColor(0xFF000000);
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
            c->setText("50");
        }
    }
    set_up_version_bar(pm, m_app);
    if (ui::Control* support = pm.find("techsupportbtn")) support->setEnabled(false);
    store_language(m_app, texts::language_index);
}

void CPelkaMainWnd::on_click(const QString& control_name, Handler handler) {
    m_click_handlers.insert(control_name, std::move(handler));
}

void CPelkaMainWnd::on_answer(const QString& type, Handler handler) {
    m_answer_handlers.insert(type, std::move(handler));
}

void CPelkaMainWnd::on_language_switched(std::function<void()> refresh) {
    m_language_refreshes.push_back(std::move(refresh));
}

void CPelkaMainWnd::quit() {
    if (m_quitting) return;
    m_quitting = true;
    // Posted, like the quit message: the current handler finishes first.
    QTimer::singleShot(0, this, [this] { emit quitRequested(); });
}

void CPelkaMainWnd::closeEvent(QCloseEvent* event) {
    // The system's close (Alt+F4, a close from outside) ends the program without asking.
    quit();
    event->accept();
}

// ---- pages -------------------------------------------------------------------------------

void CPelkaMainWnd::select_page(int index) {
    auto* tabs = manager().find<ui::TabLayout>("Tabs");
    if (!tabs || tabs->currentIndex() == index) return;
    m_state.current_page = static_cast<uint8_t>(index);
    tabs->selectItem(index);
    if (index <= 1) m_profiles->show_profile(m_state.shown_profile);
}

void CPelkaMainWnd::toggle_maximised() {
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    if (geometry() == work && m_normal_geometry.isValid()) {
        setGeometry(m_normal_geometry);
    } else {
        m_normal_geometry = geometry();
        setGeometry(work);
    }
}

void CPelkaMainWnd::set_led(bool lit) {
    m_app.store->led_on = lit ? 1 : 0;
    if (m_app.device.open()) {
        lit ? m_app.device.set_led_black_out_off() : m_app.device.set_led_black_out();
        m_app.device.close();
    }
}

// ---- popups --------------------------------------------------------------------------------

bool CPelkaMainWnd::open_confirmation(int kind, ui::Control* owner, const QPoint& point) {
    static const QHash<int, uint32_t> bits = {
        {CPopupMessageWnd::kExit, popup_bit::kExit},
        {CPopupMessageWnd::kNotDetected, popup_bit::kNotDetected},
        {CPopupMessageWnd::kSave, popup_bit::kSave},
        {CPopupMessageWnd::kReset, popup_bit::kReset}};
    const uint32_t bit = bits.value(kind);
    // A confirmation opened from a click waits until no other confirmation is open.
    if (kind != CPopupMessageWnd::kNotDetected &&
        (m_state.popup_flags & popup_bit::kAnyConfirmation))
        return false;
    auto* popup = new CPopupMessageWnd(m_app, owner, kind);
    if (!popup->show_at(mapToGlobal(point))) {
        popup->deleteLater();
    }
    m_state.popup_flags |= bit;
    return true;
}

// ---- input -------------------------------------------------------------------------------------

bool CPelkaMainWnd::inside(const QString& control_name, const QPoint& p,
                           const QRect& fallback) const {
    ui::Control* c = const_cast<CPelkaMainWnd*>(this)->manager().find(control_name);
    if (!c) return fallback.contains(p);
    const QRect r(c->mapTo(const_cast<CPelkaMainWnd*>(this), QPoint(0, 0)), c->size());
    return c->isVisible() && r.contains(p);
}

bool CPelkaMainWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    if (m.type == T::LeftDoubleClick && isCaptionPoint(m.point) && !m_app.popup_open &&
        !m_state.not_detected) {
        toggle_maximised();
        return true;
    }
    return input_filter(m);
}

// True swallows the message.
bool CPelkaMainWnd::input_filter(const ui::Message& m) {
    using T = ui::Message::Type;
    if (m_app.recording) {
        if (m.type == T::LeftDown && !inside("macro_record_stop_btn", m.point, kNothing))
            return true;
        if (m.type == T::MouseMove) {
            for (const QString& name : kMacroPageButtons)
                if (inside(name, m.point, kNothing)) return true;
        }
    }
    if (!m_app.popup_open && !m_state.not_detected) return false;
    if (m.type != T::MouseMove && m.type != T::LeftDown && m.type != T::LeftDoubleClick)
        return false;
    if (m_state.not_detected && !(m_state.popup_flags & popup_bit::kNotDetected)) {
        open_confirmation(CPopupMessageWnd::kNotDetected, manager().find("masterresetbtn"),
                          m.point);
    }
    const bool over_quit = m_state.not_detected && inside("quitbtn", m.point, kQuitFallback);
    return !over_quit;
}

// ---- notifications
// ----------------------------------------------------------------------------------

void CPelkaMainWnd::onNotify(const ui::Notification& n) {
    if (m_app.recording && name_of(n) != QLatin1String("macro_record_stop_btn")) return;
    const QString& type = n.type;
    if (type == QLatin1String("windowinit")) {
        on_window_init();
    } else if (type == QLatin1String("click")) {
        on_click_notification(n);
    } else if (type == QLatin1String("itemclick") || type == QLatin1String("edit_return")) {
        if (auto handler = m_click_handlers.value(name_of(n))) handler(n);
    } else if (type.compare(QLatin1String("itemselect"), Qt::CaseInsensitive) == 0) {
        if (name_of(n) == QLatin1String("selectlanguagecmb")) {
            switch_language(manager(), m_app, [this] {
                m_profiles->show_profile(m_state.shown_profile);
                for (const auto& refresh : m_language_refreshes) refresh();
            });
        }
    } else if (type.compare(QLatin1String("selectchanged"), Qt::CaseInsensitive) == 0) {
        on_select_changed(n);
    } else {
        on_popup_answer(n);
    }
}

void CPelkaMainWnd::on_window_init() {
    if (auto* main_tab = manager().find<ui::Option>("maincontrolbtn")) {
        m_state.current_page = 0;
        main_tab->activate();
    }
    m_app.device.close();
    if (!m_app.device.open()) m_state.not_detected = 1;
    if (!m_state.not_detected) m_profiles->read_all_profiles();
}

void CPelkaMainWnd::on_click_notification(const ui::Notification& n) {
    const QString name = name_of(n);
    if (name.isEmpty()) return;
    if (name == QLatin1String("closebtn") || name == QLatin1String("quitbtn")) {
        open_confirmation(CPopupMessageWnd::kExit, n.sender, n.point);
        return;
    }
    if (name == QLatin1String("minbtn")) {
        showMinimized();
        return;
    }
    const int shown_number = m_state.shown_profile + 1;
    if (profile_number(name, "savebtn") == shown_number) {
        open_confirmation(CPopupMessageWnd::kSave, n.sender, n.point);
        return;
    }
    if (profile_number(name, "defaultbtn") == shown_number) {
        open_confirmation(CPopupMessageWnd::kReset, n.sender, n.point);
        return;
    }
    if (const int number = profile_number(name, "option")) {
        m_profiles->click_profile_option(number - 1);
        return;
    }
    if (open_support_link(name, m_app)) return;
    if (auto handler = m_click_handlers.value(name)) handler(n);
}

void CPelkaMainWnd::on_select_changed(const ui::Notification& n) {
    const QString name = name_of(n);
    const int page = kTabButtons.indexOf(name);
    if (page >= 0) {
        select_page(page);
    } else if (name == QLatin1String("ledlightonoffoption")) {
        if (auto* led = qobject_cast<ui::Option*>(n.sender.data())) set_led(led->isSelected());
    } else if (auto handler = m_click_handlers.value(name)) {
        handler(n);
    }
}

bool CPelkaMainWnd::on_popup_answer(const ui::Notification& n) {
    const QString& type = n.type;
    auto run_hook = [&] {
        if (auto handler = m_answer_handlers.value(type)) handler(n);
    };
    if (type == QLatin1String("save_profile_setting")) {
        m_profiles->save_profile(m_state.shown_profile);
        m_state.popup_flags &= ~popup_bit::kSave;
    } else if (type == QLatin1String("reset_profile_default")) {
        m_profiles->reset_profile_to_default(m_state.shown_profile);
        m_state.popup_flags &= ~popup_bit::kReset;
    } else if (type == QLatin1String("exit_program")) {
        m_state.popup_flags &= ~popup_bit::kExit;
        quit();
    } else if (type == QLatin1String("keyboard_not_detected")) {
        m_state.popup_flags &= ~popup_bit::kNotDetected;
        if (m_state.not_detected == 1)
            open_confirmation(CPopupMessageWnd::kNotDetected, manager().find("masterresetbtn"),
                              n.point);
    } else {
        for (const auto& row : kAnswerBits) {
            if (type == QLatin1String(row.type)) {
                run_hook();  // the page that opened the popup takes the answer first
                m_state.popup_flags &= ~row.bit;
                return true;
            }
        }
        if (!m_answer_handlers.contains(type)) return false;
    }
    run_hook();
    return true;
}

}  // namespace kv::app
