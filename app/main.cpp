// mouse_utility: the configuration program.
//   mouse_utility [--demo] [--screenshot DIR] [--save-profile N]
//   --demo            the virtual mouse, remembered in virtual_mouse.state in the user's files
//   --screenshot DIR  render every page and confirmation to DIR, then end
//   --save-profile N  once the profiles are read, save profile N (1-5) as its save button
//                     does (to the mouse and the profile file), then end
#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "app/application.h"

int main(int argc, char** argv) {
    // Without a display the program can still render its screenshots.
    if (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);

    const QFileInfo exe(QCoreApplication::applicationFilePath());
    kv::app::StartOptions options;
    options.program_folder = exe.absolutePath().toStdString();
    options.instance_name = exe.fileName();
    // Beside the program as built; under an installed prefix the user's files go to the XDG
    // folders.
    kv::platform::ProgramFolders folders;
    std::string error;
    if (!kv::platform::resolve_program_folders(options.program_folder, kv::device::kLibraryFileName,
                                               kv::platform::current_folder_environment(), folders,
                                               error)) {
        std::fprintf(stderr, "mouse_utility: %s\n", error.c_str());
        return 1;
    }
    options.folders = folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) {
            options.demo_state = folders.virtual_mouse_state();
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot_folder = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--save-profile") == 0 && i + 1 < argc &&
                   std::strlen(argv[i + 1]) == 1 && argv[i + 1][0] >= '1' &&
                   argv[i + 1][0] <= '5') {
            options.save_profile = argv[++i][0] - '1';
        } else {
            std::fprintf(stderr,
                         "usage: mouse_utility [--demo] [--screenshot DIR] [--save-profile N]\n");
            return 2;
        }
    }

    kv::app::CPelkaMiceApp app(options);
    if (!app.start()) return 0;
    return app.exec();
}
