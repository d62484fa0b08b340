// The play options of a macro just given to a button: once, N times (1..99), while the
// button is held, or toggled on and off. OK hands the chosen macro_repeat to the opener's
// callback and answers "macro_playoption_ok"; Cancel, the close button, Escape and Alt+F4
// answer "macro_playoption_cancel" and hand nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/popup_frame.h"

namespace kv::macros {

class CMacroPlayOptionWnd final : public host::PopupFrame {
  public:
    static constexpr int kLayoutId = 179;
    QString window_class() const override { return QStringLiteral("MacroPlayOptionWnd"); }

    // The macro_repeat chosen with OK.
    using Chosen = std::function<void(int32_t macro_repeat)>;

    // For button slot `button` of profile `profile`; `owner` is the button's control.
    CMacroPlayOptionWnd(host::AppContext& app, ui::Control* owner, int button, int profile,
                        Chosen chosen = {});

    // Opens on `macro_repeat` instead of the button's play mode (a picture of the window).
    void open_on(int32_t macro_repeat) { m_open_on = macro_repeat; }

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void show_repeat_count(bool shown);
    void ok();
    void cancel();
    // The repeat count in the edit when it is a number 1..99; else opens the range box once.
    std::optional<int> valid_repeat_count();

    int m_button;
    int m_profile;
    std::optional<int32_t> m_open_on;
    Chosen m_chosen;
    int m_open_error_boxes = 0;
    bool m_answered = false;
};

}  // namespace kv::macros
