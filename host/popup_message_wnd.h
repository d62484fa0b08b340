// The confirmations (exit, mouse not detected, save, reset) and the small
// notices (no room for another macro, repeat count out of range).
#pragma once

#include "host/popup_frame.h"

namespace kv::host {

// Kinds 2 exit, 3 mouse not detected, 4 save, 5 reset. OK or Enter answers the kind's
// question, Cancel or Escape its "_cancel" twin.
class CPopupMessageWnd final : public PopupFrame {
  public:
    enum Kind { kExit = 2, kNotDetected = 3, kSave = 4, kReset = 5 };
    CPopupMessageWnd(AppContext& app, ui::Control* owner, int kind);

    // The answers of a kind: OK first, cancel second.
    static QString ok_answer(int kind);
    static QString cancel_answer(int kind);

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void dismissed() override { finish(false); }

  private:
    void finish(bool ok);
};

// Kind 0: no room for another macro (blocks the main window); kind 1: repeat count outside
// 1..99 (over the play-options window, which keeps the main window blocked).
class CMessageBoxWnd final : public PopupFrame {
  public:
    CMessageBoxWnd(AppContext& app, ui::Control* owner, int kind);

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void dismissed() override { finish(); }

  private:
    void finish();
};

}  // namespace kv::host
