// mouse_utility: the configuration program.
//   mouse_utility [--demo] [--screenshot DIR [--language N|all] [--scale S]] [--save-profile N]
//   --demo            the virtual mouse, remembered in virtual_mouse.state in the user's files
//   --screenshot DIR  render every window of the program to DIR, then end
//   --language N|all  the screenshots' language, 0..4 or a code (en, zh_tw, zh_cn, de, ru);
//                     all: each language into DIR/<code>
//   --scale S         the screenshots' scale, 1 to 3 (2: twice the pixels, from the 2x art)
//   --save-profile N  once the profiles are read, save profile N (1-5) as its save button
//                     does (to the mouse and the profile file), then end
#include <QApplication>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "app/application.h"
#include "app/main_window.h"
#include "app/page_classes.h"
#include "layouts/layouts.h"
#include "platform/library_preload.h"
#include "platform/program_folders.h"
#include "platform/qt/font_warmup.h"
#include "texts/localized_text.h"
#include "ui/layout_read_ahead.h"

namespace {

constexpr const char* kUsage =
    "usage: mouse_utility [--demo] [--screenshot DIR [--language N|all] [--scale S]]\n"
    "                     [--save-profile N]\n"
    "  S: the screenshots' scale, 1 to 3\n"
    "  N: 0 English, 1 traditional Chinese, 2 simplified Chinese, 3 German, 4 Russian\n"
    "     (or en, zh_tw, zh_cn, de, ru)\n";

std::optional<uint8_t> language_of(const char* text) {
    for (size_t i = 0; i < kv::texts::kLanguageCount; ++i) {
        if (std::strlen(text) == 1 && text[0] == char('0' + i)) return uint8_t(i);
        if (kv::texts::Languages[i].code == text) return uint8_t(i);
    }
    return std::nullopt;
}

// The main window's layout and those of its pages.
QStringList main_window_layouts() {
    QStringList paths{kv::ui::LayoutBuilder::resourcePath(kv::app::CPelkaMainWnd::kLayoutId)};
    for (int id : kv::app::page_layout_ids()) paths << kv::ui::LayoutBuilder::resourcePath(id);
    return paths;
}

// The executable the system started, whatever name or link it was started by.
std::filesystem::path executable(const char* argv0) {
    std::error_code unreadable;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", unreadable);
    return unreadable ? std::filesystem::absolute(argv0) : file;
}

// What was started ahead while the toolkit connects to the display.
struct StartedAhead {
    kv::platform::FontWarmup& fonts;
    kv::platform::LibraryPreload& libraries;
};

// The program once the toolkit is up; the exit code.
int run(int argc, char** argv, const std::filesystem::path& exe,
        const kv::platform::ProgramFolders& folders, StartedAhead ahead);

// Drawn offscreen (screenshots, no display) there is no window manager: the toolkit says of
// every window that it cannot raise it, shape it or give it the keyboard. A picture needs none
// of that, and forty such lines would hide a message that matters.
QtMessageHandler g_toolkit_messages = nullptr;
void without_window_manager_notices(QtMsgType type, const QMessageLogContext& context,
                                    const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support "))) return;
    g_toolkit_messages(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
    // The toolkit takes the first thread that uses it for its main thread. The read-ahead
    // threads below use it (files, strings) before the application object exists: this thread
    // claims it first, or the application object would live on a thread the toolkit does not
    // take for the main one, and the window might never be drawn.
    QThread::currentThread();
    // Screenshots are a headless run, drawn offscreen whether or not there is a display (unless
    // a platform is asked for); without a display the program can still render them.
    bool screenshots = false;
    for (int i = 1; i < argc; ++i) screenshots |= std::strcmp(argv[i], "--screenshot") == 0;
    const bool no_display =
        !qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if ((screenshots || no_display) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Beside the program as built; under an installed prefix the user's files go to the XDG
    // folders.
    const std::filesystem::path exe = executable(argv[0]);
    kv::platform::ProgramFolders folders;
    std::string error;
    if (!kv::platform::resolve_program_folders(exe.parent_path(), kv::device::kLibraryFileName,
                                               kv::platform::current_folder_environment(), folders,
                                               error)) {
        std::fprintf(stderr, "mouse_utility: %s\n", error.c_str());
        return 1;
    }
    // All three while the toolkit connects to the display.
    kv::platform::FontWarmup fonts;
    kv::layouts::init();
    kv::ui::LayoutReadAhead layouts(main_window_layouts(),
                                    kv::app::CPelkaMainWnd::mask_file(folders.skins));
    kv::platform::LibraryPreload libraries(
        {(folders.libraries / kv::device::kLibraryFileName).string()});
    QApplication qt(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        g_toolkit_messages = qInstallMessageHandler(without_window_manager_notices);
    // The desktop entry's name: the window's app id on Wayland, how docks and task
    // switchers find the icon and the name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KV_APP_ID));
    fonts.toolkit_ready();
    const int code = run(argc, argv, exe, folders, {fonts, libraries});
    fonts.wait();  // before the toolkit goes
    return code;
}

namespace {

int run(int argc, char** argv, const std::filesystem::path& exe,
        const kv::platform::ProgramFolders& folders, StartedAhead ahead) {
    kv::app::StartOptions options;
    options.program_folder = exe.parent_path().string();
    options.instance_name = QString::fromStdString(exe.filename().string());
    options.folders = folders;
    bool language_given = false, scale_given = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) {
            options.demo_state = folders.virtual_mouse_state();
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot_folder = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--save-profile") == 0 && i + 1 < argc &&
                   std::strlen(argv[i + 1]) == 1 && argv[i + 1][0] >= '1' &&
                   argv[i + 1][0] <= '5') {
            options.save_profile = argv[++i][0] - '1';
        } else if (std::strcmp(argv[i], "--language") == 0 && i + 1 < argc) {
            const char* value = argv[++i];
            language_given = true;
            if (std::strcmp(value, "all") == 0) {
                options.screenshot_all_languages = true;
            } else if (auto language = language_of(value)) {
                options.screenshot_language = language;
            } else {
                std::fprintf(stderr, "mouse_utility: no language %s\n%s", value, kUsage);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--scale") == 0 && i + 1 < argc) {
            bool number = false;
            const double scale = QByteArray(argv[++i]).toDouble(&number);
            if (!number || scale < 1 || scale > 3) {
                std::fprintf(stderr, "mouse_utility: no scale %s\n%s", argv[i], kUsage);
                return 2;
            }
            options.screenshot_scale = scale;
            scale_given = true;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (language_given && !options.screenshot_folder) {
        std::fprintf(stderr, "mouse_utility: --language is for --screenshot\n%s", kUsage);
        return 2;
    }
    if (scale_given && !options.screenshot_folder) {
        std::fprintf(stderr, "mouse_utility: --scale is for --screenshot\n%s", kUsage);
        return 2;
    }

    options.before_library = [ahead] { ahead.libraries.wait(); };
    // The main window's controls are built while the fonts are listed; a control that asks
    // for a font before then waits for the list inside the toolkit.
    options.before_environment_or_show = [ahead] { ahead.fonts.wait(); };
    kv::app::CPelkaMiceApp app(options);
    if (!app.start()) return app.exit_code();
    return app.exec();
}

}  // namespace
