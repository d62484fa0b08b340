// The main control page: the seven button boxes beside the mouse picture. A click opens the
// function menu of that button, a choice stores its function in the shown profile, "Single Key"
// asks for the key in its popup, and moving over a box lights its part of the mouse picture.
#pragma once

#include <QPoint>
#include <QPointer>
#include <array>
#include <cstdint>

#include "host/page.h"
#include "host/page_host.h"

namespace kv::ui {
class Control;
class PopupMenu;
}  // namespace kv::ui

namespace kv::buttons {

class CKeysMessageWnd;
struct KeyChoice;

class MainControlPage final : public host::Page {
  public:
    static constexpr int kWarningTimer = 14;
    static constexpr int kWarningMs = 4000;

    explicit MainControlPage(host::PageHost& host) : m_host(host) {}

    host::PageRoutes routes() const override;
    void set_up() override;
    void notify(const ui::Notification& n) override;
    void command(int id) override;
    void timer(int id) override;
    bool filter_input(const ui::Message& m) override;
    void show_profile(int index) override;
    void add_screenshots(host::Screenshots& shots) override;

    // A click on a button box (`button_1_btn`..`button_7_btn`).
    void OpenFunctionMenu(ui::Control* button);
    void ApplyMenuCommand(int id);
    void RefreshButtonLabels(int index);
    void UpdateButtonHighlight(const QPoint& p);

    bool menu_open() const { return m_menu_open; }
    bool warning_shown() const { return m_warning_shown; }
    // The menu opened last, while it is open (screenshots and tests reach its entries).
    ui::PopupMenu* open_menu() const;
    // The key popup opened last, while it is open.
    CKeysMessageWnd* key_popup() const;

  private:
    ui::Control* button(int slot) const;
    void show_warning(int slot);
    void end_warning();
    void take_single_key(int profile, int slot, const KeyChoice& choice);
    // False when the profile editor refused the change.
    bool store_button(int profile, int slot, int32_t code, int32_t param);

    host::PageHost& m_host;
    bool m_menu_open = false;
    bool m_warning_shown = false;
    QPointer<ui::PopupMenu> m_menu;
    QPointer<CKeysMessageWnd> m_key_popup;
    std::array<int8_t, 7> m_highlighted{-1, -1, -1, -1, -1, -1, -1};
};

}  // namespace kv::buttons
