// The main of a test group that needs a display of its own: the display comes up only when cases
// run (not when ctest lists them), and this process's toolkit is made on it after.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace kv::test {

// The toolkit of this process, made once the display environments before it are up.
class QtOnTheDisplay final : public ::testing::Environment {
  public:
    explicit QtOnTheDisplay(char* program_name) : m_argv{program_name, nullptr} {}
    void SetUp() override { m_app = std::make_unique<QApplication>(m_argc, m_argv); }
    void TearDown() override { m_app.reset(); }

  private:
    int m_argc = 1;
    char* m_argv[2];
    std::unique_ptr<QApplication> m_app;
};

// Runs the group's cases on `display` (an environment that starts the display), then Qt on it.
inline int run_on_display(int argc, char** argv, ::testing::Environment* display) {
    ::testing::InitGoogleTest(&argc, argv);
    // Environments set up in the order added.
    ::testing::AddGlobalTestEnvironment(display);
    ::testing::AddGlobalTestEnvironment(new QtOnTheDisplay(argv[0]));
    return RUN_ALL_TESTS();
}

}  // namespace kv::test
