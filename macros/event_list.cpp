#include "macros/event_list.h"

#include <algorithm>
#include <vector>

#include "macros/mouse_names.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "texts/text_tables.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/scroll_bar.h"

namespace kv::macros {

namespace {

const QString kListName = QStringLiteral("macro_item_list");
const QString kRowText = QStringLiteral("macro_type_name");
const char* const kRowKind = "kv_row_kind";

const QString kIconStart = QStringLiteral(
    "name=\"macro_type_icon\" float=\"true\" pos=\"12,4,26,18\" bordersize=\"0\" width=\"14\" "
    "height=\"14\" bkimage=\"%1\" ");
const QString kIconEnd = QStringLiteral(
    "bkcolor2=\"#FF757676\" bordercolor=\"#FF000000\" maxheight=\"10\" textcolor=\"#FF000000\" "
    "disabledtextcolor=\"#FFA7A6AA\"");

QString from(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

const QString kRowLine = QStringLiteral("kv_event_row_line");

ui::Control* make_icon(int row_kind, QWidget* parent) {
    auto* icon = new ui::Label(parent);
    const QString icon_list = icon_attributes(row_kind);
    if (!icon_list.isEmpty()) icon->applyAttributeList(icon_list);
    return icon;
}

bool is_press(int row_kind) {
    return row_kind == row_kind::kMouseDown || row_kind == row_kind::kWheelDownPress ||
           row_kind == row_kind::kWheelUpPress;
}

}  // namespace

QString icon_attributes(int row_kind) {
    switch (row_kind) {
        case row_kind::kDelay:
            return kIconStart.arg("MacroSignTimer.bmp") + "mask=\"0xff000000\" " + kIconEnd;
        case row_kind::kKeyDown:
            return kIconStart.arg("MacroSignDown.bmp") + kIconEnd;
        case row_kind::kKeyUp:
            return kIconStart.arg("MacroSignUp.bmp") + kIconEnd;
        case row_kind::kMouseDown:
        case row_kind::kMouseUp:
        case row_kind::kWheelDownPress:
        case row_kind::kWheelUpPress:
        case row_kind::kWheelDownRelease:
        case row_kind::kWheelUpRelease:
            return kIconStart.arg("MacroSignMouse2.bmp") + kIconEnd;
        default:
            return {};
    }
}

QString display_text(std::string_view text, int row_kind) {
    using texts::kMacroRowWords;
    switch (row_kind) {
        case row_kind::kDelay:
            return from(text) + from(texts::localized(kMacroRowWords[texts::kDelayWord]));
        case row_kind::kKeyDown:
        case row_kind::kKeyUp:
            return from(text);
        default:
            break;
    }
    const size_t suffix = is_press(row_kind) ? texts::kDownSuffix : texts::kUpSuffix;
    return from(shown_mouse_name(text)) + from(texts::localized(kMacroRowWords[suffix]));
}

std::optional<int> row_kind_of(const MacroEvent& event) {
    const std::string_view kind = fixed_text(event.kind);
    const std::string_view action = fixed_text(event.action);
    if (kind == "t") return row_kind::kDelay;
    const bool down = action == "down", up = action == "up";
    if (kind == "k" && (down || up)) return down ? row_kind::kKeyDown : row_kind::kKeyUp;
    if (kind == "m" && (down || up)) return down ? row_kind::kMouseDown : row_kind::kMouseUp;
    return std::nullopt;
}

ui::List* EventList::list() const {
    if (!m_list) m_list = m_controls.find<ui::List>(kListName);
    return m_list;
}

int EventList::count() const {
    const ui::List* l = list();
    return l ? l->count() : 0;
}

int EventList::selected() const {
    const ui::List* l = list();
    return l ? l->currentIndex() : -1;
}

void EventList::select(int row) {
    if (ui::List* l = list()) l->selectItem(row, false);
}

bool EventList::add(MacroRecord& macro, std::optional<std::string_view> stored, int row_kind,
                    bool insert, int position) {
    if (!list()) return false;
    if (add_macro_event(macro, stored, row_kind, insert, position) == AddOutcome::nothing)
        return false;
    const QString text = display_text(stored ? *stored : std::string_view(), row_kind);
    add_row(row_kind, text, insert, position);
    return true;
}

void EventList::fill(const MacroRecord& macro) {
    ui::List* l = list();
    if (!l) return;
    l->selectItem(-1, false);
    std::vector<std::pair<int, QString>> rows;
    const int n = valid_event_count(macro);
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const MacroEvent& event = macro.events[i];
        if (const std::optional<int> kind = row_kind_of(event))
            rows.emplace_back(*kind, display_text(fixed_text(event.text), *kind));
    }
    // Rows already there are reused, and the list places its rows once at the end rather
    // than for every row added or removed.
    const ui::Container::LayoutHold hold(l);
    const int reused = std::min(l->count(), int(rows.size()));
    for (int r = 0; r < reused; ++r) set_row(r, rows[size_t(r)].first, rows[size_t(r)].second);
    while (l->count() > int(rows.size())) l->removeAt(l->count() - 1);
    for (size_t r = size_t(reused); r < rows.size(); ++r)
        add_row(rows[r].first, rows[r].second, false, 0);
}

void EventList::clear() {
    if (ui::List* l = list()) {
        l->selectItem(-1, false);
        l->removeAll();
    }
}

void EventList::remove_row(int row) {
    if (ui::List* l = list()) {
        if (l->currentIndex() == row) l->selectItem(-1, false);
        l->removeAt(row);
    }
}

void EventList::set_row_text(int row, const QString& text) {
    ui::List* l = list();
    if (!l || row < 0 || row >= l->count()) return;
    if (ui::Control* label = l->itemAt(row)->find(kRowText)) label->setText(text);
}

void EventList::set_row(int row, int row_kind, const QString& text) {
    ui::Control* element = list()->itemAt(row);
    if (element->property(kRowKind).toInt() != row_kind) {
        // A new icon rather than a changed one: the kinds differ in attributes, not only values.
        auto* line = qobject_cast<ui::Container*>(element->find(kRowLine));
        if (line && line->count() == 2) {
            line->removeAt(0);
            line->addAt(make_icon(row_kind, line), 0);
        }
        element->setProperty(kRowKind, row_kind);
    }
    if (ui::Control* label = element->find(kRowText)) label->setText(text);
}

void EventList::add_row(int row_kind, const QString& text, bool insert, int position) {
    ui::List* l = list();
    // The skin's scroll bar look, given once to the bar the list has.
    if (ui::ScrollBar* bar = l->verticalScrollBar(); bar && bar != m_styled_bar) {
        const QString look = m_controls.defaultAttributes("VScrollBar");
        if (!look.isEmpty()) bar->applyAttributeList(look);
        m_styled_bar = bar;
    }

    auto* row = new ui::ListElement;
    row->applyAttributeList("height=\"20\"");
    row->setProperty(kRowKind, row_kind);
    auto* line = new ui::HorizontalLayout(row);
    line->applyAttributeList("width=\"340\" height=\"17\" inset=\"3,5,3,5\"");
    line->setObjectName(kRowLine);
    ui::Control* icon = make_icon(row_kind, line);
    auto* label = new ui::Label(line);
    label->applyAttributeList(
        "float=\"true\" pos=\"76,4,0,0\" width=\"200\" height=\"14\" bkcolor=\"#00000000\" "
        "textcolor=\"#00FFFFFF\"");
    label->setName(kRowText);
    label->setText(text);
    line->add(icon);
    line->add(label);
    row->add(line);
    if (insert && position <= l->count())
        l->addAt(row, position);
    else
        l->add(row);
}

}  // namespace kv::macros
