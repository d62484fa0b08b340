// CKeysMessageWnd, the single-key popup: the user toggles Shift, Ctrl and Alt by pressing them,
// and presses the key. OK hands the choice to the one who opened the popup and answers
// "button_singlekey"; Cancel (or closing the window) answers "button_singlekey_cancel" only.
// While the name field captures, every key, Enter, Esc and Tab included, is a key to choose:
// none of them confirms or cancels. The key chosen hands the keyboard to OK (see route_key).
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
    bool capturing() const { return m_capturing; }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void finish(bool ok);
    void show_modifier_labels();
    void capture(const ui::Message& m);
    // The name field takes the keyboard and the next key pressed.
    void capture_again(Qt::FocusReason reason);
    bool field_has_keyboard();

    KeyCapture m_capture;
    Chosen m_chosen;
    bool m_answered = false;
    bool m_capturing = true;
};

}  // namespace kv::buttons
