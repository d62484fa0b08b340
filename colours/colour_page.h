// The LED switch, the colour options of the shown profile (which open the colour setting
// window) and that window's answers.
#pragma once

#include <QPointer>

#include "colours/color_setting_wnd.h"
#include "host/page.h"
#include "host/page_host.h"

namespace kv::colours {

class ColourPage final : public host::Page {
  public:
    explicit ColourPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void notify(const ui::Notification& n) override;
    void answer(const ui::Notification& n) override;
    void add_screenshots(host::Screenshots& shots) override;
    // A colour confirmed and then discarded went to the mouse: it takes the stored one again.
    void edits_discarded(int index, const profiles::ProfileRecord& dropped) override;

    // The open colour window, if any (tests, screenshots).
    CColorSettingWnd* colour_window() const { return m_window; }
    // Opens the colour window of profile `index` over `owner`; false while one is open.
    bool open_colour_window(ui::Control* owner, int index, const QPoint& point);

  private:
    // OK in the colour window of profile `index`: the profile and the mouse take the colour.
    void take_colour(int index, const LedColour& colour);
    void switch_led(bool lit);
    void recolour(int index);

    host::PageHost& m_host;
    QPointer<CColorSettingWnd> m_window;
};

}  // namespace kv::colours
