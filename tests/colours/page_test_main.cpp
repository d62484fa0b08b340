// The main of the page tests: Qt offscreen unless a display is chosen, the program's layouts.
#include <gtest/gtest.h>

#include <QApplication>

#include "layouts/layouts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kv::layouts::init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
