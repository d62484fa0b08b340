/*
 * Turns a click on a button box into a stored button function and keeps the boxes, the warning and
 * the mouse picture in step. A click records the slot in the main state and opens the menu. The
 * chosen id arrives later through command(), which reads slot and profile back from that state and
 * lets apply_function_command decide whether to ignore it, warn, ask for a key or store. Storing
 * goes through store_button, and a box takes the text of a new choice only after the editor has
 * accepted it.
 */
#include "buttons/main_control_page.h"

#include <QString>

#include "buttons/button_functions.h"
#include "buttons/function_menu.h"
#include "buttons/keys_message_wnd.h"
#include "profiles/profile_rules.h"
#include "texts/text_tables.h"
#include "ui/control.h"
#include "ui/paint_manager.h"
#include "ui/popup_menu.h"
#include "ui/utf8_text.h"
#include "ui/window.h"

namespace kv::buttons {

using profiles::kMouseButtons;

namespace {

// Per slot: the caption label, the part of the mouse picture and the warning label.
const struct {
    const char* caption;
    const char* picture;
    const char* warning;
    const char* source;  // of the picture part, in MCBox.bmp and MCBox2.bmp alike
} kSlots[kMouseButtons] = {
    {"button1_label", "leftclickimage_label", "atleastoneleftLabel1", "393,233,439,326"},
    {"button2_label", "rightclickimage_label", "atleastoneleftLabel2", "457,233,503,326"},
    {"button3_label", "middleclickimage_label", "atleastoneleftLabel3", "439,256,457,294"},
    {"button4_label", "profileswitchimage_label", "atleastoneleftLabel4", "440,306,455,324"},
    {"button5_label", "dpiswitchimage_label", "atleastoneleftLabel5", "438,330,457,348"},
    {"button6_label", "ieforwardimage_label", "atleastoneleftLabel6", "593,331,610,363"},
    {"button7_label", "iebackwardimage_label", "atleastoneleftLabel7", "593,363,610,396"},
};

QString button_name(int slot) {
    return QString("button_%1_btn").arg(slot + 1);
}

// "button_3_btn" gives 2; anything else -1.
int slot_of(const QString& name) {
    for (int slot = 0; slot < int(kMouseButtons); ++slot)
        if (name == button_name(slot)) return slot;
    return -1;
}

// Slot 0 highlighted gives "file='MCBox2.bmp' source='393,233,439,326' ". Only the file name
// depends on the highlight.
QString picture_image(int slot, bool highlighted) {
    return QString("file='%1' source='%2' ")
        .arg(highlighted ? "MCBox2.bmp" : "MCBox.bmp", kSlots[slot].source);
}

}  // namespace

host::PageRoutes MainControlPage::routes() const {
    host::PageRoutes r;
    for (int slot = 0; slot < int(kMouseButtons); ++slot) r.controls << button_name(slot);
    // The choice itself comes to take_single_key; the answers only close the popup's bit.
    r.answers = {{"button_singlekey", host::popup_bit::kSingleKey},
                 {"button_singlekey_cancel", host::popup_bit::kSingleKey}};
    // The first pair is a range holding a single id, so both ends of a range count. The close id
    // needs a range of its own because it lies apart from the ids of the choices.
    r.commands = {{command::kMenuClosed, command::kMenuClosed},
                  {command::kMouseFunctionMenu, command::kLastMacro}};
    r.timers = {kWarningTimer};
    return r;
}

void MainControlPage::set_up() {
    for (int slot = 0; slot < int(kMouseButtons); ++slot) {
        if (ui::Control* c = button(slot)) {
            c->setAttribute("align", "left");
            c->setAttribute("textpadding", "8,0,0,0");
            c->setAttribute("nativebkcolor", "#FF000000");
            c->setAttribute("textcolor", "#00FFFFFF");
        }
    }
}

ui::Control* MainControlPage::button(int slot) const {
    return m_host.controls().find(button_name(slot));
}

// The flag makes this null as soon as the close command arrives, even if the menu object still
// exists. The QPointer covers the other case, a menu that has already deleted itself.
ui::PopupMenu* MainControlPage::open_menu() const {
    return m_menu_open ? m_menu.data() : nullptr;
}

CKeysMessageWnd* MainControlPage::key_popup() const {
    return m_key_popup.data();
}

void MainControlPage::notify(const ui::Notification& n) {
    if (n.type == QLatin1String("click")) OpenFunctionMenu(n.sender);
}

void MainControlPage::OpenFunctionMenu(ui::Control* clicked) {
    if (!clicked) return;
    const int slot = slot_of(clicked->name());
    // notify() passes on clicks from whatever control sent them. One that is no button box ends
    // here, before the warning or the current slot is touched.
    if (slot < 0) return;
    // Must come before current_button changes: end_warning finds its label through that slot, so
    // with the new slot set first the old warning would stay on screen.
    if (m_warning_shown) end_warning();
    if (slot == profiles::kProfileSwitchSlot) return;  // fixed: no menu
    m_host.state().current_button = uint8_t(slot);

    // bottomLeft() is still the last pixel row inside the box, hence the extra 1. A box at y 100
    // with height 20 has its bottom at 119, and the menu opens at 120.
    const QPoint corner = clicked->position().bottomLeft() + QPoint(0, 1);
    const QPoint at = m_host.window().toScreen(corner);
    ui::PaintManager& pm = m_host.controls();
    // The language's font is the main window's default font (Russian keeps the one it has).
    m_menu = build_function_menu(m_host.window(), m_host.app().editor.store().macro_set,
                                 texts::language_index, pm.font(-1));
    // Set before open(), so a close command that arrives while the menu is opening still has the
    // last word. Set afterwards, the flag could stay true with no menu left, and highlighting
    // would stop.
    m_menu_open = true;
    m_menu->open(at);
}

void MainControlPage::command(int id) {
    ApplyMenuCommand(id);
}

void MainControlPage::ApplyMenuCommand(int id) {
    if (id == command::kMenuClosed) {
        m_menu_open = false;
        return;
    }
    if (id < command::kLeftClick || id > command::kLastMacro) return;
    host::MainState& state = m_host.state();
    // The slot indexes kSlots and the profile's buttons further on, so a value out of range falls
    // back to the first button.
    if (state.current_button >= kMouseButtons) state.current_button = 0;
    const int slot = state.current_button;
    const int profile = state.shown_profile;
    const profiles::ProfileStore& store = m_host.app().editor.store();

    // This only decides. It gets the store read-only, and nothing is written before the outcome's
    // own case below runs.
    const Assignment outcome = apply_function_command(store.profiles[profile], store.macro_set,
                                                      slot, id, texts::language_index);
    switch (outcome.kind) {
        case Assignment::Kind::ignore:
            return;
        case Assignment::Kind::refuse:
            show_warning(slot);
            return;
        case Assignment::Kind::open_single_key: {
            // Either bit stops the popup: another popup that excludes this one, or a key popup
            // that is already open.
            if (state.popup_flags &
                (host::popup_bit::kBlocksSingleKey | host::popup_bit::kSingleKey))
                return;
            // Profile and slot are copied into the callback, so the key goes to the button it was
            // asked for even if another profile or button is current when OK is pressed. The page
            // itself is captured by pointer and must outlive the popup.
            auto* popup = new CKeysMessageWnd(m_host.app(), button(slot),
                                              [this, profile, slot](const KeyChoice& key) {
                                                  take_single_key(profile, slot, key);
                                              });
            // The popup's bit is set only after it is on screen. The bit is cleared by the popup's
            // answer, so setting it for a popup that failed to show would block later ones.
            if (!popup->show_at(m_host.window().toScreen(QPoint(0, 0)))) {
                popup->deleteLater();
                return;
            }
            m_key_popup = popup;
            state.popup_flags |= host::popup_bit::kSingleKey;
            return;
        }
        case Assignment::Kind::store:
            // The play options open last, and only for a stored macro: a refused choice leaves
            // here with its box already redrawn by store_button.
            if (!store_button(profile, slot, outcome.code, outcome.macro_number)) return;
            if (ui::Control* c = button(slot)) c->setText(QString::fromUtf8(outcome.text));
            if (outcome.macro_number > 0)
                m_host.open_play_options(button(slot), outcome.macro_number);
            return;
    }
}

// The key popup's OK, for the profile and slot it was opened for.
void MainControlPage::take_single_key(int profile, int slot, const KeyChoice& choice) {
    ui::Control* box = button(slot);
    if (!box) return;
    // With no key of the table chosen the code stays 0, never a key the user did not see.
    const int32_t param = single_key_param(choice.key ? choice.vk : 0, choice.modifiers);
    if (!store_button(profile, slot, profiles::function::kSingleKey, param)) return;
    // The boxes show one profile at a time. If another one is shown by now, the key is stored but
    // the box keeps the text of the shown profile.
    if (profile == m_host.state().shown_profile)
        box->setText(QString::fromUtf8(single_key_text(param, texts::language_index)));
}

// Every change this page makes to a profile: a button's function, with the parameter of the
// functions that have one (a macro's number, a key; the others leave it as it was), through the
// profile editor. A choice the editor refuses changes nothing, and the box shows what the
// profile holds.
bool MainControlPage::store_button(int profile, int slot, int32_t code, int32_t param) {
    profiles::ProfileEditor& editor = m_host.app().editor;
    profiles::EditResult result;
    // For a key, param packs two bytes, which are split here: 0x0241 passes 0x41 as the third
    // argument and 0x02 as the fourth. For a macro it is the macro's number, and for other
    // functions it is not used.
    if (code == profiles::function::kMacro)
        result = editor.set_button_macro(profile, slot, param);
    else if (code == profiles::function::kSingleKey)
        result = editor.set_button_key(profile, slot, uint8_t(param), uint8_t(param >> 8));
    else
        result = editor.set_button_function(profile, slot, code);
    if (!result && profile == m_host.state().shown_profile) RefreshButtonLabels(profile);
    return result.ok();
}

void MainControlPage::show_warning(int slot) {
    ui::Control* label = m_host.controls().find(kSlots[slot].warning);
    if (label) {
        label->setAttribute("align", "left");
        label->setBkColor(0xFF000000);
        label->setAttribute("nativebkcolor", "#FF000000");
        label->setAttribute("textcolor", "#00FF0000");
        const std::string_view text = texts::localized(texts::kLeftButtonWarning);
        label->setText(ui::from_utf8(text));
    }
    // Flag and timer are set even when the layout has no such label, so the warning state ends in
    // the same way: after 4000 ms, or earlier at the next click on a box.
    m_warning_shown = true;
    m_host.start_timer(kWarningTimer, kWarningMs);
}

// Clears the warning of the slot being assigned (where it was shown).
void MainControlPage::end_warning() {
    const int slot = assignable_slot(m_host.state().current_button);
    if (ui::Control* label = m_host.controls().find(kSlots[slot].warning)) {
        label->setBkColor(0);
        label->setAttribute("nativebkcolor", "#00000000");
        label->setAttribute("textcolor", "#00FFFFFF");
        label->setText({});
    }
    // Needed when a click ends the warning early: a timer left running could cut short the next
    // warning.
    m_host.stop_timer(kWarningTimer);
    m_warning_shown = false;
}

void MainControlPage::timer(int id) {
    if (id == kWarningTimer) end_warning();
}

bool MainControlPage::filter_input(const ui::Message& m) {
    if (m.type == ui::Message::Type::MouseMove) UpdateButtonHighlight(m.point);
    return false;
}

// The pointer position itself is kept by the main window's paint manager (lastPointer), where
// macro recording reads it.
void MainControlPage::UpdateButtonHighlight(const QPoint& p) {
    // While the menu is open the picture keeps its last highlight, so the part being assigned
    // stays lit as the pointer moves over the entries.
    if (m_menu_open || m_host.state().current_page != 0) return;
    ui::PaintManager& pm = m_host.controls();
    for (int slot = 0; slot < int(kMouseButtons); ++slot) {
        ui::Control* box = button(slot);
        ui::Control* caption = pm.find(kSlots[slot].caption);
        ui::Control* picture = pm.find(kSlots[slot].picture);
        if (!box || !caption || !picture) continue;
        const bool over = caption->position().contains(p) || box->position().contains(p);
        // The stored -1 equals neither 0 nor 1, so the first move draws each slot whose controls
        // exist. After that only changes are drawn: going from box 1 to box 2 sets two images, not
        // seven.
        if (m_highlighted[size_t(slot)] == int8_t(over)) continue;  // drawn already
        m_highlighted[size_t(slot)] = int8_t(over);
        picture->setAttribute("bkimage", picture_image(slot, over));
    }
}

void MainControlPage::show_profile(int index) {
    RefreshButtonLabels(index);
}

void MainControlPage::RefreshButtonLabels(int index) {
    // The index goes straight into the profile array below, so one out of range must stop here.
    if (!profiles::is_profile_index(index)) return;
    const profiles::ProfileStore& store = m_host.app().editor.store();
    for (int slot = 0; slot < int(kMouseButtons); ++slot) {
        ui::Control* box = button(slot);
        if (!box) continue;
        // When button_text has nothing to give for a slot, the box keeps the text it had.
        if (auto text =
                button_text(store.profiles[index], store.macro_set, slot, texts::language_index))
            box->setText(QString::fromUtf8(*text));
    }
}

}  // namespace kv::buttons
