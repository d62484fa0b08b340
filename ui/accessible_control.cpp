// The accessibility interfaces of the toolkit's controls and windows.
#include "ui/accessible_control.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QMetaObject>

#include "ui/button.h"
#include "ui/combo.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/scroll_bar.h"
#include "ui/slider.h"
#include "ui/text_markup.h"
#include "ui/window.h"

namespace kv::ui {

namespace {

// Answers Qt's accessibility questions for the toolkit's widgets and reports their changes.
// installAccessibility stores the namer kept here and registers the factory, through which
// accessibleInterfaceFor picks an interface class for a widget. The interfaces keep no copy of
// names or values: they read the widget when asked, and for controls the namer's facts come before
// the control's own answers. Most actions are queued to run after the call that asked for them.
// The announce functions send events for visible widgets while accessibility is active; for a
// renaming, shownAccessibleNames must run before it and announceRenamed after it.
AccessibleNamer& namer() {
    static AccessibleNamer installed;
    return installed;
}

// Actions come over the accessibility bus in the middle of a call that waits for its answer;
// a press that opens a modal popup would hold that answer until the popup closes, so the press
// runs after the call has been answered.
template <typename F>
void later(QObject* target, F action) {
    // The target is also the context of the queued call: Qt drops the call if the target is
    // destroyed first, so an action may capture the target's plain pointer.
    QMetaObject::invokeMethod(target, action, Qt::QueuedConnection);
}

// The list a row belongs to, and its row number there.
std::pair<List*, int> rowInList(const Control* control) {
    // The climb starts at the parent, so a list is not taken for a row of itself, and the nearest
    // enclosing list wins.
    for (QWidget* up = control->parentWidget(); up; up = up->parentWidget()) {
        if (auto* list = qobject_cast<List*>(up)) return {list, list->rowOf(control)};
    }
    return {nullptr, -1};
}

// Needs both a list element's type and a fitting place: a row number in a list, or a combo as
// direct parent.
bool isListRow(const Control* control) {
    if (!qobject_cast<const ListElement*>(control) &&
        !qobject_cast<const ListLabelElement*>(control))
        return false;
    return rowInList(control).second >= 0 || qobject_cast<Combo*>(control->parentWidget());
}

// The words of a marked-up text without its tags.
QString plain(const QString& text) {
    // The runs are joined as they come; simplified() then trims the ends and turns line breaks and
    // repeated blanks into one space.
    QString words;
    for (const TextRun& run : parseMarkup(text)) words += run.text;
    return words.simplified();
}

// The interface of a control of any kind, telling the kinds apart by casts. Where a control passes
// several casts the first match wins, so the order of the tests matters when a kind is added.
class AccessibleControl : public QAccessibleWidget {
  public:
    explicit AccessibleControl(Control* control) : QAccessibleWidget(control) {}

    // The cast holds because the constructor takes nothing but a Control.
    Control* control() const { return static_cast<Control*>(widget()); }

    QAccessible::Role role() const override {
        const AccessibleFacts facts = accessibleFacts(*control());
        if (facts.role) return *facts.role;
        return ownRole();
    }

    QString text(QAccessible::Text t) const override {
        const AccessibleFacts facts = accessibleFacts(*control());
        switch (t) {
            case QAccessible::Name:
                // The namer's name comes first, then one set on the widget, then the control's own
                // text.
                if (!facts.name.isEmpty()) return facts.name;
                if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
                return ownName();
            case QAccessible::Description:
                return facts.description;
            case QAccessible::Value:
                // An empty value from the namer means it has none, so the control's own is read
                // instead.
                return facts.value.isEmpty() ? ownValue() : facts.value;
            default:
                return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // Option is tested before Button, so an option reports being checked and not being
        // pressed.
        if (auto* option = qobject_cast<Option*>(control())) {
            s.checkable = true;
            s.checked = option->isSelected();
        } else if (auto* button = qobject_cast<Button*>(control())) {
            s.pressed = button->isPushed();
        } else if (auto* combo = qobject_cast<Combo*>(control())) {
            s.expandable = true;
            // A combo without a drop box counts as collapsed, just like one whose box is hidden.
            const bool open = combo->dropBox() && combo->dropBox()->isVisible();
            s.expanded = open;
            s.collapsed = !open;
        } else if (isListRow(control())) {
            const auto [list, row] = rowInList(control());
            s.selectable = true;
            // An item directly under a combo has no list, so it is selectable but never reported
            // as selected here.
            s.selected = list && list->currentIndex() == row;
        }
        return s;
    }

    QStringList actionNames() const override {
        // doAction consults this list, so a disabled control neither offers nor performs an
        // action.
        if (!control()->isEnabled()) return {};
        if (auto* option = qobject_cast<Option*>(control()))
            return option->group().isEmpty() ? QStringList{toggleAction(), pressAction()}
                                             : QStringList{pressAction()};
        if (qobject_cast<Button*>(control())) return {pressAction()};
        if (qobject_cast<Combo*>(control())) return {pressAction(), showMenuAction()};
        // Any remaining control inside a list can be pressed, even a cell deep in a row; the press
        // then goes to the row that holds it.
        if (rowInList(control()).first) return {pressAction()};
        return {};
    }

    void doAction(const QString& action) override {
        // Turns away actions not offered at this moment. After that the kind of control alone
        // decides what happens, so a combo opens its box for both of its actions.
        if (!actionNames().contains(action)) return;
        Control* target = control();
        if (auto* button = qobject_cast<Button*>(target)) {
            later(button, [button] { button->activate(); });
        } else if (auto* combo = qobject_cast<Combo*>(target)) {
            later(combo, [combo] { combo->openDropBox(); });
        } else if (const std::pair<List*, int> found = rowInList(target); found.first) {
            List* list = found.first;
            const int row = found.second;
            later(list, [list, row] {
                // The row is selected before its item hears the click. The item is looked up when
                // the queued call runs, not when it was queued, and may be gone by then.
                list->selectItem(row);
                if (Control* item = list->itemAt(row)) item->notify("itemclick", row);
            });
        }
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == pressAction() && qobject_cast<Button*>(control())) return {"Space"};
        return {};
    }

  protected:
    // Used when the namer gives no role. List rows are tested before labels, so a label element in
    // a list is read as an item and not as plain text.
    QAccessible::Role ownRole() const {
        const Control* c = control();
        if (auto* option = qobject_cast<const Option*>(c))
            return option->group().isEmpty() ? QAccessible::CheckBox : QAccessible::RadioButton;
        if (qobject_cast<const Button*>(c)) return QAccessible::Button;
        if (qobject_cast<const Edit*>(c)) return QAccessible::EditableText;
        if (qobject_cast<const Combo*>(c)) return QAccessible::ComboBox;
        if (qobject_cast<const Slider*>(c)) return QAccessible::Slider;
        if (qobject_cast<const ScrollBar*>(c)) return QAccessible::ScrollBar;
        if (qobject_cast<const List*>(c)) return QAccessible::List;
        if (isListRow(c)) return QAccessible::ListItem;
        if (qobject_cast<const Label*>(c)) {
            // A picture without words is an image; with words, or empty, it is text.
            return c->text().isEmpty() && !c->backgroundPicture().empty() ? QAccessible::Graphic
                                                                          : QAccessible::StaticText;
        }
        return QAccessible::Grouping;
    }

    QString ownName() const {
        const Control* c = control();
        // What these two show is their value, which ownValue tells; giving it as the name too
        // would have it read twice.
        if (qobject_cast<const Edit*>(c) || qobject_cast<const Combo*>(c)) return {};
        if (isListRow(c)) {
            if (!c->text().isEmpty()) return plain(c->text());
            // A row of controls reads as the texts of its cells.
            QStringList cells;
            // The search reaches nested children as well. Visible cells "Profile 1" and "500" make
            // the name "Profile 1 500", while hidden or empty cells add nothing.
            for (const Control* cell : c->findChildren<Control*>())
                if (cell->isVisible() && !cell->text().isEmpty()) cells << plain(cell->text());
            return cells.join(' ');
        }
        return plain(c->text());
    }

    QString ownValue() const {
        const Control* c = control();
        if (auto* combo = qobject_cast<const Combo*>(c)) {
            const Control* item = combo->itemAt(combo->currentIndex());
            // When there is no item at the current index, the value is empty.
            return item ? plain(item->text()) : QString();
        }
        if (auto* edit = qobject_cast<const Edit*>(c)) return edit->text();
        if (auto* slider = qobject_cast<const Slider*>(c)) return QString::number(slider->value());
        if (auto* bar = qobject_cast<const ScrollBar*>(c)) return QString::number(bar->value());
        return {};
    }
};

// Sliders and scroll bars also tell their numbers and take new ones.
class AccessibleRange : public AccessibleControl, public QAccessibleValueInterface {
  public:
    using AccessibleControl::AccessibleControl;

    void* interface_cast(QAccessible::InterfaceType t) override {
        // The value interface is a second base class at another address within the object. As the
        // result is a void pointer, the cast to that base must happen here, or Qt would read the
        // wrong part of the object.
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return AccessibleControl::interface_cast(t);
    }

    QVariant currentValue() const override {
        // accessibleInterfaceFor creates this class for sliders and scroll bars alone, so when
        // slider() is null, bar() is not. The methods below rely on this and use bar() unchecked.
        if (auto* s = slider()) return s->value();
        return bar()->value();
    }
    void setCurrentValue(const QVariant& value) override {
        if (auto* s = slider()) {
            const int wanted = value.toInt();
            // The slider takes its value in a queued call, through the same kind of entry as a
            // user's change; the scroll bar is set within the call itself.
            later(s, [s, wanted] { s->setValueByUser(wanted); });
        } else {
            bar()->setValue(value.toInt());
        }
    }
    QVariant maximumValue() const override {
        // A scroll bar counts from 0 to its range, hence the fixed minimum of 0 below.
        return slider() ? slider()->maximum() : bar()->range();
    }
    QVariant minimumValue() const override { return slider() ? slider()->minimum() : 0; }
    QVariant minimumStepSize() const override {
        return slider() ? slider()->step() : bar()->lineSize();
    }

    // Replaces the actions of AccessibleControl, so a slider or scroll bar offers steps and no
    // press.
    QStringList actionNames() const override {
        if (!control()->isEnabled()) return {};
        return {increaseAction(), decreaseAction()};
    }
    void doAction(const QString& action) override {
        // Turns the action into a direction, with 0 for a name this class doesn't know.
        const int steps = action == increaseAction() ? 1 : action == decreaseAction() ? -1 : 0;
        if (steps == 0 || !control()->isEnabled()) return;
        if (auto* s = slider()) {
            later(s, [s, steps] { s->stepByUser(steps); });
        } else {
            // A bar at 100 with a line size of 20 goes to 80 on a decrease.
            bar()->setValue(bar()->value() + steps * bar()->lineSize());
        }
    }

  private:
    Slider* slider() const { return qobject_cast<Slider*>(control()); }
    ScrollBar* bar() const { return qobject_cast<ScrollBar*>(control()); }
};

// The text a window shows in its pictures and labels, in reading order.
QString shownText(const Window* window) {
    QStringList parts;
    for (const Control* c : window->findChildren<Control*>()) {
        // Buttons and edits are skipped even where they count as labels: what the user can press
        // or type is not part of what the window says.
        if (!c->isVisible() || !qobject_cast<const Label*>(c) || qobject_cast<const Button*>(c) ||
            qobject_cast<const Edit*>(c))
            continue;
        const AccessibleFacts facts = accessibleFacts(*c);
        // The namer's words take the place of the control's text, which is how a picture with its
        // words drawn in gets a line.
        const QString text = facts.name.isEmpty() ? plain(c->text()) : facts.name;
        if (!text.isEmpty()) parts << text;
    }
    return parts.join('\n');
}

// A main window is a frame; a popup of it (a confirmation, a notice, a settings window) is a
// dialog that says what it asks.
class AccessibleWindow : public QAccessibleWidget {
  public:
    // The role is settled once, when the interface is created, so the window must already know by
    // then whether it is a popup.
    explicit AccessibleWindow(Window* window)
        : QAccessibleWidget(window, window->isPopup() ? QAccessible::Dialog : QAccessible::Window) {
    }

    Window* host() const { return static_cast<Window*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // A main window keeps the answers Qt gives for a plain widget.
        if (!host()->isPopup()) return QAccessibleWidget::text(t);
        if (t == QAccessible::Name) {
            // The name is sought in the title, then in the namer's facts for the root control, and
            // last in the first line shown. A popup showing "Delete it?" above "This is final."
            // and having neither of the others is named "Delete it?".
            const QString title = host()->windowTitle().simplified();
            if (!title.isEmpty()) return title;
            if (host()->root()) {
                const AccessibleFacts facts = accessibleFacts(*host()->root());
                if (!facts.name.isEmpty()) return facts.name;
            }
            return shownText(host()).section('\n', 0, 0);
        }
        if (t == QAccessible::Description) return shownText(host());
        return QAccessibleWidget::text(t);
    }
};

// The open list of a combo: a list named as its combo, its value the item under the keys.
class AccessibleDropBox : public QAccessibleWidget {
  public:
    AccessibleDropBox(ComboDropBox* box, Combo* combo)
        : QAccessibleWidget(box, QAccessible::List), m_combo(combo) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && m_combo) {
            // Asking the combo's own interface makes the list follow the namer just as the combo
            // does.
            QAccessibleInterface* combo = QAccessible::queryAccessibleInterface(m_combo);
            return combo ? combo->text(QAccessible::Name) : QString();
        }
        if (t == QAccessible::Value && m_combo) {
            auto* box = static_cast<ComboDropBox*>(widget());
            // The value follows the item under the keys, which may differ from the chosen one
            // while the list is open. No such item gives an empty value.
            const Control* item = m_combo->itemAt(box->hotIndex());
            return item ? plain(item->text()) : QString();
        }
        return QAccessibleWidget::text(t);
    }

  private:
    Combo* m_combo;
};

QAccessibleInterface* factory(const QString& className, QObject* object) {
    return accessibleInterfaceFor(className, object);
}

}  // namespace

void installAccessibility(AccessibleNamer installed) {
    // A later call replaces the namer, while the static below keeps the factory from being
    // registered twice.
    namer() = std::move(installed);
    static const bool once = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)once;
}

namespace {
// Visibility first: asking whether accessibility is on starts the desktop's bridge, which must
// not happen while a window is still being built.
bool heard(const QWidget* control) {
    return control->isVisible() && QAccessible::isActive();
}
}  // namespace

void announceName(QWidget* control) {
    if (!heard(control)) return;
    QAccessibleEvent event(control, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceState(QWidget* control) {
    if (!heard(control)) return;
    // In this event the set bits name the states that may have changed, not their new values;
    // those are read from state().
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(control, changed);
    QAccessible::updateAccessibility(&event);
}

void announceValue(QWidget* control, const QVariant& value) {
    if (!heard(control)) return;
    QAccessibleValueChangeEvent event(control, value);
    QAccessible::updateAccessibility(&event);
}

namespace {
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an interface has an empty name, both when the names are taken and when they
    // are compared.
    return face ? face->text(QAccessible::Name) : QString();
}
}  // namespace

AccessibleNames shownAccessibleNames() {
    AccessibleNames names;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<Window*>(top);
        // Other top-level widgets are passed over, as are windows not on the screen. This check
        // also covers whether accessibility is on, so the controls below need no more than a
        // visibility test.
        if (!window || !heard(window)) continue;
        names.named.emplace_back(window, accessibleName(window));
        for (Control* control : window->findChildren<Control*>())
            if (control->isVisible()) names.named.emplace_back(control, accessibleName(control));
    }
    return names;
}

void announceRenamed(const AccessibleNames& before) {
    for (const auto& [widget, name] : before.named) {
        // The pointer becomes null if the widget was destroyed since the names were taken. The
        // name is worked out anew here, so the renaming must be complete before this runs.
        if (!widget || accessibleName(widget) == name) continue;
        // The edit passes the new name to its text field before the change is announced, so a
        // listener that asks at once finds both up to date.
        if (auto* edit = qobject_cast<Edit*>(widget.data())) edit->nameLine();
        announceName(widget);
    }
}

AccessibleFacts accessibleFacts(const Control& control) {
    // With no namer installed the facts are empty, and the controls answer from their own state.
    return namer() ? namer()(control) : AccessibleFacts{};
}

QAccessibleInterface* accessibleInterfaceFor(const QString&, QObject* object) {
    // Sliders and scroll bars are controls too, so they must be tested before Control or they
    // would lose their value interface. Null for any other object leaves it to Qt's other
    // factories.
    if (auto* range = qobject_cast<Slider*>(object)) return new AccessibleRange(range);
    if (auto* bar = qobject_cast<ScrollBar*>(object)) return new AccessibleRange(bar);
    if (auto* control = qobject_cast<Control*>(object)) return new AccessibleControl(control);
    if (auto* window = qobject_cast<Window*>(object)) return new AccessibleWindow(window);
    if (auto* box = qobject_cast<ComboDropBox*>(object))
        return new AccessibleDropBox(box, box->combo());
    return nullptr;
}

}  // namespace kv::ui
