// A turning ring over the main window while the user waits for the mouse. It
// appears only when a job takes longer than a moment, so quick work does not
// flicker, and it lets every click through to the window's own filter.
#pragma once

#include <QTimer>
#include <QWidget>

namespace kv::app {

class BusyIndicator final : public QWidget {
    Q_OBJECT
  public:
    // Work shorter than this shows nothing.
    static constexpr int kDelayMs = 150;

    explicit BusyIndicator(QWidget* window);

    // Waiting starts or ends.
    void set_busy(bool busy);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void appear();

    QTimer m_delay;
    QTimer m_turn;
    int m_angle = 0;
};

}  // namespace kv::app
