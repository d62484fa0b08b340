// CKeysMessageWnd, the single-key popup: the user toggles Shift, Ctrl and Alt by pressing them,
// and presses the key. OK hands the choice to the one who opened the popup and answers
// "button_singlekey"; Cancel (or closing the window) answers "button_singlekey_cancel" only.
// Every key, Enter and Esc included, is a key to choose here: none of them confirms or cancels.
#pragma once

#include <functional>

#include "buttons/key_capture.h"
#include "host/popup_frame.h"

class QCloseEvent;

namespace kv::buttons {

class CKeysMessageWnd final : public host::PopupFrame {
  public:
    static constexpr int kLayoutId = 220;
    QString window_class() const override { return QStringLiteral("KeysPopupWnd"); }

    using Chosen = std::function<void(const KeyChoice&)>;

    // `chosen` runs once, on OK.
    CKeysMessageWnd(host::AppContext& app, ui::Control* owner, Chosen chosen);

    uint8_t modifiers() const { return m_capture.modifiers(); }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void finish(bool ok);
    void show_modifier_labels();

    KeyCapture m_capture;
    Chosen m_chosen;
    bool m_answered = false;
};

}  // namespace kv::buttons
