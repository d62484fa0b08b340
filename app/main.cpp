// mouse_utility: the configuration program.
//   mouse_utility [--demo] [--screenshot DIR]
//   --demo            the virtual mouse, remembered in virtual_mouse.state beside the program
//   --screenshot DIR  render every page and confirmation to DIR, then end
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
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0) {
            options.demo_state = options.program_folder / "virtual_mouse.state";
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
            options.screenshot_folder = QString::fromLocal8Bit(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: mouse_utility [--demo] [--screenshot DIR]\n");
            return 2;
        }
    }

    kv::app::CPelkaMiceApp app(options);
    if (!app.start()) return 0;
    return app.exec();
}
