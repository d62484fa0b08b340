// The pad selection window: surface calibration on or off, one of the maker's pads or a
// custom pad, and the lift-off level, which the mouse takes at once while the window is open.
// It answers its opener with the name of the button that closed it; after
// "pad_select_ok_btn" the choice is in the profile record.
#pragma once

#include <QPointer>
#include <memory>

#include "calibration/calibration_wnd.h"
#include "calibration/pad_tables.h"
#include "host/popup_frame.h"

namespace kv::ui {
class Combo;
class Option;
class Slider;
}  // namespace kv::ui

namespace kv::calibration {

class CPadSelectWnd final : public host::PopupFrame {
  public:
    static constexpr int kLayoutId = 212;
    QString window_class() const override { return QStringLiteral("PadSelectWnd"); }

    // `owner` is the clicked `pad_liftofdistance_btn`; `sensor_type` what the mouse reported.
    CPadSelectWnd(host::AppContext& app, ui::Control* owner, int profile, int sensor_type,
                  std::shared_ptr<CalibrationShared> shared);
    ~CPadSelectWnd() override;

    int lod_work() const { return m_lod_work; }
    CCalibrationWnd* calibration_window() const { return m_calibration; }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    profiles::ProfileRecord& record() const;
    void fill_pad_combo();
    void show_custom_pad_name();
    void position_for_language();
    void SendLiftOff(int level);
    void send_limited(int level);
    void on_slider();
    void on_maker_pad_chosen();
    void on_option(ui::Option* option);
    void open_calibration(const QPoint& point);
    void on_calibration_answer(bool saved);
    void finish(const QString& button);
    bool selected(ui::Option* option) const;
    int maker_pad_choice() const;

    int m_profile;
    int m_sensor_type;
    // Shared with the page, which may go first when the program ends.
    std::shared_ptr<CalibrationShared> m_shared;
    bool m_initialising = true;
    bool m_calibration_window_open = false;
    uint8_t m_lod_work = 0;
    bool m_answered = false;
    bool m_closing = false;
    QPointer<CCalibrationWnd> m_calibration;

    ui::Option* m_enable = nullptr;
    ui::Option* m_use_maker = nullptr;
    ui::Option* m_use_custom = nullptr;
    ui::Combo* m_combo = nullptr;
    ui::Control* m_custom_button = nullptr;
    ui::Slider* m_slider = nullptr;
};

}  // namespace kv::calibration
