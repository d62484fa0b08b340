#include "macros/name_list.h"

#include "profiles/fixed_text.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/utf8_text.h"

namespace kv::macros {

namespace {
const QString kListName = QStringLiteral("macro_name_list");
const QString kEditPrefix = QStringLiteral("macro_file_name_");
}  // namespace

QString name_edit_name(int slot) {
    return kEditPrefix + QString::number(slot + 1);
}

int slot_of_name_edit(const QString& name) {
    if (!name.startsWith(kEditPrefix)) return -1;
    bool ok = false;
    const int number = name.mid(kEditPrefix.size()).toInt(&ok);
    return ok && number >= 1 && number <= profiles::kUsableMacros &&
                   name == name_edit_name(number - 1)
               ? number - 1
               : -1;
}

ui::List* NameList::list() const {
    return m_controls.find<ui::List>(kListName);
}

int NameList::count() const {
    const ui::List* l = list();
    return l ? l->count() : 0;
}

int NameList::selected() const {
    const ui::List* l = list();
    return l ? l->currentIndex() : -1;
}

void NameList::select(int row) {
    if (ui::List* l = list()) l->selectItem(row, false);
}

ui::Edit* NameList::edit(int row) const {
    ui::List* l = list();
    if (!l || row < 0 || row >= l->count()) return nullptr;
    return qobject_cast<ui::Edit*>(l->itemAt(row)->find(name_edit_name(row)));
}

void NameList::show(const profiles::MacroSet& set) {
    ui::List* l = list();
    if (!l) return;
    l->selectItem(-1, false);
    const ui::Container::LayoutHold hold(l);  // the rows are placed once, at the end
    l->removeAll();
    const int n = profiles::usable_macro_count(set);
    for (int i = 0; i < n; ++i) {
        const std::string_view name = profiles::fixed_text(set.macros[i].macro_name);
        add_row(i, ui::from_utf8(name));
    }
}

// The row goes to the end of the list whatever `slot` is, so `slot` must equal the current count
// or edit() will not find it.
void NameList::add_row(int slot, const QString& name) {
    ui::List* l = list();
    if (!l) return;
    auto* row = new ui::ListElement;
    row->applyAttributeList("height=\"18\"");
    auto* line = new ui::HorizontalLayout(row);
    line->applyAttributeList("width=\"318\" height=\"18\" inset=\"3,5,3,5\"");
    auto* edit = new ui::Edit(line);
    edit->applyAttributeList(
        "float=\"true\" pos=\"3,-2,0,0\" width=\"120\" height=\"18\" bkcolor=\"#00000000\" "
        "textcolor=\"#00FFFFFF\" ");
    edit->setText(name);
    edit->setName(name_edit_name(slot));
    edit->setReadOnly(true);
    auto* label = new ui::Label(line);
    label->applyAttributeList(
        "float=\"true\" pos=\"129,0,0,0\" width=\"190\" height=\"18\" bkcolor=\"#00000000\" "
        "textcolor=\"#00FFFFFF\"");
    label->setAttribute("bkimage", "file='MacroName_hot.png' source='123,0,318,18' ");
    line->add(edit);
    line->add(label);
    row->add(line);
    // The row's index is looked up at click time because removals shift it. The handler captures
    // `this`, so the NameList must outlive its rows.
    row->setNotifyHandler([this, row](const ui::Notification& n) {
        if (n.type != QLatin1String("itemclick")) return false;
        if (m_on_click) m_on_click(list()->rowOf(row));
        return true;
    });
    l->add(row);
}

void NameList::remove_row(int row) {
    ui::List* l = list();
    if (!l || row < 0 || row >= l->count()) return;
    l->selectItem(-1, false);
    l->removeAt(row);
    // With four rows and row 1 removed, "macro_file_name_3" now sits in row 1 and becomes
    // "macro_file_name_2". Going upwards frees each name before the next edit takes it.
    for (int r = row; r < l->count(); ++r)
        if (ui::Control* e = l->itemAt(r)->find(name_edit_name(r + 1)))
            e->setName(name_edit_name(r));
}

}  // namespace kv::macros
