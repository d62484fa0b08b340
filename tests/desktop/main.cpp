// The real-X group's main: Xvfb with openbox, and this process on it through Qt's X platform to
// read the screen.
#include "tests/desktop/x_desktop.h"
#include "tests/support/display_test_main.h"

int main(int argc, char** argv) {
    return kv::test::run_on_display(argc, argv, new kv::test::XDesktopEnvironment);
}
