#include "colours/colour_page.h"

#include "ui/button.h"

namespace kv::colours {

host::PageRoutes ColourPage::routes() const {
    host::PageRoutes r;
    r.controls = {"ledlightonoffoption"};
    for (const char* answer : {"colorwnd_ok_btn", "colorwnd_cancel_btn", "colorwnd_close_btn"})
        r.answers.emplace_back(answer, host::popup_bit::kColour);
    return r;
}

void ColourPage::notify(const ui::Notification& n) {
    auto* led = qobject_cast<ui::Option*>(n.sender.data());
    if (!led || n.type.compare(QLatin1String("selectchanged"), Qt::CaseInsensitive) != 0) return;
    const bool lit = led->isSelected();
    m_host.app().store->led_on = lit ? 1 : 0;
    m_host.device().apply_led(lit);
}

}  // namespace kv::colours
