#include "host/popup_message_wnd.h"

#include <array>

namespace kv::host {

namespace {

constexpr int kConfirmationLayout = 221;
constexpr int kMessageBoxLayout = 177;
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;

struct Confirmation {
    int kind;
    const char* label;
    const char* ok;
    const char* cancel;
};
// clang-format off
constexpr std::array<Confirmation, 4> kConfirmations{{
    {CPopupMessageWnd::kExit,        "exitprogramlabel",         "exit_program",          "exit_program_cancel"},
    {CPopupMessageWnd::kNotDetected, "keyboardnotdetectedlabel", "keyboard_not_detected", "keyboard_not_detected_cancel"},
    {CPopupMessageWnd::kSave,        "applynewsettinglabel",     "save_profile_setting",  "save_profile_setting_cancel"},
    {CPopupMessageWnd::kReset,       "resetallsettinglabel",     "reset_profile_default", "reset_profile_default_cancel"},
}};
// clang-format on

const Confirmation* confirmation(int kind) {
    for (const auto& c : kConfirmations)
        if (c.kind == kind) return &c;
    return nullptr;
}

constexpr std::array<const char*, 2> kNoticeLabels{"msgbox_macroovermax_label",
                                                   "msgbox_macrorepeat1_99_label"};

}  // namespace

CPopupMessageWnd::CPopupMessageWnd(AppContext& app, ui::Control* owner, int kind)
    : PopupFrame(app, owner, kind, kConfirmationLayout) {}

QString CPopupMessageWnd::ok_answer(int kind) {
    const Confirmation* c = confirmation(kind);
    return c ? QString(c->ok) : QString();
}

QString CPopupMessageWnd::cancel_answer(int kind) {
    const Confirmation* c = confirmation(kind);
    return c ? QString(c->cancel) : QString();
}

void CPopupMessageWnd::set_up() {
    for (const auto& c : kConfirmations) show_control(c.label, c.kind == kind());
    m_app.popup_open = 1;
}

void CPopupMessageWnd::finish(bool ok) {
    if (answered()) return;  // one answer per popup, however fast the keys come
    m_app.popup_open = 0;
    answer(ok ? ok_answer(kind()) : cancel_answer(kind()));
}

void CPopupMessageWnd::onNotify(const ui::Notification& n) {
    if (n.type != QLatin1String("click") || !n.sender) return;
    if (n.sender->name() == QLatin1String("popup_message_ok_btn")) finish(true);
    if (n.sender->name() == QLatin1String("popup_message_cancel_btn")) finish(false);
}

bool CPopupMessageWnd::onMessage(const ui::Message& m) {
    if (m.type != ui::Message::Type::KeyDown) return false;
    if (m.virtualKey == kVkReturn) {
        finish(true);
        return true;
    }
    if (m.virtualKey == kVkEscape) {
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
    if (kind() == 0) m_app.popup_open = 1;
}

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
    if (m.type == ui::Message::Type::KeyDown && m.virtualKey == kVkReturn) {
        finish();
        return true;
    }
    return false;
}

}  // namespace kv::host
