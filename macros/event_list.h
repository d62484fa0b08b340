// The event list of the macro page (`macro_item_list`): one row per event of the current
// macro, with an icon for its kind and its text in the current language. AddMacroEvent adds a
// row and, given a stored text, the event itself.
#pragma once

#include <QPointer>
#include <QString>
#include <optional>
#include <string_view>

#include "profiles/macro_record.h"

namespace kv::ui {
class List;
class PaintManager;
class ScrollBar;
}  // namespace kv::ui

namespace kv::macros {

// What a row shows for an event of `row_kind` with stored text `text`, in the current language.
QString display_text(std::string_view text, int row_kind);
// The row kind an event is shown with; nullopt for events that get no row.
std::optional<int> row_kind_of(const profiles::MacroEvent& event);

class EventList {
  public:
    explicit EventList(ui::PaintManager& controls) : m_controls(controls) {}

    ui::List* list() const;
    int count() const;
    int selected() const;  // -1 when none
    void select(int row);

    // AddMacroEvent: adds the row (at `position` when `insert`, else at the end) and, with a
    // stored text, the event to `macro`. False when neither was added (an insert past the end,
    // a full macro, or no list).
    bool add(profiles::MacroRecord& macro, std::optional<std::string_view> stored, int row_kind,
             bool insert = false, int position = 0);
    // The rows of `macro`'s events; the macro is not changed.
    void fill(const profiles::MacroRecord& macro);
    void clear();
    void remove_row(int row);
    void set_row_text(int row, const QString& text);

  private:
    void add_row(int row_kind, const QString& text, bool insert, int position);
    // Shows another event in an existing row.
    void set_row(int row, int row_kind, const QString& text);
    ui::PaintManager& m_controls;
    // The list, found once: looking it up by name walks every control of the window.
    mutable QPointer<ui::List> m_list;
    const ui::ScrollBar* m_styled_bar = nullptr;
};

}  // namespace kv::macros
