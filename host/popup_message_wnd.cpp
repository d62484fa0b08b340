#include "host/popup_message_wnd.h"

#include <algorithm>
#include <array>

#include "ui/button.h"
#include "ui/key_codes.h"

namespace kv::host {

namespace {

constexpr int kConfirmationLayout = 221;
constexpr int kMessageBoxLayout = 177;

// One row per kind: `label` names the control that shows the question, the other three are the
// notification types posted to the owner, so they must match what the receiver compares against.
struct Confirmation {
    int kind;
    const char* label;
    const char* ok;
    const char* cancel;
    const char* discard;  // empty: the kind has no third answer
};
// clang-format off
constexpr std::array<Confirmation, 5> kConfirmations{{
    {CPopupMessageWnd::kExit,        "exitprogramlabel",         "exit_program",          "exit_program_cancel",          ""},
    {CPopupMessageWnd::kNotDetected, "keyboardnotdetectedlabel", "keyboard_not_detected", "keyboard_not_detected_cancel", ""},
    {CPopupMessageWnd::kSave,        "applynewsettinglabel",     "save_profile_setting",  "save_profile_setting_cancel",  ""},
    {CPopupMessageWnd::kReset,       "resetallsettinglabel",     "reset_profile_default", "reset_profile_default_cancel", ""},
    {CPopupMessageWnd::kUnsaved,     "unsavedchangeslabel",      "unsaved_save",          "unsaved_cancel",               "unsaved_discard"},
}};
// clang-format on

// The buttons of the questions with two answers, and those of the question with three.
constexpr std::array<const char*, 2> kTwoAnswerButtons{"popup_message_ok_btn",
                                                       "popup_message_cancel_btn"};
constexpr std::array<const char*, 3> kThreeAnswerButtons{
    "popup_unsaved_save_btn", "popup_unsaved_discard_btn", "popup_unsaved_cancel_btn"};

// Null for a kind without a row, such as 1; the three answer functions below turn that into an
// empty string.
const Confirmation* confirmation(int kind) {
    for (const auto& c : kConfirmations)
        if (c.kind == kind) return &c;
    return nullptr;
}

// Indexed by the notice kind, so the order matters: 0 is the macro limit, 1 the repeat count.
constexpr std::array<const char*, 2> kNoticeLabels{"msgbox_macroovermax_label",
                                                   "msgbox_macrorepeat1_99_label"};

}  // namespace

// The number becomes part of a picture file name in set_up(), so it is forced into 1..5: 0 gives 1
// and 9 gives 5.
CPopupMessageWnd::CPopupMessageWnd(AppContext& app, ui::Control* owner, int kind,
                                   int profile_number)
    : PopupFrame(app, owner, kind, kConfirmationLayout),
      m_profile_number(std::clamp(profile_number, 1, 5)) {}

QString CPopupMessageWnd::ok_answer(int kind) {
    const Confirmation* c = confirmation(kind);
    return c ? QString(c->ok) : QString();
}

QString CPopupMessageWnd::cancel_answer(int kind) {
    const Confirmation* c = confirmation(kind);
    return c ? QString(c->cancel) : QString();
}

QString CPopupMessageWnd::discard_answer(int kind) {
    const Confirmation* c = confirmation(kind);
    return c ? QString(c->discard) : QString();
}

void CPopupMessageWnd::set_up() {
    for (const auto& c : kConfirmations) show_control(c.label, c.kind == kind());
    // The table alone decides the button set: only kUnsaved has a discard text, so kExit shows the
    // two-button set and kUnsaved the three-button one.
    const bool three = !discard_answer(kind()).isEmpty();
    for (const char* name : kTwoAnswerButtons) show_control(name, !three);
    for (const char* name : kThreeAnswerButtons) show_control(name, three);
    if (kind() == kUnsaved) {
        // The question names the profile: each profile has its picture.
        if (ui::Control* label = manager().find("unsavedchangeslabel"))
            label->setAttribute("bkimage",
                                QString("file='UnsavedProfile%1_Dialog.png' source='0,40,652,115'")
                                    .arg(m_profile_number));
    }
    m_app.popup_open = 1;
}

void CPopupMessageWnd::finish(Choice choice) {
    if (answered()) return;  // one answer per popup, however fast the keys come
    // dismissed() is overridden to come here, so the base class's reset of this flag does not run
    // and it has to be cleared on this path too.
    m_app.popup_open = 0;
    switch (choice) {
        case Choice::ok:
            return answer(ok_answer(kind()));
        case Choice::cancel:
            return answer(cancel_answer(kind()));
        case Choice::discard:
            return answer(discard_answer(kind()));
    }
}

void CPopupMessageWnd::onNotify(const ui::Notification& n) {
    if (n.type != QLatin1String("click") || !n.sender) return;
    // A copy, so the comparisons after a finish() no longer need the sender of a popup that is
    // closing.
    const QString name = n.sender->name();
    if (name == QLatin1String("popup_message_ok_btn") ||
        name == QLatin1String("popup_unsaved_save_btn"))
        finish(Choice::ok);
    if (name == QLatin1String("popup_message_cancel_btn") ||
        name == QLatin1String("popup_unsaved_cancel_btn"))
        finish(Choice::cancel);
    if (name == QLatin1String("popup_unsaved_discard_btn")) finish(Choice::discard);
}

bool CPopupMessageWnd::onMessage(const ui::Message& m) {
    if (m.type != ui::Message::Type::KeyDown) return false;
    if (m.virtualKey == ui::kVkReturn && ui::Button::withKeyboard(this))
        return false;  // it answers
    if (m.virtualKey == ui::kVkReturn) {
        finish(true);
        return true;
    }
    if (m.virtualKey == ui::kVkEscape) {
        finish(false);
        return true;
    }
    return false;
}

CMessageBoxWnd::CMessageBoxWnd(AppContext& app, ui::Control* owner, int kind)
    : PopupFrame(app, owner, kind, kMessageBoxLayout) {}

void CMessageBoxWnd::set_up() {
    for (size_t k = 0; k < kNoticeLabels.size(); ++k)
        show_control(kNoticeLabels[k], int(k) == kind());
    // Kind 1 leaves the flag alone, since the play-options window beneath still needs the main
    // window blocked; finish() must test the same kind, or closing the notice would release it
    // early.
    if (kind() == 0) m_app.popup_open = 1;
}

// OK, the close button, Enter and a dismissal all send this one answer, as a notice has nothing to
// choose.
void CMessageBoxWnd::finish() {
    if (answered()) return;
    if (kind() == 0) m_app.popup_open = 0;
    answer("msgbox_ok_btn");
}

void CMessageBoxWnd::onNotify(const ui::Notification& n) {
    if (n.type != QLatin1String("click") || !n.sender) return;
    const QString name = n.sender->name();
    if (name == QLatin1String("msgbox_ok_btn") || name == QLatin1String("msgbox_close_btn"))
        finish();
}

bool CMessageBoxWnd::onMessage(const ui::Message& m) {
    if (m.type == ui::Message::Type::KeyDown && m.virtualKey == ui::kVkReturn) {
        finish();
        return true;
    }
    return false;
}

}  // namespace kv::host
