/*
 * Keeps one working colour, m_rgb with its origin m_choice, and changes it by swatch, palette,
 * step button or typed number until the window is answered. The constructor copies it from the
 * profile, set_up finds the controls and shows it, and onNotify and onMessage route notifications,
 * presses and keys to the handlers that change it. Those handlers then refresh the edits, the
 * preview and the marker. Only finish hands the colour to the callback. m_answered keeps the
 * window to one answer, and m_app.popup_open is 1 from set_up until finish or closeEvent clears
 * it.
 */
#include "colours/color_setting_wnd.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <algorithm>

#include "colours/colour_math.h"
#include "ui/button.h"
#include "ui/color_palette.h"
#include "ui/edit.h"
#include "ui/key_codes.h"
#include "ui/label.h"

namespace kv::colours {

namespace {

constexpr int kVkTab = 0x09;

// The order is that of m_rgb: an edit's index here is its component, 0 red, 1 green, 2 blue.
constexpr std::array<const char*, 3> kEdits = {"color_r_edit", "color_g_edit", "color_b_edit"};
// Step buttons: name, component, step.
// clang-format off
constexpr struct {
    const char* name;
    int component;
    int delta;
} kStepButtons[] = {
    {"color_r_up_btn", 0, +1}, {"color_r_dn_btn", 0, -1},
    {"color_g_up_btn", 1, +1}, {"color_g_dn_btn", 1, -1},
    {"color_b_up_btn", 2, +1}, {"color_b_dn_btn", 2, -1},
};
// clang-format on

const QString kOk = QStringLiteral("colorwnd_ok_btn");
const QString kCancel = QStringLiteral("colorwnd_cancel_btn");
const QString kClose = QStringLiteral("colorwnd_close_btn");

// Components must lie in 0..255, since a larger one would run into the byte above it. 255, 128, 0
// gives 0xFFFF8000.
quint32 opaque(int r, int g, int b) {
    return 0xFF000000u | quint32(r) << 16 | quint32(g) << 8 | quint32(b);
}

}  // namespace

ui::Control* CDialogBuilderCallbackEx1::operator()(const QString& tag) const {
    if (tag == QLatin1String("ColorPalette")) return new CColorPaletteUI;
    return nullptr;
}

// Copies the colour out of the record, so what the user tries here leaves the profile alone. The
// profile's index is not kept: the callback has to know which profile it serves.
CColorSettingWnd::CColorSettingWnd(host::AppContext& app, ui::Control* owner, int profile,
                                   Confirmed confirmed)
    : PopupFrame(app, owner, 0, kLayoutId, CDialogBuilderCallbackEx1{}),
      m_confirmed(std::move(confirmed)) {
    const profiles::ProfileRecord& record = m_app.editor.record(profile);
    m_rgb = {record.led_rgb[0], record.led_rgb[1], record.led_rgb[2]};
    m_choice = record.led_colour_choice;
}

// Read from the option itself, so it is false until set_up has found that option.
bool CColorSettingWnd::custom_mode() const {
    return m_custom_option && m_custom_option->isSelected();
}

// A control the layout lacks leaves a null pointer, which the other methods test before use. The
// lookups come before show_colour, which works through these pointers.
void CColorSettingWnd::set_up() {
    ui::PaintManager& pm = manager();
    for (size_t i = 0; i < kEdits.size(); ++i) {
        m_edits[i] = pm.find<ui::Edit>(kEdits[i]);
        if (!m_edits[i]) continue;
        m_edits[i]->setAttribute("font", "4");
        m_edits[i]->setBkColor(0xFF000000u);
        m_edits[i]->setAttribute("nativebkcolor", "#FF000000");
        m_edits[i]->setAttribute("textcolor", "#00FFFFFF");
        // Enough for 255; a larger number such as 999 can still be typed and is limited by
        // parse_component.
        m_edits[i]->setMaxChars(3);
    }
    for (size_t i = 0; i < m_swatches.size(); ++i) {
        m_swatches[i] = pm.find<ui::Option>(QString("default_color0%1_option").arg(i + 1));
        m_frames[i] = pm.find<ui::Option>(QString("default_colorframe0%1_option").arg(i + 1));
        // The frame over each swatch takes the keyboard; the swatch under it is only a colour.
        if (m_swatches[i]) m_swatches[i]->setAttribute("keyboard", "false");
    }
    if (ui::Control* marker = pm.find("color_target_option"))
        marker->setAttribute("keyboard", "false");
    m_preset_option = pm.find<ui::Option>("defaultcoloroption");
    m_custom_option = pm.find<ui::Option>("customercoloroption");
    m_preview = pm.find<ui::Label>("color_custom_label");
    m_palette = pm.find<CColorPaletteUI>("color_pannel_palette");
    m_marker = pm.find<ui::Option>("color_target_option");
    m_custom_panel = pm.find("VerticalLayoutUI_Custom");

    // A preset choice is the index of its swatch: 2 selects default_colorframe03_option. An index
    // past the seven frames selects none of them.
    if (!(m_choice & kCustomChoice)) {
        if (m_preset_option) m_preset_option->setSelected(true, true);
        if (m_choice < m_frames.size() && m_frames[m_choice])
            m_frames[m_choice]->setSelected(true, false);
    } else if (m_custom_option) {
        m_custom_option->setSelected(true, true);
    }
    if (m_palette) m_palette->setAttribute("thumbimage", "");
    // In either mode the window shows the colour the profile holds.
    show_colour();
    m_app.popup_open = 1;
}

// Without a palette this is an empty rectangle, which contains no point, so a press in custom mode
// then changes nothing.
QRect CColorSettingWnd::palette_rect() const {
    return m_palette ? m_palette->position() : QRect();
}

// Switching the mode changes neither m_rgb nor m_choice: a preset stays the choice until a handler
// takes another colour.
void CColorSettingWnd::on_mode_selected(const QString& name) {
    const bool custom = name == QLatin1String("customercoloroption");
    for (ui::Edit* edit : m_edits)
        if (edit) edit->setAttribute("readonly", custom ? "false" : "true");
    for (size_t i = 0; i < m_swatches.size(); ++i) {
        if (m_swatches[i]) m_swatches[i]->setEnabled(!custom);
        if (m_frames[i]) m_frames[i]->setEnabled(!custom);
    }
    show_colour();  // text typed but not taken goes
}

void CColorSettingWnd::on_press(const QPoint& p) {
    if (custom_mode()) {
        if (!palette_rect().contains(p)) return;
        m_choice = kCustomChoice;
    } else {
        size_t i = 0;
        // A missing swatch is skipped like one that was not hit; i reaches the array's size when
        // the press met none.
        while (i < m_swatches.size() && !(m_swatches[i] && m_swatches[i]->position().contains(p)))
            ++i;
        if (i == m_swatches.size()) return;
        m_choice = uint8_t(i);
    }
    // Presets are what the window's picture shows under the swatch.
    const QColor pixel = pixelColour(p);
    m_rgb = {pixel.red(), pixel.green(), pixel.blue()};
    show_colour();
}

// Takes the colour from the palette control instead of the window's pixels. The marker goes to the
// pointer itself, so show_colour is not used here: it would place the marker from the colour's hue
// and lightness, which need not lead back to the same point.
void CColorSettingWnd::on_palette(const QPoint& p) {
    if (!custom_mode() || !m_palette || !palette_rect().contains(p)) return;
    const quint32 argb = m_palette->selectedColour();
    // The colour is packed as alpha, red, green, blue from the top byte: 0xFF336699 gives 51, 102,
    // 153.
    m_rgb = {int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
    m_choice = kCustomChoice;
    for (int c = 0; c < 3; ++c) show_component(c);
    show_preview();
    move_marker(p);
}

void CColorSettingWnd::step(int component, int delta) {
    if (!custom_mode()) return;
    // Stops at the ends instead of wrapping: 255 and +1 stays 255. The step starts from the held
    // value, not from text still being typed.
    m_rgb[size_t(component)] = std::clamp(m_rgb[size_t(component)] + delta, 0, 255);
    m_choice = kCustomChoice;
    show_colour();
}

// Each edit is judged by itself: with 51 held for red, "12a" is refused and red shows 51 again,
// while a valid green beside it is still taken. In preset mode the edits are read-only, so there
// is nothing to take.
bool CColorSettingWnd::commit_edits() {
    if (!custom_mode()) return true;
    bool all_taken = true;
    for (size_t c = 0; c < m_edits.size(); ++c) {
        if (!m_edits[c]) continue;
        const std::optional<int> value = parse_component(m_edits[c]->text());
        if (!value) {
            all_taken = false;  // the edit shows the held value again below
            continue;
        }
        // Unchanged numbers leave the choice alone, so OK does not by itself turn a preset into a
        // custom colour.
        if (*value != m_rgb[c]) m_choice = kCustomChoice;
        m_rgb[c] = *value;
    }
    show_colour();
    return all_taken;
}

// Runs when Tab is released. Without the focus test, a Tab that had just reached the green or blue
// edit would be pulled back to the red one.
void CColorSettingWnd::edit_on_tab() {
    for (ui::Edit* edit : m_edits)
        if (edit && edit->lineEdit()->hasFocus()) return;  // already editing
    if (m_edits[0]) m_edits[0]->focusText();
}

void CColorSettingWnd::show_colour() {
    for (int c = 0; c < 3; ++c) show_component(c);
    show_preview();
    PlaceTargetMarker();
}

void CColorSettingWnd::show_component(int component) {
    if (ui::Edit* edit = m_edits[size_t(component)])
        edit->setText(QString::number(m_rgb[size_t(component)]));
}

void CColorSettingWnd::show_preview() {
    if (m_preview) m_preview->setBkColor(opaque(m_rgb[0], m_rgb[1], m_rgb[2]));
}

void CColorSettingWnd::move_marker(const QPoint& p) {
    if (!m_marker || !m_custom_panel) return;
    // An empty position means the point lies left of the panel; the marker then stays where it
    // was.
    const QString pos = marker_pos(p, m_custom_panel->position().left());
    if (!pos.isEmpty()) m_marker->setAttribute("pos", pos);
}

// The point comes from hue and lightness alone, so colours that differ only in saturation share
// one place.
void CColorSettingWnd::PlaceTargetMarker() {
    move_marker(palette_point(m_rgb[0], m_rgb[1], m_rgb[2], palette_rect()));
}

// The edits are taken before m_answered is set, so a refused OK leaves the window open and able to
// answer later. Cancel and close skip both the edits and the callback. The callback runs before
// the answer, so the opener already has the new colour when the answer reaches it.
void CColorSettingWnd::finish(const QString& answer_type) {
    if (m_answered) return;
    // A number still being typed counts; text that is no number is put back and OK waits for
    // the user to see the colour it would send.
    if (answer_type == kOk && !commit_edits()) return;
    m_answered = true;
    if (answer_type == kOk && m_confirmed) {
        const auto byte = [](int v) { return uint8_t(std::clamp(v, 0, 255)); };
        m_confirmed({{byte(m_rgb[0]), byte(m_rgb[1]), byte(m_rgb[2])}, m_choice});
    }
    m_app.popup_open = 0;
    answer(answer_type);
}

void CColorSettingWnd::onNotify(const ui::Notification& n) {
    if (!n.sender) return;
    const QString name = n.sender->name();
    if (n.type.compare(QLatin1String("selectchanged"), Qt::CaseInsensitive) == 0) {
        auto* option = qobject_cast<ui::Option*>(n.sender.data());
        // Only an option that is now selected sets the mode; the swatches' frames are options too
        // and are passed over here.
        if (option && option->isSelected() &&
            (option == m_preset_option || option == m_custom_option))
            on_mode_selected(name);
        return;
    }
    if (n.type == QLatin1String("colorchanged")) {
        on_palette(QPoint(int(n.wparam), int(n.lparam)));
        return;
    }
    if (n.type == QLatin1String("edit_return")) {
        for (const char* edit : kEdits)
            if (name == QLatin1String(edit)) {
                commit_edits();
                return;
            }
        return;
    }
    if (n.type != QLatin1String("click")) return;
    if (name == kOk || name == kCancel || name == kClose) return finish(name);
    // A swatch chosen with Space or through assistive technology: as a press on its middle.
    for (size_t i = 0; i < m_frames.size(); ++i)
        if (n.sender == m_frames[i] && m_swatches[i])
            return on_press(m_swatches[i]->position().center());
    for (const auto& b : kStepButtons)
        if (name == QLatin1String(b.name)) return step(b.component, b.delta);
}

// True means the key is used up here. Enter is OK unless a button has the keyboard, and Escape is
// Cancel.
bool CColorSettingWnd::onMessage(const ui::Message& m) {
    using T = ui::Message::Type;
    if (m.type == T::LeftDown) {
        on_press(m.point);
        return false;  // options and buttons still take the press
    }
    if (m.type == T::KeyDown && m.virtualKey == ui::kVkReturn && ui::Button::withKeyboard(this))
        return false;  // Enter on Cancel cancels
    if (m.type == T::KeyDown && m.virtualKey == ui::kVkReturn) {
        finish(kOk);
        return true;
    }
    if (m.type == T::KeyDown && m.virtualKey == ui::kVkEscape) {
        finish(kCancel);
        return true;
    }
    if (m.type == T::KeyUp && m.virtualKey == kVkTab && custom_mode()) edit_on_tab();
    return false;
}

// After finish this only accepts the event, so the owner gets no second answer. Otherwise the
// working colour is dropped: the callback is not called.
void CColorSettingWnd::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (Alt+F4): answered like the close button, so the main
    // window does not stay blocked.
    if (!m_answered) {
        m_answered = true;
        m_app.popup_open = 0;
        if (owner()) owner()->post(kClose);
    }
    event->accept();
}

}  // namespace kv::colours
