// What assistive technology learns about the toolkit's controls: each control kind answers
// Qt's accessibility questions (role, name, value or state, actions) from its own state.
// The words a control shows are drawn into skin pictures, which a screen reader cannot read,
// so the program tells the names through a namer installed here.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace kv::ui {

class Control;

// What the program knows of a control that the control itself does not.
struct AccessibleFacts {
    QString name;         // what the control is called in the chosen language; empty: none
    QString description;  // more about it, e.g. which profile a Save belongs to
    QString value;        // the value as the user reads it (a DPI beside its slider); empty: own
    std::optional<QAccessible::Role> role;  // a role other than the kind's (a tab, a radio)
};
using AccessibleNamer = std::function<AccessibleFacts(const Control&)>;

// Installs the accessibility interfaces of every control kind and of the toolkit's windows,
// and the namer they ask. Call once, before the first window is shown.
void installAccessibility(AccessibleNamer namer);

// The facts the installed namer gives for `control` (none when no namer is installed).
AccessibleFacts accessibleFacts(const Control& control);

// Tell assistive technology that a shown control changed (nothing while accessibility is off or
// the control is not on the screen): its name, its checked or selected state, its value.
void announceName(QWidget* control);
void announceState(QWidget* control);
void announceValue(QWidget* control, const QVariant& value);

// The names assistive technology knows for every shown control and window of the toolkit, taken
// before something renames them (a language switch); empty while accessibility is off.
struct AccessibleNames {
    std::vector<std::pair<QPointer<QWidget>, QString>> named;
};
AccessibleNames shownAccessibleNames();
// Tells assistive technology of each control and window whose name is no longer the one in
// `before` (the text field of an edit takes its control's new name).
void announceRenamed(const AccessibleNames& before);

// The factory Qt asks for an interface; exposed for tests that install it themselves.
QAccessibleInterface* accessibleInterfaceFor(const QString& className, QObject* object);

}  // namespace kv::ui
