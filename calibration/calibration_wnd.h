// The calibration window: up to five custom pads with their names, and the measurement of
// the selected one. The user arms a run, holds the left button while sweeping the mouse over
// the pad and lets go; the mouse then reports the surface's calibration bytes. Timer 12
// animates the run and ends one that takes too long. The window edits a copy of the pads it
// was given: Save hands the list and the selected pad to the callback it was opened with, then
// it answers its opener with "save_new_pad_btn"; Cancel and close answer "cancel_new_pad_btn"
// and hand nothing back.
#pragma once

#include <array>
#include <functional>

#include "calibration/pad_tables.h"
#include "host/popup_frame.h"
#include "texts/localized_text.h"

namespace kv::ui {
class Edit;
class Option;
}  // namespace kv::ui

namespace kv::calibration {

// Byte 0 of the mouse's calibration status.
namespace calibration_status {
inline constexpr uint8_t kNoResult = 0x08;
inline constexpr uint8_t kTimeOut = 0x10;
inline constexpr uint8_t kError = 0x20;
}  // namespace calibration_status

// What Save hands back.
struct CalibrationResult {
    WorkingPadList pads{};
    uint8_t selected_pad = 0;
};

class CCalibrationWnd final : public host::PopupFrame {
  public:
    using Saved = std::function<void(const CalibrationResult&)>;

    static constexpr int kLayoutId = 222;
    QString window_class() const override { return QStringLiteral("PadCalibrationWnd"); }
    static constexpr int kTimerId = 12;
    static constexpr int kTickMs = 500;
    static constexpr int kMostTicks = 20;  // a run ends at the tick after these

    // 0 idle, 1 armed, 2..7 running (the animation frame)
    enum State : uint8_t { kIdle = 0, kArmed = 1, kRunning = 2, kLastFrame = 7 };

    // `pads` is the list to edit; `chosen` the custom pad in use, marked at opening (-1: none,
    // the first is highlighted).
    CCalibrationWnd(host::AppContext& app, ui::Control* owner, const WorkingPadList& pads,
                    int chosen, Saved saved);

    uint8_t calibration_state() const { return m_state; }
    uint8_t selected_pad() const { return m_selected_pad; }
    const WorkingPadList& pads() const { return m_pads; }
    int tick_count() const { return m_tick_count; }
    // True from the end of a run until the mouse's answer has been shown.
    bool awaiting_result() const { return m_awaiting_result; }
    // The animation's tick; tests run the ten-second limit in a blink.
    void set_tick_interval(int ms) { m_tick_ms = ms; }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void onTimer(int id) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    int pad_count() const;
    void highlight();
    void add_pad();
    void delete_pad();
    void select_edit_at(const QPoint& p);
    void arm();
    // A press on one of the window's buttons while armed is the button's: the run is
    // disarmed and the window shows what it showed before.
    bool is_window_button_at(const QPoint& p);
    void disarm();
    void start_run();
    void tick();
    void end_run();
    void show_result(bool read, const std::array<uint8_t, 7>& status);
    void show_running_frame(int frame);
    void set_animation(const char* picture);
    void set_status(const texts::LocalizedText& text);
    void show_calibrate_buttons(bool calibrate, bool recalibrate);
    void finish(bool save);

    WorkingPadList m_pads;
    int m_chosen;
    Saved m_saved;
    uint8_t m_state = kIdle;
    uint8_t m_selected_pad = 0;
    int m_tick_count = 0;
    int m_tick_ms = kTickMs;
    bool m_awaiting_result = false;
    bool m_answered = false;
    bool m_closing = false;
    // What the window showed before it was armed, for a disarm.
    struct Shown {
        const char* picture = nullptr;
        const texts::LocalizedText* status = nullptr;
        bool calibrate = true;
        bool recalibrate = false;
    };
    Shown m_shown;
    Shown m_before_arming;

    std::array<ui::Edit*, kMaxCustomPads> m_edits{};
    std::array<ui::Option*, kMaxCustomPads> m_options{};
    ui::Control* m_status = nullptr;
    ui::Control* m_animation = nullptr;
    ui::Control* m_calibrate = nullptr;
    ui::Control* m_recalibrate = nullptr;
};

}  // namespace kv::calibration
