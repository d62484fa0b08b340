/*
 * Turns the main window's LED switch and colour options into changes of the profile, the mouse and
 * the profile pictures. notify switches the LED or opens the colour window for the shown profile.
 * On OK, take_colour stores the colour through the editor and then applies it to the mouse; the
 * window's answer afterwards repaints the pictures from the stored record. The kColour bit in the
 * shared popup_flags keeps a second colour window from opening.
 */
#include "colours/colour_page.h"

#include <QDebug>

#include "colours/apply_colour.h"
#include "colours/color_setting_wnd.h"
#include "colours/colour_settings.h"
#include "colours/profile_images.h"
#include "ui/button.h"

namespace kv::colours {

namespace {

const QString kLedOption = QStringLiteral("ledlightonoffoption");

// "profile3clrsettingoption" or "kprofile3clrsettingoption" gives profile index 2; else -1.
int colour_option_profile(const QString& name) {
    for (int index = 0; index < profiles::kProfileCount; ++index)
        for (const char* prefix : {"profile", "kprofile"})
            if (name == QString("%1%2clrsettingoption").arg(prefix).arg(index + 1)) return index;
    return -1;
}

bool is(const QString& type, const char* text) {
    return type.compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The names must match those colour_option_profile recognises, with profile numbers from 1. The
// bit beside each answer is the one open_colour_window sets.
host::PageRoutes ColourPage::routes() const {
    host::PageRoutes r;
    r.controls = {kLedOption};
    for (int number = 1; number <= profiles::kProfileCount; ++number)
        for (const char* prefix : {"profile", "kprofile"})
            r.controls << QString("%1%2clrsettingoption").arg(prefix).arg(number);
    for (const char* answer : {"colorwnd_ok_btn", "colorwnd_cancel_btn", "colorwnd_close_btn"})
        r.answers.emplace_back(answer, host::popup_bit::kColour);
    return r;
}

void ColourPage::notify(const ui::Notification& n) {
    if (!n.sender) return;
    const QString name = n.sender->name();
    if (name == kLedOption) {
        if (auto* led = qobject_cast<ui::Option*>(n.sender.data());
            led && is(n.type, "selectchanged"))
            switch_led(led->isSelected());
        return;
    }
    if (n.type != QLatin1String("click")) return;
    const int index = colour_option_profile(name);
    // Only the shown profile's colour can be set.
    if (index < 0 || index != m_host.state().shown_profile) return;
    const QPoint screen = m_host.window().toScreen(n.point);
    open_colour_window(n.sender, index, screen);
}

// The callback holds this page and the index, so the page must outlive the window, and the colour
// goes to the profile the window was opened for.
bool ColourPage::open_colour_window(ui::Control* owner, int index, const QPoint& point) {
    uint32_t& flags = m_host.state().popup_flags;
    if (flags & host::popup_bit::kColour) return false;
    auto* window = new CColorSettingWnd(
        m_host.app(), owner, index,
        [this, index](const LedColour& colour) { take_colour(index, colour); });
    // The bit is set only once the window is showing; a failed show leaves it clear, so the next
    // click can try again.
    if (!window->show_at(point)) {
        window->deleteLater();
        return false;
    }
    m_window = window;
    flags |= host::popup_bit::kColour;
    return true;
}

// A colour the editor refuses changes nothing: the pictures and the mouse keep the stored one.
void ColourPage::take_colour(int index, const LedColour& colour) {
    if (const profiles::EditResult result = store_led_colour(m_host.app().editor, index, colour);
        !result) {
        qWarning().noquote() << "Colour not taken:" << result.error.c_str();
        return;
    }
    // Must follow the store, because ApplyColour sends the colour the profile holds.
    ApplyColour(m_host, index);
}

void ColourPage::switch_led(bool lit) {
    store_led_on(m_host.app().editor, lit);
    m_host.device().apply_led(lit);
}

// The pictures and the mouse take the stored colour again.
void ColourPage::edits_discarded(int index, const profiles::ProfileRecord& dropped) {
    // The record now holds the stored colour again. If only other settings were dropped, neither
    // the pictures nor the mouse are touched.
    if (!colour_differs(dropped, m_host.app().editor.record(index))) return;
    recolour(index);
    ApplyColour(m_host, index);
}

// Hands the painting to a file job, which paints from copies of the folders and the colour; the
// windows reload the pictures when it finishes.
void ColourPage::recolour(int index) {
    const profiles::ProfileRecord& record = m_host.app().editor.record(index);
    const platform::ProgramFolders& folders = m_host.app().folders;
    start_composing(m_host.device(), *m_host.app().notices,
                    {folders.skins, folders.user_pictures()}, index,
                    {record.led_rgb[0], record.led_rgb[1], record.led_rgb[2]});
}

// The window has closed: the pictures show the profile's colour, the one OK stored or, after
// Cancel and close, the one it held.
void ColourPage::answer(const ui::Notification&) {
    recolour(m_host.state().shown_profile);
}

}  // namespace kv::colours
