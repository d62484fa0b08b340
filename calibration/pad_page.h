// The lift-off and surface button of the performance page, the pad selection window it opens
// and what that window hands back.
#pragma once

#include <QPointer>

#include "calibration/pad_select_wnd.h"
#include "host/page.h"
#include "host/page_host.h"

namespace kv::calibration {

class PadPage final : public host::Page {
  public:
    explicit PadPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void notify(const ui::Notification& n) override;
    void add_screenshots(host::Screenshots& shots) override;
    // A surface confirmed and then discarded went to the mouse: it takes the stored one again.
    void edits_discarded(int index, const profiles::ProfileRecord& dropped) override;

    // Asks the mouse for its sensor, then opens the pad selection window of the shown profile
    // over `owner`. False while one is open.
    bool open_pad_window(ui::Control* owner, const QPoint& point);
    // The open pad selection window, if any (tests, screenshots).
    CPadSelectWnd* pad_window() const { return m_window; }

  private:
    // OK in the pad window of profile `index`: the profile and the mouse take the surface.
    void take_surface(int index, const SurfaceEdit& edit);

    host::PageHost& m_host;
    QPointer<CPadSelectWnd> m_window;
};

}  // namespace kv::calibration
