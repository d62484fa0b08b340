/*
 * Lets the user choose how a button's macro plays and turns the choice into a single macro_repeat
 * number. set_up fills the combo and selects the row for the current number; changing the row
 * shows or hides the repeat count; OK checks the count, then converts row and count back. OK,
 * Cancel and a plain close share m_answered, so only the first of them answers the owner. While
 * the range box is open, m_open_error_boxes holds back clicks, selections and keys. popup_open is
 * 1 from set_up until one of the three clears it.
 */
#include "macros/macro_play_option_wnd.h"

#include <QCloseEvent>

#include "host/popup_message_wnd.h"
#include "macros/delay_text.h"
#include "macros/play_mode.h"
#include "texts/text_tables.h"
#include "ui/combo.h"
#include "ui/edit.h"
#include "ui/key_codes.h"
#include "ui/utf8_text.h"

namespace kv::macros {

namespace {

const QString kCombo = QStringLiteral("macro_playback_combo");
const QString kRepeatLabel = QStringLiteral("macro_repeattimes_label");
const QString kRepeatEdit = QStringLiteral("macro_repeattimes_edit");
constexpr int kRepeatRangeBox = 1;

}  // namespace

CMacroPlayOptionWnd::CMacroPlayOptionWnd(host::AppContext& app, ui::Control* owner, int button,
                                         int profile, Chosen chosen)
    : PopupFrame(app, owner, 0, kLayoutId),
      m_button(button),
      m_profile(profile),
      m_chosen(std::move(chosen)) {
    setObjectName(QStringLiteral("MacroPlayOptionWnd"));
}

void CMacroPlayOptionWnd::set_up() {
    show_repeat_count(false);
    if (auto* edit = manager().find<ui::Edit>(kRepeatEdit)) {
        edit->setAttribute("font", "4");
        edit->setBkColor(0xFF000000);
        edit->setAttribute("nativebkcolor", "#FF000000");
        edit->setAttribute("textcolor", "#00FFFFFF");
        edit->setMaxChars(2);
    }
    auto* combo = manager().find<ui::Combo>(kCombo);
    // Rows go only into an empty combo, so running set_up again adds no duplicates. Their order
    // has to match the play_item values, because the row index is compared with play_item::kTimes
    // and passed to macro_repeat_of as it is.
    if (combo && combo->count() == 0) {
        combo->setAttribute("dropboxsize", "0,600");
        combo->setAttribute("itemhotbkcolor", "#FFFF3C3C");
        combo->setAttribute("itemselectedbkcolor", "#FF3C3C3C");
        for (size_t row : {texts::kPlayOnce, texts::kPlayNTimes, texts::kPlayWhilePressed,
                           texts::kToggleContinuous}) {
            auto* item = new ui::ListLabelElement;
            item->setText(ui::from_utf8(texts::localized(texts::kPlayOptions[row])));
            combo->add(item);
        }
    }

    int32_t repeat = 0;
    // Only slots 0 to 6 of profiles 0 to 4 are looked up; other numbers never reach the
    // macro_repeat array and the window opens on play once. A value given through open_on wins in
    // both cases.
    const bool known = m_button >= 0 && m_button <= 6 && m_profile >= 0 && m_profile <= 4;
    if (known) repeat = m_app.editor.record(m_profile).macro_repeat[m_button];
    if (m_open_on) repeat = *m_open_on;
    const int item = known || m_open_on ? play_item_of(repeat) : play_item::kOnce;
    if (combo) combo->selectItem(item, false);
    // For this row macro_repeat is the count itself: a stored 5 selects the N times row and puts 5
    // into the edit.
    if (item == play_item::kTimes) {
        show_repeat_count(true);
        if (auto* edit = manager().find<ui::Edit>(kRepeatEdit))
            edit->setText(QString::number(repeat));
    }
    m_app.popup_open = 1;
}

void CMacroPlayOptionWnd::show_repeat_count(bool shown) {
    auto* label = manager().find(kRepeatLabel);
    auto* edit = manager().find<ui::Edit>(kRepeatEdit);
    if (label) {
        label->setShown(shown);
        if (shown) {
            label->setAttribute("font", "0");
            label->setText(
                ui::from_utf8(texts::localized(texts::kPlayOptions[texts::kRepeatLabel])));
        }
    }
    if (edit) {
        edit->setShown(shown);
        if (shown) edit->focusText();
    }
}

void CMacroPlayOptionWnd::onNotify(const ui::Notification& n) {
    const QString name = n.sender ? n.sender->name() : QString();
    // The message box's answer, compared ignoring case like every popup answer.
    if (n.type.compare(QLatin1String("msgbox_ok_btn"), Qt::CaseInsensitive) == 0) {
        // Lets this window take input again and puts the focus back on the number that was
        // refused.
        m_open_error_boxes = 0;
        if (auto* edit = manager().find<ui::Edit>(kRepeatEdit)) edit->focusText();
        return;
    }
    // The box's own answer has to be handled above this check. Below it, clicks and selections are
    // dropped while the box is open, so OK cannot run a second time behind it.
    if (m_open_error_boxes > 0) return;
    if (n.type == QLatin1String("itemselect") && name == kCombo) {
        auto* combo = manager().find<ui::Combo>(kCombo);
        if (combo && combo->count() > 0)
            show_repeat_count(combo->currentIndex() == play_item::kTimes);
        return;
    }
    if (n.type != QLatin1String("click")) return;
    if (name == QLatin1String("macroplay_ok_btn")) ok();
    if (name == QLatin1String("macroplay_cancel_btn") ||
        name == QLatin1String("macroplay_close_btn"))
        cancel();
}

bool CMacroPlayOptionWnd::onMessage(const ui::Message& m) {
    // With the range box open, Enter and Escape are left unhandled, so neither confirms or cancels
    // this window behind the box.
    if (m.type != ui::Message::Type::KeyDown || m_open_error_boxes > 0) return false;
    if (m.virtualKey == ui::kVkReturn) {
        ok();
        return true;
    }
    if (m.virtualKey == ui::kVkEscape) {
        cancel();
        return true;
    }
    return false;
}

// After OK or Cancel m_answered is already set, so a close that follows them posts no second
// answer to the owner.
void CMacroPlayOptionWnd::closeEvent(QCloseEvent* event) {
    // Closed by the window manager (Alt+F4): the main window must not stay blocked.
    if (!m_answered) {
        m_answered = true;
        m_app.popup_open = 0;
        if (owner()) owner()->post("macro_playoption_cancel");
    }
    PopupFrame::closeEvent(event);
}

std::optional<int> CMacroPlayOptionWnd::valid_repeat_count() {
    auto* edit = manager().find<ui::Edit>(kRepeatEdit);
    if (!edit) return std::nullopt;
    const std::string text = edit->text().trimmed().toStdString();
    // Surrounding blanks are dropped, so " 7 " gives 7. An empty edit, text that is no whole
    // number, 0 and counts above kMaxPlayTimes all end in the range box and nullopt.
    const std::optional<int> count = text.empty() ? std::nullopt : parse_whole_number(text);
    if (count && *count >= 1 && *count <= profiles::kMaxPlayTimes) return count;
    if (m_open_error_boxes == 0) {
        auto* box = new host::CMessageBoxWnd(m_app, edit, kRepeatRangeBox);
        // The box counts as open only when it was really shown. Otherwise no answer would come to
        // reset the counter, and this window would go on ignoring its buttons and keys.
        if (box->show_at({}))
            m_open_error_boxes = 1;
        else
            box->deleteLater();
    }
    return std::nullopt;
}

void CMacroPlayOptionWnd::ok() {
    if (m_answered || !owner() || !manager().find<ui::Edit>(kRepeatEdit)) return;
    auto* combo = manager().find<ui::Combo>(kCombo);
    const int item = combo ? combo->currentIndex() : -1;
    // Without a selected row there is nothing to convert, and the window stays open unanswered.
    if (item < 0) return;
    int count = 1;
    if (item == play_item::kTimes) {
        const std::optional<int> valid = valid_repeat_count();
        if (!valid) return;
        count = *valid;
    }
    // Marked as answered before the callback and the answer run, so a close or another OK set off
    // by either finds nothing left to do. The callback gets its number before the owner is told.
    m_answered = true;
    m_app.popup_open = 0;
    if (const std::optional<int32_t> repeat = macro_repeat_of(item, count); repeat && m_chosen)
        m_chosen(*repeat);
    answer("macro_playoption_ok", item);
}

void CMacroPlayOptionWnd::cancel() {
    if (m_answered) return;
    m_answered = true;
    m_app.popup_open = 0;
    answer("macro_playoption_cancel");
}

}  // namespace kv::macros
