#include "buttons/main_control_page.h"

#include <QString>

#include "ui/control.h"
#include "ui/paint_manager.h"

namespace kv::buttons {

void MainControlPage::set_up() {
    for (int b = 1; b <= 7; ++b) {
        if (ui::Control* c = m_host.controls().find(QString("button_%1_btn").arg(b))) {
            c->setAttribute("align", "left");
            c->setAttribute("textpadding", "8,0,0,0");
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
        }
    }
}

}  // namespace kv::buttons
