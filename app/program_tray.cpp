/*
 * Keeps a tray icon and its menu in step with the profile the mouse is on. The active profile
 * becomes known in three ways: the agent reports a switch, a background read asks the mouse, or
 * the user picks an entry in the menu. Each ends in set_active, which redraws the labels and the
 * icon. Switches by the agent or the menu also move the window through follow_in_window; the
 * background read does not. Names are read from their file by refresh_names, which puts them on
 * the window's tiles as well as in the menu.
 */
#include "app/program_tray.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <cstdio>

#include "agent/rules_file.h"
#include "agent/user_text_file.h"
#include "app/main_window.h"
#include "texts/text_tables.h"
#include "ui/control.h"
#include "ui/paint_manager.h"
#include "ui/utf8_text.h"

namespace kv::app {

namespace {

// Looked up in the current language at each call, so text already set on an action stays in the
// old language until update_labels runs again.
QString text(size_t row) {
    const std::string_view t = texts::localized(texts::kProfileSwitchingTexts[row]);
    return ui::from_utf8(t);
}

// "Profile 2" or "Profile 2: Aim".
QString profile_label(int index, const std::string& name) {
    QString label = text(texts::switching::kProfileN).arg(index + 1);
    if (!name.empty()) label += QStringLiteral(": ") + QString::fromStdString(name);
    return label;
}

// The tray's picture: the active profile's number on the mouse's dark face.
QIcon profile_icon(int index) {
    QPixmap picture(32, 32);
    // A new pixmap has undefined contents; without this the corners outside the rounded face could
    // show anything.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1B, 0x1E, 0x23));
    painter.setPen(QPen(QColor(0xE6, 0x3C, 0x3C), 2));
    // The pen is 2 wide and centred on the edge, so the outline covers 1 to 31 and is not cut off
    // by the 32 pixel picture.
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.setPen(QColor(0xE6, 0xE6, 0xE6));
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter,
                     index >= 0 ? QString::number(index + 1) : QStringLiteral("-"));
    return QIcon(picture);
}

// Both pages carry the five profile tiles.
constexpr std::array<const char*, 2> kTilePrefixes = {"profile", "kprofile"};

}  // namespace

// m_agent is built from m_config and not from the parameter, which has been moved from by then.
// This needs m_config to stay declared before m_agent in the class.
ProgramTray::ProgramTray(host::AppContext& app, CPelkaMainWnd& window,
                         std::filesystem::path config_folder, bool show_icon)
    : m_app(app),
      m_window(window),
      m_config(std::move(config_folder)),
      m_agent(app.device_access, app.device,
              {m_config / agent::kRulesFileName, app.device_access.hold_file(),
               agent::FollowSource::automatic, 2000}) {
    // Comes before all else here: update_labels and restore_automatic use the menu's actions
    // without testing them for null.
    build_menu();
    // The agent counts profiles from 1, the tray from 0: a switch to number 3 makes index 2
    // active.
    connect(&m_agent, &agent::ProgramAgent::switched, this, [this](int number) {
        set_active(number - 1);
        follow_in_window(number - 1);
    });
    // The names are looked up by the sensor type in the window's state, so they are read again
    // whenever the window has shown a profile.
    connect(&m_window, &CPelkaMainWnd::profileShown, this, [this] {
        refresh_names();
        read_active();
    });
    if (show_icon && QSystemTrayIcon::isSystemTrayAvailable()) {
        m_icon = std::make_unique<QSystemTrayIcon>(profile_icon(m_active));
        m_icon->setContextMenu(&m_menu);
        connect(m_icon.get(), &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    if (reason == QSystemTrayIcon::Trigger) open_window();
                });
        m_icon->show();
        // A hidden window is no reason to end: Exit ends the program.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Without a tray (many desktops have none) the program is as it always was: closing the
    // window ends it. Nothing to say about that in normal use.
    refresh_names();
    // Comes last because ticking the entry starts the agent at once, and the connection to its
    // switched signal must exist by then.
    restore_automatic();
}

// Members are destroyed in reverse order of declaration, so the menu, its actions and the icon go
// before m_agent. Stopping it here happens while everything its signal handler uses still exists.
ProgramTray::~ProgramTray() {
    m_agent.stop();
}

std::filesystem::path ProgramTray::names_file() const {
    return m_config / agent::kNamesFileName;
}

std::filesystem::path ProgramTray::rules_file() const {
    return m_config / agent::kRulesFileName;
}

std::filesystem::path ProgramTray::automatic_file() const {
    return m_config / kAutomaticFileName;
}

// Automatic switching is the user's choice until they change it: kept beside the rules.
void ProgramTray::remember_automatic(bool on) {
    if (m_restoring) return;
    std::string error;
    // A failed write only costs the memory of the choice: the switching itself still follows the
    // tick for this run.
    if (!agent::write_user_text_file(automatic_file(), on ? "on\n" : "off\n", error))
        std::fprintf(stderr, "mouse_utility: automatic switching not kept: %s\n", error.c_str());
}

void ProgramTray::restore_automatic() {
    const agent::UserTextRead read = agent::read_user_text_file(automatic_file(), 64, "setting");
    // Without a readable setting the entry stays unticked, as build_menu made it.
    if (!read.ok || !read.text) return;
    // Without a line break find gives npos and substr takes the whole text, so "on" and "on\n"
    // both count as on.
    const std::string_view first_line =
        std::string_view(*read.text).substr(0, read.text->find('\n'));
    if (agent::trimmed(first_line) != "on") return;
    // setChecked emits toggled before it returns, so the flag needs to be up only around this one
    // call. The handler still starts the agent but skips the write.
    m_restoring = true;
    m_automatic->setChecked(true);
    m_restoring = false;
}

// The actions are made without text; update_labels at the end fills them in.
void ProgramTray::build_menu() {
    m_profile_group.setExclusive(true);
    for (int index = 0; index < 5; ++index) {
        QAction* action = m_menu.addAction(QString());
        action->setCheckable(true);
        m_profile_group.addAction(action);
        // Connected to triggered and not to toggled: update_labels moves the tick with setChecked,
        // which emits toggled only. With toggled, merely showing the active profile would send a
        // switch to the mouse.
        connect(action, &QAction::triggered, this, [this, index] { switch_to(index); });
        m_profiles[size_t(index)] = action;
    }
    m_menu.addSeparator();
    m_automatic = m_menu.addAction(QString());
    m_automatic->setCheckable(true);
    // Here toggled is wanted, so that a click and the setChecked in restore_automatic take the
    // same path.
    connect(m_automatic, &QAction::toggled, this, [this](bool on) {
        remember_automatic(on);
        if (!on) return m_agent.stop();
        std::string said;
        m_agent.start(said);
        std::fprintf(stderr, "mouse_utility: profiles %s\n", said.c_str());
    });
    m_rules = m_menu.addAction(QString());
    connect(m_rules, &QAction::triggered, this, [this] {
        open_window();
        if (m_rules_opener) m_rules_opener();
    });
    m_open = m_menu.addAction(QString());
    connect(m_open, &QAction::triggered, this, [this] { open_window(); });
    m_menu.addSeparator();
    m_exit = m_menu.addAction(QString());
    connect(m_exit, &QAction::triggered, this, [this] { exit_program(); });
    // The language may have changed since the menu was last opened.
    connect(&m_menu, &QMenu::aboutToShow, this, [this] {
        refresh_names();
        read_active();
    });
    update_labels();
}

void ProgramTray::refresh_names() {
    const std::string mouse = agent::mouse_key_for_sensor(m_window.state().sensor_type);
    const agent::NamesLoad load = agent::load_profile_names(names_file());
    // Emptied first: when the file cannot be loaded or the mouse is not known, no old name remains
    // and the labels fall back to the bare "Profile 2".
    m_names = {};
    if (load.ok && !mouse.empty())
        for (int number = 1; number <= 5; ++number)
            m_names[size_t(number - 1)] = load.names.name(mouse, number);
    for (int index = 0; index < 5; ++index) {
        const QString name = QString::fromStdString(m_names[size_t(index)]);
        for (const char* prefix : kTilePrefixes) {
            ui::Control* tile =
                m_window.manager().find(QStringLiteral("%1%2option").arg(prefix).arg(index + 1));
            if (!tile) continue;
            tile->setAttribute("text", name);
            tile->setAttribute("tooltip", name);
            tile->setAttribute("align", "center bottom");
            tile->setAttribute("textpadding", "4,0,4,1");
            tile->setAttribute("font", "6");  // small: below the colour bar
            tile->setAttribute("textcolor", "#FFE6E6E6");
        }
    }
    update_labels();
}

// Writes all labels, the tick and the icon from m_names and m_active, so it can be called after
// any change to either.
void ProgramTray::update_labels() {
    for (int index = 0; index < 5; ++index) {
        QAction* action = m_profiles[size_t(index)];
        action->setText(profile_label(index, m_names[size_t(index)]));
        action->setChecked(index == m_active);
    }
    m_automatic->setText(text(texts::switching::kAutomatic));
    m_rules->setText(text(texts::switching::kRulesEntry));
    m_open->setText(text(texts::switching::kOpenWindow));
    m_exit->setText(text(texts::switching::kExit));
    // The main page's way to the same dialog (its text is the window's, set with its language).
    if (ui::Control* button = m_window.manager().find(QStringLiteral("rules_dialog_btn")))
        button->setToolTip(text(texts::switching::kRulesEntry));
    if (m_icon) {
        m_icon->setIcon(profile_icon(m_active));
        m_icon->setToolTip(tooltip());
    }
}

QString ProgramTray::tooltip() const {
    // Before the active profile is known m_active is -1, which must not be used as an index into
    // the names.
    const QString what =
        m_active >= 0 ? profile_label(m_active, m_names[size_t(m_active)]) : QStringLiteral("-");
    return text(texts::switching::kTooltip).arg(what);
}

void ProgramTray::set_active(int index) {
    m_active = index;
    update_labels();
}

// The first lambda only talks to the mouse and hands its result to the Finish it returns; the
// tray's members change only in there. The window is not made to follow: this runs after the
// window has shown a profile, and following would take the user back from the profile they just
// opened to the active one.
void ProgramTray::read_active() {
    m_app.device_access.submit_background([this](device::DeviceLibrary& d) {
        uint8_t active = 0;
        const bool read = d.get_current_profile_id(&active);
        return host::DeviceAccess::Finish([this, read, active] {
            // A failed read or a number above 4 keeps the last known profile; the names and
            // actions have only five places.
            if (read && active < 5) set_active(active);
        });
    });
}

void ProgramTray::switch_to(int index) {
    host::DeviceAccess& access = m_app.device_access;
    access.run<bool>(
        [index, &access](device::DeviceLibrary& d) {
            // Held until the lambda returns, so it covers the whole switch call.
            const auto held = access.hold_mouse();
            return d.set_current_profile_id(uint8_t(index)) != 0;
        },
        [this, index](bool switched) {
            if (switched) {
                // Only after the mouse took the switch, so m_active never runs ahead of it.
                set_active(index);
                follow_in_window(index);
            } else {
                update_labels();  // the tick goes back to the profile the mouse has
            }
        });
}

void ProgramTray::follow_in_window(int index) {
    const int shown = m_window.state().shown_profile;
    if (index == shown || m_app.popup_open) return;
    // The edits that count are those of the profile on the screen, not of the one switched to.
    // With edits in profile 1 and a switch to 3, the window stays on 1 while the tray shows 3.
    if (m_window.profiles().unsaved().profile_has_unsaved_edits(shown)) return;
    m_window.show_profile(index);
}

void ProgramTray::open_window() {
    // Centred only when it was hidden; a window already on the screen keeps its place.
    if (!m_window.isVisible()) m_window.showCentred();
    m_window.raise();
    m_window.activateWindow();
}

void ProgramTray::exit_program() {
    // Unsaved edits are asked about first, over the window.
    if (m_window.profiles().unsaved().any()) open_window();
    // The agent's stop and the quit are in the callback, so nothing ends before
    // ask_about_unsaved_edits runs it. The explicit quit is needed because closing the last window
    // does not end the program while the icon is in use.
    const bool asked = m_window.ask_about_unsaved_edits([this] {
        m_agent.stop();
        m_window.quit();
    });
    if (!asked) open_window();
}

}  // namespace kv::app
