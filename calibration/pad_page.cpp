#include "calibration/pad_page.h"

#include <QDebug>

#include "calibration/apply_pad_selection.h"
#include "calibration/pad_select_wnd.h"
#include "calibration/surface_settings.h"

namespace kv::calibration {

namespace {
const QString kPadButton = QStringLiteral("pad_liftofdistance_btn");
}

host::PageRoutes PadPage::routes() const {
    host::PageRoutes r;
    r.controls = {kPadButton};
    // OK has been taken by then (take_surface); every answer frees the button again.
    for (const char* answer : {"pad_select_ok_btn", "pad_select_exit_btn", "pad_select_cancel_btn",
                               "pad_select_close_btn"})
        r.answers.emplace_back(answer, host::popup_bit::kPad);
    return r;
}

void PadPage::notify(const ui::Notification& n) {
    if (n.type != QLatin1String("click") || !n.sender || n.sender->name() != kPadButton) return;
    open_pad_window(n.sender, m_host.window().toScreen(n.point));
}

bool PadPage::open_pad_window(ui::Control* owner, const QPoint& point) {
    uint32_t& flags = m_host.state().popup_flags;
    if (flags & host::popup_bit::kPad) return false;
    // Held from the click on, so a second click while the mouse answers opens nothing.
    flags |= host::popup_bit::kPad;
    QPointer<ui::Control> opener(owner);
    const int profile = m_host.state().shown_profile;
    m_host.device().run<int>(
        [](device::DeviceLibrary& d) { return d.sensor_type(); },
        [this, opener, profile, point](int sensor_type) {
            auto* window = new CPadSelectWnd(
                m_host.app(), opener, profile, sensor_type,
                [this, profile](const SurfaceEdit& edit) { take_surface(profile, edit); });
            if (!window->show_at(point)) {
                window->deleteLater();
                m_host.state().popup_flags &= ~host::popup_bit::kPad;
                return;
            }
            m_window = window;
        });
    return true;
}

// What the editor refuses stays as the profile holds it, and so the mouse gets it.
void PadPage::take_surface(int index, const SurfaceEdit& edit) {
    if (const profiles::EditResult result = store_surface(m_host.app().editor, index, edit);
        !result)
        qWarning().noquote() << "Surface not wholly taken:" << result.error.c_str();
    ApplyPadSelection(m_host, index);
}

void PadPage::edits_discarded(int index, const profiles::ProfileRecord& dropped) {
    if (surface_differs(dropped, m_host.app().editor.record(index)))
        ApplyPadSelection(m_host, index);
}

}  // namespace kv::calibration
