// A turning ring over the main window while the user waits for the mouse. It
// appears only when a job takes longer than a moment, so quick work does not
// flicker, and it lets every click through to the window's own filter. When a
// save has reached the mouse it says so ("Saved", a picture of the skin) for a
// moment.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

class BusyIndicator final : public QWidget {
    Q_OBJECT
  public:
    // Work shorter than this shows nothing.
    static constexpr int kDelayMs = 150;
    // How long "Saved" stays.
    static constexpr int kSavedMs = 1500;

    // `pictures`: where the skin's "Saved" picture is read from (the main window's).
    explicit BusyIndicator(QWidget* window, ui::PaintManager* pictures = nullptr);

    // Waiting starts or ends.
    void set_busy(bool busy);
    // A save reached the mouse: "Saved" where the ring turned, for a moment.
    void show_saved();
    bool showing_saved() const { return !m_saved_picture.isNull(); }

  signals:
    void savedShown();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void appear();
    void centre();
    void end_saved();

    ui::PaintManager* m_pictures;
    QTimer m_delay;
    QTimer m_turn;
    QTimer m_saved;
    QImage m_saved_picture;  // null unless "Saved" is shown
    int m_angle = 0;
};

}  // namespace kv::app
