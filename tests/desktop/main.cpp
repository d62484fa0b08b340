// The real-X group's main: the display comes up only when cases run (not when ctest lists
// them), and this process talks to it through Qt's X platform to read the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "tests/desktop/x_desktop.h"

namespace {

class QtOnTheDisplay final : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "desktop_test";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    std::unique_ptr<QApplication> m_app;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Environments set up in the order added: the display first, then Qt on it.
    ::testing::AddGlobalTestEnvironment(new kv::test::XDesktopEnvironment);
    ::testing::AddGlobalTestEnvironment(new QtOnTheDisplay);
    return RUN_ALL_TESTS();
}
