// The confirmations (exit, mouse not detected, save, reset, a profile's unsaved
// changes) and the small notices (no room for another macro, repeat count out of range).
#pragma once

#include "host/popup_frame.h"

namespace kv::host {

// Kinds 2 exit, 3 mouse not detected, 4 save, 5 reset. OK or Enter answers the kind's
// question, Cancel or Escape its "_cancel" twin.
// Kind 6 asks about the unsaved changes of profile `profile_number` (1..5) with three buttons:
// Save or Enter ("unsaved_save"), Discard ("unsaved_discard"), Cancel or Escape
// ("unsaved_cancel").
class CPopupMessageWnd final : public PopupFrame {
  public:
    enum Kind { kExit = 2, kNotDetected = 3, kSave = 4, kReset = 5, kUnsaved = 6 };
    CPopupMessageWnd(AppContext& app, ui::Control* owner, int kind, int profile_number = 1);

    // The answers of a kind: OK first, cancel second; the third answer only kind 6 has.
    static QString ok_answer(int kind);
    static QString cancel_answer(int kind);
    static QString discard_answer(int kind);

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void dismissed() override { finish(false); }

  private:
    enum class Choice { ok, cancel, discard };
    void finish(Choice choice);
    void finish(bool ok) { finish(ok ? Choice::ok : Choice::cancel); }

    int m_profile_number;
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
