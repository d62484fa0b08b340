/*
 * Shows the events of a macro as rows in a list control. Two free functions turn an event into a
 * row kind and a row kind into the words shown, and EventRow paints both in a single widget.
 * EventList finds the list by name and builds rows from them. Adding an event goes through the
 * record first, so a refused event leaves no row behind. The other calls touch only the list:
 * whoever removes or rewords a row must change the record too.
 */
#include "macros/event_list.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "macros/mouse_names.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "texts/text_tables.h"
#include "ui/image_spec.h"
#include "ui/list.h"
#include "ui/paint_manager.h"
#include "ui/scroll_bar.h"
#include "ui/utf8_text.h"

namespace kv::macros {

namespace row_kind = profiles::row_kind;

namespace {

const QString kListName = QStringLiteral("macro_item_list");
const QString kRowText = QStringLiteral("macro_type_name");

// The picture a row kind shows, with the colour keyed out of it; no file for kinds outside
// the table.
struct RowIcon {
    const char* file = nullptr;
    std::optional<quint32> mask;
};

// All six mouse and wheel kinds share one picture, so only the words tell a press from a release.
// The null file of an unlisted kind makes paint skip the icon.
RowIcon row_icon(int row_kind) {
    switch (row_kind) {
        case row_kind::kDelay:
            return {"MacroSignTimer.bmp", 0xff000000u};
        case row_kind::kKeyDown:
            return {"MacroSignDown.bmp", {}};
        case row_kind::kKeyUp:
            return {"MacroSignUp.bmp", {}};
        case row_kind::kMouseDown:
        case row_kind::kMouseUp:
        case row_kind::kWheelDownPress:
        case row_kind::kWheelUpPress:
        case row_kind::kWheelDownRelease:
        case row_kind::kWheelUpRelease:
            return {"MacroSignMouse2.bmp", {}};
        default:
            return {};
    }
}

// One row: a single control that draws its kind's icon and its text. The skin's row is a
// 340x17 line holding a 14x14 icon at (12,4) and a 200x14 text at (76,4); the line clips
// both to 13 rows, and so does the drawing here. Four widgets a row cost Qt far more to
// polish, show and paint than the drawing itself, which matters while recording.
class EventRow : public ui::Control {
  public:
    EventRow(int row_kind, const QString& text) {
        setName(kRowText);
        setTextColor(0x00FFFFFFu);
        m_text = text;
        set_kind(row_kind);
    }
    int kind() const { return m_kind; }
    // Kind, icon and image file change together here, since paint takes the file from the spec and
    // the mask from the icon.
    void set_kind(int row_kind) {
        m_kind = row_kind;
        m_icon = row_icon(row_kind);
        m_icon_spec.file = m_icon.file ? QString::fromLatin1(m_icon.file) : QString();
        update();
    }

  protected:
    void paint(QPainter& painter) override {
        // Both boxes start at 4 and are 14 high, so they would end at 18, one past the line's 17.
        // Intersecting with the line leaves 13 rows. Only the clip shrinks: drawing still gets the
        // full box, so the picture is cut, not squeezed.
        static const QRect kLine(0, 0, 340, 17), kIcon(12, 4, 14, 14), kText(76, 4, 200, 14);
        if (ui::PaintManager* pm = m_icon.file ? manager() : nullptr) {
            painter.save();
            painter.setClipRect(kIcon & kLine);
            ui::drawImage(painter, pm->image(m_icon_spec.file, m_icon.mask), m_icon_spec, kIcon);
            painter.restore();
        }
        painter.save();
        painter.setClipRect(kText & kLine);
        ui::paintText(painter, kText, m_text, textStyle());
        painter.restore();
    }

  private:
    int m_kind = 0;
    RowIcon m_icon;
    ui::ImageSpec m_icon_spec;
};

EventRow* event_row(ui::Control* row) {
    return dynamic_cast<EventRow*>(row);
}

bool is_press(int row_kind) {
    return row_kind == row_kind::kMouseDown || row_kind == row_kind::kWheelDownPress ||
           row_kind == row_kind::kWheelUpPress;
}

}  // namespace

// A delay shows its stored text and the delay word, and a key shows its text alone. Everything
// else takes the mouse path, where a kind that is_press does not know gets the release suffix.
QString display_text(std::string_view text, int row_kind) {
    using texts::kMacroRowWords;
    switch (row_kind) {
        case row_kind::kDelay:
            return ui::from_utf8(text) +
                   ui::from_utf8(texts::localized(kMacroRowWords[texts::kDelayWord]));
        case row_kind::kKeyDown:
        case row_kind::kKeyUp:
            return ui::from_utf8(text);
        default:
            break;
    }
    const size_t suffix = is_press(row_kind) ? texts::kDownSuffix : texts::kUpSuffix;
    return ui::from_utf8(shown_mouse_name(text)) +
           ui::from_utf8(texts::localized(kMacroRowWords[suffix]));
}

// A delay is known by its kind alone, while keys and mouse buttons also need "down" or "up". The
// wheel kinds are never returned; the mouse kinds used instead have the same picture, and the
// suffix depends only on press or release.
std::optional<int> row_kind_of(const profiles::MacroEvent& event) {
    const std::string_view kind = profiles::fixed_text(event.kind);
    const std::string_view action = profiles::fixed_text(event.action);
    if (kind == "t") return row_kind::kDelay;
    const bool down = action == "down", up = action == "up";
    if (kind == "k" && (down || up)) return down ? row_kind::kKeyDown : row_kind::kKeyUp;
    if (kind == "m" && (down || up)) return down ? row_kind::kMouseDown : row_kind::kMouseUp;
    return std::nullopt;
}

// May return null, so callers check it. A failed search is not remembered, and the QPointer turns
// null when the list is destroyed, so in both cases the next call searches again.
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

bool EventList::add(profiles::MacroRecord& macro, std::optional<std::string_view> stored,
                    int row_kind, bool insert, int position) {
    if (!list()) return false;
    // The record decides first. Insert and position go unchanged to both record and list, which
    // keeps the two in the same order.
    if (profiles::add_macro_event(macro, stored, row_kind, insert, position) ==
        profiles::AddOutcome::nothing)
        return false;
    const QString text = display_text(stored ? *stored : std::string_view(), row_kind);
    add_row(row_kind, text, insert, position);
    return true;
}

void EventList::fill(const profiles::MacroRecord& macro) {
    ui::List* l = list();
    if (!l) return;
    // The rows are about to stand for other events, so an old selection would point at the wrong
    // one.
    l->selectItem(-1, false);
    std::vector<std::pair<int, QString>> rows;
    const int n = profiles::valid_event_count(macro);
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        const profiles::MacroEvent& event = macro.events[i];
        if (const std::optional<int> kind = row_kind_of(event))
            rows.emplace_back(*kind, display_text(profiles::fixed_text(event.text), *kind));
    }
    // Rows already there are reused, and the list places its rows once at the end rather
    // than for every row added or removed.
    const ui::Container::LayoutHold hold(l);
    // With 5 rows there and 3 wanted, 3 are rewritten and 2 removed from the end; with 3 there and
    // 5 wanted, 3 are rewritten and 2 added.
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
        // The selection must go before the row does, or it would be left naming a row that is
        // gone.
        if (l->currentIndex() == row) l->selectItem(-1, false);
        l->removeAt(row);
    }
}

void EventList::set_row_text(int row, const QString& text) {
    ui::List* l = list();
    if (!l || row < 0 || row >= l->count()) return;
    l->itemAt(row)->setText(text);
}

// Needs an existing list and a row within it; fill makes sure of both. The kind is set only when
// it differs, which saves looking up the icon again.
void EventList::set_row(int row, int row_kind, const QString& text) {
    ui::Control* element = list()->itemAt(row);
    if (EventRow* event = event_row(element); event && event->kind() != row_kind)
        event->set_kind(row_kind);
    element->setText(text);
}

// Needs an existing list, which add and fill check beforehand.
void EventList::add_row(int row_kind, const QString& text, bool insert, int position) {
    ui::List* l = list();
    // The skin's scroll bar look, given once to the bar the list has.
    if (ui::ScrollBar* bar = l->verticalScrollBar(); bar && bar != m_styled_bar) {
        const QString look = m_controls.defaultAttributes("VScrollBar");
        if (!look.isEmpty()) bar->applyAttributeList(look);
        m_styled_bar = bar;
    }

    auto* row = new EventRow(row_kind, text);
    // The row is 20 high but paints a line of 17, which leaves a gap of 3 before the next row.
    row->applyAttributeList("height=\"20\"");
    // A position equal to the count is still a valid insert and lands at the end.
    if (insert && position <= l->count())
        l->addAt(row, position);
    else
        l->add(row);
}

}  // namespace kv::macros
