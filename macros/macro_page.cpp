#include "macros/macro_page.h"

#include "ui/control.h"
#include "ui/paint_manager.h"

namespace kv::macros {

namespace {

// While recording, these show no hover state.
const QStringList kPageButtons = {
    "macro_new_btn",       "macro_rename_btn",       "macro_import_btn",
    "macro_export_btn",    "macro_delete_btn",       "insert_delay_time_btn",
    "edit_delay_time_btn", "insert_mouse_event_btn", "delete_mouse_event_btn"};
const QStringList kDelayEdits = {"default_delay_time_edit", "insert_delay_time_edit",
                                 "edit_delay_time_edit"};

}  // namespace

host::PageRoutes MacroPage::routes() const {
    host::PageRoutes r;
    r.answers = {{"msgbox_ok_btn", host::popup_bit::kMacroLimit}};
    return r;
}

void MacroPage::set_up() {
    for (const QString& name : kDelayEdits) {
        if (ui::Control* c = m_host.controls().find(name)) {
            c->setBkColor(0xFF000000);
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
            c->setText("50");
        }
    }
}

bool MacroPage::filter_input(const ui::Message& m) {
    using T = ui::Message::Type;
    if (!m_host.app().recording) return false;
    // Only the stop button takes a click; the page's other buttons show no hover.
    if (m.type == T::LeftDown) return !m_host.control_contains("macro_record_stop_btn", m.point);
    if (m.type == T::MouseMove) {
        for (const QString& name : kPageButtons)
            if (m_host.control_contains(name, m.point)) return true;
    }
    return false;
}

}  // namespace kv::macros
