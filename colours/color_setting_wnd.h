// The colour setting window: a profile's LED colour from seven preset swatches, or a custom
// colour from the palette, the red, green and blue edits and their step buttons. The edits,
// the preview and the palette's marker always show the colour OK hands back. On OK the colour
// goes to the callback it was opened with; then the window answers its opener with
// "colorwnd_ok_btn", "colorwnd_cancel_btn" or "colorwnd_close_btn". It writes no profile.
#pragma once

#include <array>
#include <functional>

#include "colours/led_colour.h"
#include "host/popup_frame.h"
#include "ui/layout_builder.h"

namespace kv::ui {
class ColorPalette;
class Edit;
class Label;
class Option;
}  // namespace kv::ui

namespace kv::colours {

// The window's factory: the layout tag "ColorPalette" is the palette control; any other
// tag gives null.
struct CDialogBuilderCallbackEx1 {
    ui::Control* operator()(const QString& tag) const;
};

// The toolkit's palette control stands in for the one the window was designed with.
using CColorPaletteUI = ui::ColorPalette;

class CColorSettingWnd final : public host::PopupFrame {
  public:
    static constexpr int kLayoutId = 216;
    QString window_class() const override { return QStringLiteral("ColorSettingWnd"); }
    static constexpr uint8_t kCustomChoice = kCustomColour;
    using Confirmed = std::function<void(const LedColour&)>;

    // `owner` is the clicked colour option of the main window; the window starts on the
    // colour profile `profile` holds and hands the confirmed one to `confirmed`.
    CColorSettingWnd(host::AppContext& app, ui::Control* owner, int profile,
                     Confirmed confirmed = {});

    int red() const { return m_rgb[0]; }
    int green() const { return m_rgb[1]; }
    int blue() const { return m_rgb[2]; }
    uint8_t choice() const { return m_choice; }
    bool custom_mode() const;

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void on_mode_selected(const QString& name);
    void on_press(const QPoint& p);
    void on_palette(const QPoint& p);
    void step(int component, int delta);
    // Takes every edit that holds a number; an edit that does not shows the held value again.
    // False when one did not.
    bool commit_edits();
    void edit_on_tab();
    // The edits, the preview and the marker show the working colour.
    void show_colour();
    void show_component(int component);
    void show_preview();
    void move_marker(const QPoint& p);
    void PlaceTargetMarker();
    QRect palette_rect() const;
    void finish(const QString& answer);

    Confirmed m_confirmed;
    std::array<int, 3> m_rgb{};
    uint8_t m_choice = 0;
    bool m_answered = false;

    std::array<ui::Edit*, 3> m_edits{};
    std::array<ui::Option*, 7> m_swatches{};
    std::array<ui::Option*, 7> m_frames{};
    ui::Option* m_preset_option = nullptr;
    ui::Option* m_custom_option = nullptr;
    ui::Label* m_preview = nullptr;
    CColorPaletteUI* m_palette = nullptr;
    ui::Option* m_marker = nullptr;
    ui::Control* m_custom_panel = nullptr;
};

}  // namespace kv::colours
