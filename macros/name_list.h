// The name list of the macro page (`macro_name_list`): one row per macro of the working set,
// each with a read-only name edit named "macro_file_name_<number>" that rename opens.
#pragma once

#include <QString>
#include <functional>

#include "profiles/macro_record.h"

namespace kv::ui {
class Edit;
class List;
class PaintManager;
}  // namespace kv::ui

namespace kv::macros {

// "macro_file_name_1" .. "macro_file_name_15" for slot 0 .. 14.
QString name_edit_name(int slot);
// The slot whose name edit is `name`, or -1.
int slot_of_name_edit(const QString& name);

class NameList {
  public:
    explicit NameList(ui::PaintManager& controls) : m_controls(controls) {}

    // Called with the row a click chose (rows have no name the main window could route by).
    void on_click(std::function<void(int row)> handler) { m_on_click = std::move(handler); }

    ui::List* list() const;
    int count() const;
    int selected() const;  // -1 when none
    void select(int row);
    ui::Edit* edit(int row) const;

    // One row per macro of the set, in slot order.
    void show(const profiles::MacroSet& set);
    void add_row(int slot, const QString& name);
    // Removes row `row`; the later rows' edits take the names of their new slots.
    void remove_row(int row);

  private:
    ui::PaintManager& m_controls;
    std::function<void(int)> m_on_click;
};

}  // namespace kv::macros
