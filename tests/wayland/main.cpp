// The Wayland group's main: the compositor comes up only when cases run (not when ctest lists
// them), then this process's toolkit connects to it by itself, as the program does in a
// Wayland session.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "tests/wayland/weston.h"

namespace {

class QtOnTheCompositor final : public ::testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "wayland_test";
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
    ::testing::AddGlobalTestEnvironment(new kv::test::WestonEnvironment);
    ::testing::AddGlobalTestEnvironment(new QtOnTheCompositor);
    return RUN_ALL_TESTS();
}
