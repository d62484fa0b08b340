// The real-X test group's harness: a virtual X server with the openbox window
// manager, the real mouse_utility started on it over a virtual mouse, and a user's
// hands (xdotool: pointer, clicks, keys through the window manager's focus).
//
// Adding a case: write a TEST_F(Desktop, ...) in a *_test.cpp of this folder (list it in
// CMakeLists.txt). `start()` starts the program in a folder of its own and waits until the
// main window has read the mouse; then act as a user does and check what a user or the mouse
// would see:
//     TEST_F(Desktop, my_case) {
//         start();
//         click_control("quitbtn");               // a control of the main window by name
//         WId popup = wait_popup();               // the confirmation, mapped
//         key("Return");                          // typed into whatever has the focus
//         EXPECT_TRUE(wait_exit());
//     }
// Keys go to the window that has the keyboard focus, as a user's do, never straight to a
// window: a popup that did not get the focus does not see them. Reading back: the program's
// files (`folder()`), the virtual mouse (`dump_json(n)`), the windows (`active_window()`,
// `window_class()`), the pixels on the screen (`grab()`), what the program says on its log of
// jobs and reads (`program_says()`).
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kv::test {

// Xvfb on a free display and openbox on it, for the whole test program; DISPLAY points there.
class XDesktopEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override;
    void TearDown() override;

  private:
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_window_manager;
};

// The main window's controls where the program's own layouts put them, in window coordinates.
QRect control_rect(const QString& name);

class Desktop : public ::testing::Test {
  protected:
    ~Desktop() override;

    struct StartOptions {
        int language = 0;  // written to config.ini before the start
        // Set for the program on top of the harness's own (a session bus, accessibility).
        QProcessEnvironment environment;
        double scale = 1;  // the screen's scale for the program (QT_SCALE_FACTOR)
    };
    // Starts the program and waits until its main window is shown and has read the mouse.
    void start(StartOptions options);
    void start() { start(StartOptions{}); }

    std::filesystem::path folder() const { return m_program_folder; }
    WId main_window() const { return m_main; }

    // A mapped window of the program other than the main window and `besides`, the newest
    // first as far as the window list tells.
    WId wait_popup(int timeout_ms = 5000, const QList<WId>& besides = {});
    bool wait_window_gone(WId window, int timeout_ms = 5000);
    // True once `window` has the keyboard: the window manager gives a new window the focus a
    // moment after it appears, and a user waits to see it before typing.
    bool wait_active(WId window, int timeout_ms = 2000);
    // True when the program ended (by itself) within the time.
    bool wait_exit(int timeout_ms = 5000);
    int exit_code() const { return m_program.exitCode(); }
    bool running() const { return m_program.state() != QProcess::NotRunning; }
    qint64 process_id() const { return m_program.processId(); }

    // A point or area of the main window's layout where the screen shows it, at the scale the
    // program runs at: what the hands below and grab() take.
    QPoint scaled(QPoint layout_point) const;
    QRect scaled(QRect layout_area) const;

    // The user's hands.
    void move_to(WId window, QPoint point);
    void click(WId window, QPoint point);
    void double_click(WId window, QPoint point);
    void click_control(const QString& name);  // the centre of a main-window control
    void key(const QString& keys);            // xdotool key names: "Return", "alt+F4"
    // What the user sees.
    WId active_window();
    QString window_class(WId window);  // the class part of WM_CLASS
    QRect window_geometry(WId window);
    QImage grab(WId window, QRect area);
    QImage grab(WId window) {
        return grab(window, QRect(QPoint(0, 0), window_geometry(window).size()));
    }
    // Waits until `area` of the main window (or of `window`) looks different from `before`; a
    // window that is gone shows nothing and never does.
    bool wait_changed(QRect area, const QImage& before, int timeout_ms = 3000);
    bool wait_changed(WId window, QRect area, const QImage& before, int timeout_ms = 3000);
    // True while `window` is mapped (a window of the program).
    bool shown(WId window);
    // Waits until `window` shows something drawn: more than one colour, not the blank of a
    // window mapped and not yet painted.
    bool wait_drawn(WId window, int timeout_ms = 5000);
    // Clicks the page's tab and waits until `on_page`, a control of that page, is drawn where
    // the page before showed something else.
    void show_page(const QString& tab, const QString& on_page);

    // The virtual mouse through the command-line tool: `kestro-v --emulate=STATE <command>`.
    std::string virtual_mouse(const QStringList& command, int* exit_code = nullptr);
    std::string dump_json(int profile_number);
    // The same document read: "report_rate", "dpi" [{"x", "y"}...], "colour", "buttons"...;
    // empty when the tool gave none.
    QJsonObject profile_document(int profile_number);
    std::string config_ini();

    static QString xdotool(const QStringList& arguments, int* exit_code = nullptr);
    // The buttons page's single-key popup for button `number` (1..7), opened as a user does.
    WId open_single_key(int number);
    // What the program has said on its log so far (its job runner and its reads of the mouse,
    // asked for at the start).
    struct ProgramSays {
        int profile_reads = 0;  // how often all five profiles were read
        int jobs_started = 0;   // how often the job runner went from idle to working
        bool idle = false;      // no job outstanding, every finish run
    };
    ProgramSays program_says();
    // All the program has written on its standard error so far, as of the last program_says().
    std::string program_log() const { return m_log.toStdString(); }
    // Waits until the program has read the mouse's profiles `profile_reads` times, no job is left
    // and the main window answers the pointer: every input sent before is handled and drawn.
    // `shown_profile` (1..5) is the profile shown, whose save button lights up under the pointer.
    void wait_ready(int shown_profile = 1, int profile_reads = 1);
    // Hovers `area` of `window` (a control with a hover picture, not under the pointer now)
    // until it lights up, then leaves it for `away` until it shows its plain picture again: the
    // program has handled every input sent before, and is not holding the pointer back.
    bool answers_pointer(WId window, QRect area, QPoint away);

  private:
    void prepare_folder(const StartOptions& options);

    QTemporaryDir m_dir;
    std::filesystem::path m_program_folder;
    std::filesystem::path m_mouse_state;
    QProcess m_program;
    QByteArray m_log;  // the program's standard error so far
    WId m_main = 0;
    double m_scale = 1;
};

}  // namespace kv::test
