// The Wayland group's compositor: weston, headless, on a socket of its own in a runtime folder
// of its own, for the whole test program, with its X server for X clients (XWayland). It offers no
// input devices: what a user would click is clicked in-process, and what the user would see is read
// from the compositor's own screenshots.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kv::test {

class WestonEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_compositor;
};

// The compositor's X server, as DISPLAY names it (":1").
QString xwayland_display();

// The compositor's whole output as it shows it now (weston-screenshooter); null on failure.
QImage screenshot();

}  // namespace kv::test
