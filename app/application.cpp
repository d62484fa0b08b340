#include "app/application.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "app/accessible_names.h"
#include "app/device_lifecycle.h"
#include "app/languages.h"
#include "app/main_window.h"
#include "app/page_classes.h"
#include "app/program_tray.h"
#include "app/rules_dialog.h"
#include "app/virtual_mouse_monitor.h"
#include "emulator/virtual_mouse_commands.h"
#include "host/popup_message_wnd.h"
#include "layouts/layouts.h"
#include "platform/file_image.h"
#include "platform/linux/process_scan.h"
#include "platform/linux/udev_device_monitor.h"
#include "platform/mouse_hold.h"
#include "platform/qt/single_instance.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/paint_manager.h"
#include "ui/picture_log.h"

namespace kv::app {

bool bind_device_library(host::AppContext& app, const char* library_file,
                         const std::function<void()>& before_notice) {
    const bool bound = app.device.bind(app.folders.libraries, library_file);
    if (before_notice && (!bound || !app.device.missing_messages().empty())) before_notice();
    if (!bound) {
        std::fprintf(stderr, "mouse_utility: %s\n", app.device.load_failure().c_str());
        app.notices->inform(QString::fromLatin1(device::kLoadFailedText));
        return false;
    }
    for (const auto& message : app.device.missing_messages())
        app.notices->inform(QString::fromStdString(message));
    return true;
}

void add_pages(CPelkaMainWnd& window) {
    for (const host::PageFolder& folder : page_folders())
        for (auto& page : folder.make_pages(window)) window.add_page(std::move(page));
}

namespace {
const QString kStillStartingText =
    QStringLiteral("AP have been opened, please load it from the right-bottom corner ! ");
}

QString folder_failure_text(const std::string& error) {
    return QStringLiteral(
               "The folders for your settings and profile files cannot be used:\n\n%1\n"
               "Saved profiles still reach the mouse, but the settings and profile files are "
               "not kept.")
        .arg(QString::fromStdString(error));
}

CPelkaMiceApp::CPelkaMiceApp(StartOptions options) : m_options(std::move(options)) {
    layouts::init();
    m_app.folders = m_options.folders.value_or(platform::single_folder(m_options.program_folder));
    if (m_options.screenshot_folder)
        m_desktop_notices =
            std::make_unique<platform::PictureNotices>(*m_options.screenshot_folder);
    else if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        m_desktop_notices =
            std::make_unique<platform::PictureNotices>(QString());  // nobody to answer
    else
        m_desktop_notices = std::make_unique<platform::DesktopNotices>();
    m_desktop_links = std::make_unique<platform::DesktopLinkOpener>();
    m_desktop_pointer = platform::make_desktop_pointer_settings();
    m_app.notices = m_desktop_notices.get();
    m_app.links = m_desktop_links.get();
    m_app.pointer_settings = m_desktop_pointer.get();
}

CPelkaMiceApp::~CPelkaMiceApp() {
    // The device work ends first (a running job is waited for, the rest dropped), then the
    // window; the mouse is closed when the library was bound.
    m_app.device_access.stop();
    m_tray.reset();
    m_lifecycle.reset();
    m_window.reset();
    if (m_app.device.loaded()) m_app.device.close();
}

void CPelkaMiceApp::set_device_monitor(std::unique_ptr<platform::DeviceMonitor> monitor) {
    m_monitor = std::move(monitor);
}

// False when the program must end: another one runs. A lock that cannot be used at all is
// said as it is, and the program runs on unguarded.
bool CPelkaMiceApp::check_single_instance() {
    m_instance = std::make_unique<platform::SingleInstance>(m_options.instance_name,
                                                            m_options.instance_folder);
    switch (m_instance->start()) {
        case platform::SingleInstance::Start::First:
            return true;
        case platform::SingleInstance::Start::AlreadyShown:
            return false;
        case platform::SingleInstance::Start::StillStarting:
            m_app.notices->inform(kStillStartingText);
            return false;
        case platform::SingleInstance::Start::Unchecked:
            std::fprintf(stderr, "mouse_utility: %s\n", qPrintable(m_instance->error()));
            m_app.notices->warn(m_instance->error());
            return true;
    }
    return true;
}

void CPelkaMiceApp::wait_before_environment_or_show() {
    if (auto hook = std::exchange(m_options.before_environment_or_show, nullptr)) hook();
}

bool CPelkaMiceApp::start() {
    // A screenshot run is headless and writes no settings: a running program does not stop it.
    if (!m_options.screenshot_folder && !check_single_instance()) return false;

    // The folders come first, so they exist even when the library is missing; files saved
    // beside the program before it moved to the user's folders come along.
    std::string folder_error;
    platform::prepare_user_folders(m_app.folders, folder_error);
    if (!folder_error.empty()) qWarning().noquote() << folder_error.c_str();
    // Headless runs (screenshots, a scripted save) have standard error only; a user is told in
    // the window, below.
    if (!m_options.screenshot_folder && !m_options.save_profile)
        m_folder_error = std::move(folder_error);
    // What a save killed half-way left behind; the one instance running saves nothing yet.
    if (!m_options.screenshot_folder) {
        for (const std::filesystem::path& folder :
             {m_app.folders.config, m_app.folders.data, m_app.folders.data / "profile",
              m_app.folders.data / "macro_files"})
            platform::remove_stale_temporaries(folder);
    }

    m_kept_language = stored_language(m_app);
    texts::language_index = m_options.screenshot_all_languages
                                ? 0
                                : m_options.screenshot_language.value_or(m_kept_language);
    use_skin_folder(m_app, texts::language_index);
    ui::PaintManager::setFallbackSkinFolder(
        QString::fromStdString(skin_folder(m_app, 0).string()));  // English

    if (m_options.before_library) m_options.before_library();
    // The demo's virtual mouse answers inside the program; one named outside is the library's.
    const std::optional<std::filesystem::path> virtual_mouse =
        m_options.demo_state ? m_options.demo_state : emu::virtual_mouse_named_outside();
    if (m_options.demo_state) {
        m_app.device.bind(emu::virtual_mouse_commands(*m_options.demo_state));
    } else if (!bind_device_library(m_app, m_options.library_file,
                                    [this] { wait_before_environment_or_show(); })) {
        m_exit_code = kExitNoLibrary;
        return false;
    }
    // Held through the file kestro-v holds it through, for the same mouse.
    m_app.device_access.set_hold_file(platform::mouse_hold_file(m_app.folders.data, virtual_mouse));

    install_accessible_names(m_app.store.get());
    m_window = std::make_unique<CPelkaMainWnd>(m_app);
    if (m_options.pages)
        m_options.pages(*m_window);
    else
        add_pages(*m_window);
    m_window->create();
    QObject::connect(m_window.get(), &CPelkaMainWnd::quitRequested, qApp, &QCoreApplication::quit);
    wait_before_environment_or_show();
    m_window->showCentred();
    if (m_instance && !m_instance->announce_main_window())
        std::fprintf(stderr, "mouse_utility: %s\n", qPrintable(m_instance->error()));
    if (!m_folder_error.empty()) {
        // Once, over the window: the mouse still takes what is saved, the files do not.
        QTimer::singleShot(0, m_window.get(),
                           [this] { m_app.notices->warn(folder_failure_text(m_folder_error)); });
    }

    if (!m_monitor) {
        if (virtual_mouse)
            m_monitor = std::make_unique<VirtualMouseMonitor>(*virtual_mouse);
        else
            m_monitor = std::make_unique<platform::UdevDeviceMonitor>();
    }
    m_lifecycle = std::make_unique<DeviceLifecycle>(m_app, *m_window);
    m_lifecycle->start(std::move(m_monitor));
    // The rules and names are the user's, beside kestro-v's; headless runs show no icon.
    std::filesystem::path config = platform::user_config_folder(platform::current_folder_environment());
    if (config.empty()) config = m_app.folders.config;
    const bool headless = m_options.screenshot_folder || m_options.save_profile ||
                          QGuiApplication::platformName() == QLatin1String("offscreen");
    m_tray = std::make_unique<ProgramTray>(m_app, *m_window, config, !headless);
    m_window->set_close_hides([this] { return m_tray->icon_shown(); });
    m_tray->set_rules_opener([this] { open_rules_dialog(); });
    m_window->set_rules_opener([this] { open_rules_dialog(); });
    m_window->add_screenshot("rules_dialog", [this](host::ShotRun& run) {
        run.show_tab("maincontrolbtn");
        CRulesDialogWnd* dialog = make_rules_dialog();
        if (!dialog) return;
        dialog->open_on({{{"xeyes", 2}, {"/opt/game/bin/game", 3}}, 1},
                        {"Work", "Aim", "", "", ""});
        if (dialog->show_at({})) {
            run.settle();
            run.save(*dialog, "rules_dialog");
        }
        // Taken down without a close, which would answer the opener.
        dialog->hide();
        dialog->deleteLater();
        m_app.popup_open = 0;
    });
    return true;
}

CRulesDialogWnd* CPelkaMiceApp::make_rules_dialog() {
    ui::Control* owner = m_window->manager().find("rules_dialog_btn");
    if (!owner || !m_tray) return nullptr;
    CRulesDialogWnd::Files files{m_tray->rules_file(), m_tray->names_file(),
                                 agent::mouse_key_for_sensor(m_window->state().sensor_type)};
    auto running = [] {
        platform::ProcessScan scan;
        return running_program_names(scan.running());
    };
    auto saved = [this] {
        m_tray->refresh_names();
        m_tray->agent().reload_rules();
    };
    return new CRulesDialogWnd(m_app, owner, std::move(files), running, saved);
}

void CPelkaMiceApp::open_rules_dialog() {
    if (m_rules_dialog) {
        m_rules_dialog->takeKeyboard();
        return;
    }
    if (m_app.popup_open) return;
    CRulesDialogWnd* dialog = make_rules_dialog();
    if (!dialog) return;
    if (!dialog->show_at({})) {
        dialog->deleteLater();
        return;
    }
    m_rules_dialog = dialog;
}

int CPelkaMiceApp::exec() {
    if (m_options.screenshot_folder) {
        QTimer::singleShot(0, m_window.get(), [this] { take_screenshots(); });
    }
    if (m_options.save_profile) save_profile_then_quit(*m_options.save_profile);
    return QCoreApplication::exec();
}

void CPelkaMiceApp::save_profile_then_quit(int index) {
    // Without a mouse the profiles are never read: give up after a while.
    constexpr int kWaitForMouseMs = 60'000;
    QTimer::singleShot(kWaitForMouseMs, qApp, [] {
        qWarning("No mouse answered: nothing was saved");
        QCoreApplication::exit(1);
    });
    // Once: the profiles are read again whenever the mouse comes back.
    m_window->profiles().set_after_read_all([this, index, saving = false]() mutable {
        if (saving) return;
        saving = true;
        m_window->profiles().save_profile(
            index, [](bool saved) { QCoreApplication::exit(saved ? 0 : 1); });
    });
    // The first paint starts the reading, also where nothing is ever shown.
    QTimer::singleShot(0, m_window.get(), [this] { m_window->grab(); });
}

// Every window the main window and its pages have added, in one language or in each. The
// language the user chose is stored again afterwards.
void CPelkaMiceApp::take_screenshots() {
    const QString folder = *m_options.screenshot_folder;
    if (m_options.screenshot_all_languages) {
        for (uint8_t language = 0; language < texts::kLanguageCount; ++language) {
            if (auto* combo = m_window->manager().find<ui::Combo>("selectlanguagecmb"))
                combo->selectItem(language);  // as a user switches
            const std::string_view code = texts::Languages[language].code;
            take_screenshots_in(
                QDir(folder).filePath(QString::fromLatin1(code.data(), qsizetype(code.size()))));
        }
    } else {
        take_screenshots_in(folder);
    }
    store_language(m_app, m_kept_language);  // after the switches' own writes
    m_app.popup_open = 0;
    m_window->quit();
}

void CPelkaMiceApp::take_screenshots_in(const QString& folder) {
    QDir().mkpath(folder);
    // Beside the pictures: the layouts each one shows.
    const QString listing = QDir(folder).filePath(QStringLiteral("layouts.txt"));
    QFile::remove(listing);
    ui::set_picture_log(listing);
    // A moment for queued work, then whatever the mouse is still doing for the window.
    host::ShotRun run{*m_window, folder,
                      [this] {
                          QEventLoop loop;
                          QTimer::singleShot(50, &loop, &QEventLoop::quit);
                          loop.exec();
                          QDeadlineTimer limit(60'000);
                          while (!m_app.device_access.idle() && !limit.hasExpired())
                              QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                      },
                      m_options.screenshot_scale};
    run.settle();  // the first paint reads the profiles
    for (const host::Screenshots::Shot& shot : m_window->screenshots().all()) {
        shot.take(run);
        run.settle();
    }
    run.show_tab("maincontrolbtn");
    ui::set_picture_log({});
}

}  // namespace kv::app
