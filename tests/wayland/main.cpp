// The Wayland group's main: a headless weston, and this process's toolkit connected to it by
// itself, as the program does in a Wayland session.
#include "tests/support/display_test_main.h"
#include "tests/wayland/weston.h"

int main(int argc, char** argv) {
    return kv::test::run_on_display(argc, argv, new kv::test::WestonEnvironment);
}
