// The pad selection window: surface calibration on or off, one of the maker's pads or a
// custom pad, and the lift-off level, which the mouse takes at once while the window is open.
// The window edits its own copy of the profile's surface settings; the slider shows the level
// OK hands back. OK hands the choice to the callback the window was opened with (a custom pad
// that was never measured is refused with a notice); then, and on every other close, the
// window answers its opener with the name of the button that closed it. It writes no profile.
#pragma once

#include <QPointer>
#include <functional>
#include <optional>

#include "calibration/calibration_wnd.h"
#include "calibration/pad_tables.h"
#include "calibration/surface_settings.h"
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
    using Confirmed = std::function<void(const SurfaceEdit&)>;

    // `owner` is the clicked `pad_liftofdistance_btn`; `sensor_type` what the mouse reported.
    CPadSelectWnd(host::AppContext& app, ui::Control* owner, int profile, int sensor_type,
                  Confirmed confirmed = {});

    int lod_work() const { return m_lod_work; }
    // The custom pad OK takes with the custom option (-1: none).
    int custom_pad() const { return m_custom_pad; }
    CCalibrationWnd* calibration_window() const { return m_calibration; }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    const profiles::ProfileRecord& record() const;
    bool calibration_open() const;
    void fill_pad_combo();
    void show_custom_pad_name();
    void position_for_language();
    // The slider shows `level`; the mouse takes it unless the window is still filling.
    void SendLiftOff(int level);
    // The working level, limited to the slider's last level, shown and sent.
    void set_level(int level);
    void send_level(int level);
    void on_slider();
    void on_maker_pad_chosen();
    void on_option(ui::Option* option);
    void open_calibration(const QPoint& point);
    void on_calibration_saved(const CalibrationResult& result);
    void on_calibration_closed(bool saved);
    // OK: the choice, or nothing when the chosen custom pad cannot be used yet.
    std::optional<SurfaceEdit> chosen_surface();
    void finish(const QString& button);
    bool selected(ui::Option* option) const;
    int maker_pad_choice() const;

    int m_profile;
    int m_sensor_type;
    Confirmed m_confirmed;
    bool m_initialising = true;
    uint8_t m_lod_work = 0;
    int32_t m_stored_level = 0;  // the profile's level, limited to what the mouse takes
    WorkingPadList m_pads{};
    int m_custom_pad = -1;            // shown on `other_pad_btn`
    int m_marked_pad = -1;            // the custom pad in use, marked in the calibration window
    uint8_t m_custom_level = 0;       // the level the custom pad option takes
    std::optional<int> m_sent_level;  // the level the mouse was last told while open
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
