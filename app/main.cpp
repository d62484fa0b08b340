// mouse_utility: the configuration program. Its options are the table in command_line.cpp
// (`mouse_utility --help`).
#include <QApplication>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/application.h"
#include "app/command_line.h"
#include "app/main_window.h"
#include "app/page_classes.h"
#include "layouts/layouts.h"
#include "platform/library_preload.h"
#include "platform/program_folders.h"
#include "platform/qt/font_warmup.h"
#include "texts/localized_text.h"
#include "ui/layout_read_ahead.h"

namespace {

QStringList arguments_of(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help, version and a refusal end the program here: its exit code. None for a start.
std::optional<int> answer(const kv::app::CommandLine& line) {
    switch (line.ask) {
        case kv::app::CommandLine::Ask::Start:
            return std::nullopt;
        case kv::app::CommandLine::Ask::Help:
        case kv::app::CommandLine::Ask::Version:
            std::fputs(qPrintable(line.text), stdout);
            return 0;
        case kv::app::CommandLine::Ask::Refused:
            std::fprintf(stderr, "mouse_utility: %s\n(mouse_utility --help lists the options)\n",
                         qPrintable(line.text));
            return kv::app::kExitBadOption;
    }
    return kv::app::kExitBadOption;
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
int run(const kv::app::CommandLine& line, const std::filesystem::path& exe,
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
    // Help, version and a wrong option need no display; words that may be the toolkit's wait
    // for it to take out its own.
    kv::app::CommandLine line = kv::app::read_command_line(arguments_of(argc, argv));
    if (!line.maybe_toolkit_words) {
        if (const std::optional<int> code = answer(line)) return *code;
    }
    // Screenshots are a headless run, drawn offscreen whether or not there is a display (unless
    // a platform is asked for); without a display the program can still render them.
    const bool screenshots = line.options.screenshot_folder.has_value();
    const bool no_display =
        !qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if ((screenshots || no_display) && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Beside the program as built; under an installed prefix the user's files go to the XDG
    // folders.
    const std::filesystem::path exe = executable(argv[0]);
    kv::platform::ProgramFolders folders;
    std::string error;
    if (!kv::platform::resolve_program_folders(
            exe.parent_path(), kv::device::kLibraryFileName, kv::texts::Languages[0].skin_folder,
            kv::platform::current_folder_environment(), folders, error)) {
        std::fprintf(stderr, "mouse_utility: %s\n", error.c_str());
        return 1;
    }
    // All three while the toolkit connects to the display.
    kv::platform::FontWarmup fonts;
    kv::layouts::init();
    std::optional<kv::ui::LayoutReadAhead> layouts(
        std::in_place, main_window_layouts(), kv::app::CPelkaMainWnd::mask_file(folders.skins));
    kv::platform::LibraryPreload libraries(
        {(folders.libraries / kv::device::kLibraryFileName).string()});
    QApplication qt(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        g_toolkit_messages = qInstallMessageHandler(without_window_manager_notices);
    // The desktop entry's name: the window's app id on Wayland, how docks and task
    // switchers find the icon and the name.
    QGuiApplication::setDesktopFileName(QStringLiteral(KV_APP_ID));
    fonts.toolkit_ready();
    if (line.maybe_toolkit_words) line = kv::app::read_command_line(arguments_of(argc, argv));
    const std::optional<int> answered = answer(line);
    const int code = answered ? *answered : run(line, exe, folders, {fonts, libraries});
    // Every thread started ahead ends before the toolkit goes, a run that ends at its options
    // too: one still reading a picture or a layout then would read from a toolkit half gone.
    fonts.wait();
    layouts.reset();
    libraries.wait();
    return code;
}

namespace {

int run(const kv::app::CommandLine& line, const std::filesystem::path& exe,
        const kv::platform::ProgramFolders& folders, StartedAhead ahead) {
    kv::app::StartOptions options = line.options;
    options.program_folder = exe.parent_path().string();
    options.instance_name = QString::fromStdString(exe.filename().string());
    options.folders = folders;
    if (line.demo) options.demo_state = folders.virtual_mouse_state();

    options.before_library = [ahead] { ahead.libraries.wait(); };
    // The main window's controls are built while the fonts are listed; a control that asks
    // for a font before then waits for the list inside the toolkit.
    options.before_environment_or_show = [ahead] { ahead.fonts.wait(); };
    kv::app::CPelkaMiceApp app(options);
    if (!app.start()) return app.exit_code();
    return app.exec();
}

}  // namespace
