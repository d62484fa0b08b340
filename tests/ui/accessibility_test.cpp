// What assistive technology and the keyboard get from the controls: roles, names, states,
// values and actions through Qt's accessibility interfaces, the keys each control takes, and
// the focus mark.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QKeyEvent>

#include "ui/accessible_control.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/list.h"
#include "ui/slider.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::RecordingWindow;

class Accessible : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program's names come from its word table; here a small one.
        installAccessibility([](const Control& c) {
            AccessibleFacts facts;
            if (c.name() == "ledoption") facts.name = "LED";
            if (c.name() == "tab1" || c.name() == "tab2") facts.role = QAccessible::PageTab;
            if (c.name() == "level_slider")
                facts.value = QString("%1 DPI").arg(c.property("dpi").toInt());
            return facts;
        });
        ASSERT_TRUE(window.loadLayout(101));
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));  // windowinit
        window.notes.clear();
    }
    void TearDown() override { installAccessibility({}); }

    template <class T>
    T* find(const char* name) {
        return window.manager().find<T>(name);
    }
    QAccessibleInterface* of(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    QAccessibleInterface* of(const char* name) { return of(find<Control>(name)); }
    void select_page(int index) {
        find<TabLayout>("Tabs")->selectItem(index);
        QCoreApplication::processEvents();
    }
    static void press(QWidget* w, int key, bool repeat = false) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, QString(), repeat);
        QCoreApplication::sendEvent(w, &event);
    }

    RecordingWindow window;
};

TEST_F(Accessible, EveryControlKindTellsItsRoleAndName) {
    const struct {
        const char* control;
        QAccessible::Role role;
        QString name;  // the visible text, or the namer's
    } cases[] = {
        {"closebtn", QAccessible::Button, "x"},
        {"ledoption", QAccessible::CheckBox, "LED"},  // an option alone
        {"tab1", QAccessible::PageTab, "One"},        // the namer's role, its own text
        {"title", QAccessible::StaticText, "Title"},
        {"name_edit", QAccessible::EditableText, ""},
        {"level_slider", QAccessible::Slider, ""},
        {"lang_combo", QAccessible::ComboBox, ""},
        {"macro_list", QAccessible::List, ""},
        {"root", QAccessible::Grouping, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* face = of(c.control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), c.role);
        EXPECT_EQ(face->text(QAccessible::Name), c.name);
    }
    // A main window is a frame, and the controls hang below it.
    QAccessibleInterface* frame = of(&window);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(of("closebtn")->parent()->parent()->parent(), frame);
}

TEST_F(Accessible, StatesAndValuesFollowTheControls) {
    auto* led = find<Option>("ledoption");
    EXPECT_TRUE(of(led)->state().checkable);
    EXPECT_FALSE(of(led)->state().checked);
    led->activate();
    EXPECT_TRUE(of(led)->state().checked);
    EXPECT_TRUE(of("tab1")->state().checked);
    find<Option>("tab2")->activate();
    EXPECT_FALSE(of("tab1")->state().checked);

    auto* slider = find<Slider>("level_slider");
    QAccessibleValueInterface* value = of(slider)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 4);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 20);
    // The value a user reads (a DPI beside a step slider) is the namer's where it gives one.
    slider->setProperty("dpi", 800);
    EXPECT_EQ(of(slider)->text(QAccessible::Value), "800 DPI");

    select_page(1);
    auto* combo = find<Combo>("lang_combo");
    combo->selectItem(1, false);
    EXPECT_EQ(of(combo)->text(QAccessible::Value), "Deutsch");
    EXPECT_TRUE(of(combo)->state().collapsed);

    // Hidden pages stay in the tree, not on the screen.
    EXPECT_TRUE(of("level_slider")->state().invisible);
    EXPECT_FALSE(of("lang_combo")->state().invisible);
}

// Actions run after the call that asked for them has returned: a press that opens a modal popup
// must not hold the screen reader's call.
TEST_F(Accessible, ActionsPressSetAndOpen) {
    QAccessibleActionInterface* close = of("closebtn")->actionInterface();
    ASSERT_NE(close, nullptr);
    ASSERT_EQ(close->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    close->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(window.notes.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));
    EXPECT_EQ(window.types(), QStringList{"click"});
    EXPECT_EQ(window.notes[0].sender, find<Control>("closebtn"));

    window.notes.clear();
    auto* slider = find<Slider>("level_slider");
    of(slider)->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));
    EXPECT_EQ(slider->value(), 5);
    EXPECT_EQ(window.types(), QStringList{"valuechanged"});
    of(slider)->valueInterface()->setCurrentValue(50);  // beyond the end: the end
    ASSERT_TRUE(QTest::qWaitFor([&] { return slider->value() == 20; }));

    // A disabled control offers nothing to press.
    find<Control>("closebtn")->setEnabled(false);
    EXPECT_TRUE(of("closebtn")->actionInterface()->actionNames().isEmpty());

    select_page(1);
    auto* combo = find<Combo>("lang_combo");
    of(combo)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->dropBox() != nullptr; }));
    QAccessibleInterface* box = of(combo->dropBox());
    EXPECT_EQ(box->role(), QAccessible::List);
    combo->closeDropBox();
}

TEST_F(Accessible, ListRowsAreItemsThatSelect) {
    select_page(1);
    auto* list = find<List>("macro_list");
    for (const char* text : {"Macro A", "Macro B"}) {
        auto* row = new ListLabelElement;
        row->setText(text);
        list->add(row);
    }
    QAccessibleInterface* second = of(list->itemAt(1));
    EXPECT_EQ(second->role(), QAccessible::ListItem);
    EXPECT_EQ(second->text(QAccessible::Name), "Macro B");
    EXPECT_FALSE(second->state().selected);
    second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->currentIndex() == 1; }));
    EXPECT_TRUE(second->state().selected);
    EXPECT_EQ(window.types(), (QStringList{"itemselect", "itemclick"}));
}

// A popup says what it is and what it asks: a dialog named by its first text.
TEST_F(Accessible, PopupsAreDialogsWithTheirText) {
    RecordingWindow popup(&window);
    auto* root = new VerticalLayout;
    auto* question = new Label(root);
    question->setText("Save these settings?");
    root->add(question);
    auto* ok = new Button(root);
    ok->setText("OK");
    root->add(ok);
    popup.setContent(root);
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    QAccessibleInterface* face = of(&popup);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), "Save these settings?");
    EXPECT_EQ(face->text(QAccessible::Description), "Save these settings?");  // not the button
}

TEST_F(Accessible, KeysPressMoveAndSelect) {
    auto* close = find<Button>("closebtn");
    for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) press(close, key);
    press(close, Qt::Key_Return, true);  // held down: one press only
    EXPECT_EQ(window.types(), (QStringList{"click", "click", "click"}));

    window.notes.clear();
    auto* slider = find<Slider>("level_slider");
    const struct {
        int key;
        int value;
    } slides[] = {{Qt::Key_Right, 5},  {Qt::Key_Up, 6},      {Qt::Key_Left, 5},
                  {Qt::Key_Down, 4},   {Qt::Key_PageUp, 14}, {Qt::Key_End, 20},
                  {Qt::Key_Right, 20}, {Qt::Key_Home, 0},    {Qt::Key_PageDown, 0}};
    for (const auto& s : slides) {
        press(slider, s.key);
        EXPECT_EQ(slider->value(), s.value) << QKeySequence(s.key).toString().toStdString();
    }
    // Every move tells; a key at an end changes nothing and tells nothing.
    EXPECT_EQ(window.notes.size(), 7u);

    // The arrows move a group's selection, and the keyboard with it; the ends stay.
    window.notes.clear();
    auto* tab1 = find<Option>("tab1");
    auto* tab2 = find<Option>("tab2");
    tab1->setFocus(Qt::TabFocusReason);
    press(tab1, Qt::Key_Right);
    EXPECT_TRUE(tab2->isSelected());
    EXPECT_TRUE(tab2->hasFocus());
    EXPECT_EQ(window.types(), (QStringList{"click", "selectchanged"}));
    press(tab2, Qt::Key_Right);
    EXPECT_TRUE(tab2->isSelected());
    press(tab2, Qt::Key_Left);
    EXPECT_TRUE(tab1->isSelected());

    select_page(1);
    window.notes.clear();
    auto* combo = find<Combo>("lang_combo");
    combo->selectItem(0, false);
    press(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 1);
    press(combo, Qt::Key_Down);  // the last stays
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(window.types(), QStringList{"itemselect"});
    press(combo, Qt::Key_Space);
    ASSERT_NE(combo->dropBox(), nullptr);
    press(combo->dropBox(), Qt::Key_Escape);
    EXPECT_EQ(combo->dropBox(), nullptr);

    auto* list = find<List>("macro_list");
    for (int i = 0; i < 3; ++i) list->add(new ListLabelElement);
    window.notes.clear();
    const struct {
        int key;
        int row;
    } moves[] = {{Qt::Key_Down, 0}, {Qt::Key_Down, 1}, {Qt::Key_End, 2},
                 {Qt::Key_Down, 2}, {Qt::Key_Home, 0}, {Qt::Key_PageDown, 2}};
    for (const auto& m : moves) {
        press(list, m.key);
        EXPECT_EQ(list->currentIndex(), m.row) << QKeySequence(m.key).toString().toStdString();
    }
    press(list, Qt::Key_Return);
    EXPECT_EQ(window.types().last(), "itemclick");
}

// The control with the keyboard is outlined once the user moves with Tab, in the skins' accent
// colour or the layout's own; a click leaves no mark.
TEST_F(Accessible, FocusMarkFollowsTheKeyboard) {
    auto* close = find<Button>("closebtn");
    const auto edge = [&] { return close->grab().toImage().pixelColor(1, close->height() / 2); };
    find<Option>("ledoption")->setFocus(Qt::MouseFocusReason);
    close->setFocus(Qt::MouseFocusReason);
    const QColor unmarked = edge();
    EXPECT_NE(unmarked, QColor(0xFF, 0x55, 0x5F));
    find<Option>("ledoption")->setFocus(Qt::TabFocusReason);
    close->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(close->hasFocus());
    EXPECT_EQ(edge(), QColor(0xFF, 0x55, 0x5F));
    ASSERT_TRUE(close->setAttribute("focusbordercolor", "#FF00FF00"));
    EXPECT_EQ(edge(), QColor(0, 0xFF, 0));
    find<Option>("ledoption")->setFocus(Qt::MouseFocusReason);
    close->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(edge(), unmarked);
}

}  // namespace
}  // namespace kv::ui
