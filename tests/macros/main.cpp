// Test main: an offscreen QApplication before any test runs, and the virtual mouse's state file
// named before the device library first looks for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

#include "layouts/layouts.h"
#include "tests/macros/macro_fixture.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTRO_V_EMULATOR", kv::test::mouse_state_file().c_str());
    QApplication app(argc, argv);
    kv::layouts::init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
