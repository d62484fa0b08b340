// The controls driven as a user drives them: option groups, tabs, combos,
// lists, sliders, edits and the colour palette, with the notifications they send.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "ui/button.h"
#include "ui/color_palette.h"
#include "ui/combo.h"
#include "ui/container.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/scroll_bar.h"
#include "ui/slider.h"
#include "ui_test_support.h"

namespace kv::ui {
namespace {

using test::RecordingWindow;

class UiControls : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.loadLayout(101));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.notes.empty(); }));  // windowinit
        window.notes.clear();
    }
    template <class T>
    T* find(const char* name) {
        return window.manager().find<T>(name);
    }
    RecordingWindow window;
};

TEST_F(UiControls, ButtonsClickAndOptionGroupsSelectOne) {
    QTest::mouseClick(find<Button>("closebtn"), Qt::LeftButton);
    ASSERT_EQ(window.types(), QStringList{"click"});
    EXPECT_EQ(window.notes[0].sender, find<Control>("closebtn"));
    // The pointer of a click is in window coordinates: here the centre of the button.
    EXPECT_EQ(window.notes[0].point, find<Control>("closebtn")->position().center());

    auto* tab1 = find<Option>("tab1");
    auto* tab2 = find<Option>("tab2");
    EXPECT_TRUE(tab1->isSelected());
    window.notes.clear();
    QTest::mouseClick(tab2, Qt::LeftButton);
    EXPECT_TRUE(tab2->isSelected());
    EXPECT_FALSE(tab1->isSelected());
    // A click, then the change for the newly selected one only.
    EXPECT_EQ(window.types(), (QStringList{"click", "selectchanged"}));
    QTest::mouseClick(tab2, Qt::LeftButton);  // a selected group member stays selected
    EXPECT_TRUE(tab2->isSelected());
    EXPECT_EQ(window.types(), (QStringList{"click", "selectchanged", "click"}));

    auto* led = find<Option>("ledoption");  // no group: toggles
    QTest::mouseClick(led, Qt::LeftButton);
    EXPECT_TRUE(led->isSelected());
    QTest::mouseClick(led, Qt::LeftButton);
    EXPECT_FALSE(led->isSelected());
    led->setSelected(true, false);
    EXPECT_EQ(window.notes.size(), 7u);  // two per click, none for the quiet change

    tab1->setEnabled(false);
    QTest::mouseClick(tab1, Qt::LeftButton);
    EXPECT_FALSE(tab1->isSelected());
}

// What the click's handler selects stays selected: the option's own change comes first.
TEST_F(UiControls, OptionMarkedByItsClickHandlerStaysMarked) {
    auto* led = find<Option>("ledoption");
    led->setSelected(true, false);
    bool seen_selected = true;
    led->setNotifyHandler([&](const Notification& n) {
        if (n.type != "click") return false;
        seen_selected = led->isSelected();
        led->setSelected(true, false);  // as a refresh marks the shown profile
        return false;
    });
    QTest::mouseClick(led, Qt::LeftButton);
    EXPECT_FALSE(seen_selected);  // the click sees the toggled state
    EXPECT_TRUE(led->isSelected());
    EXPECT_EQ(window.types(), QStringList{"click"});  // nothing changed in the end
}

TEST_F(UiControls, TabLayoutShowsOnePage) {
    auto* tabs = find<TabLayout>("Tabs");
    EXPECT_TRUE(find<Control>("page1")->isVisible());
    EXPECT_FALSE(find<Control>("page2")->isVisible());
    EXPECT_TRUE(tabs->selectItem(1));
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_FALSE(find<Control>("page1")->isVisible());
    EXPECT_TRUE(find<Control>("page2")->isVisible());
    EXPECT_EQ(find<Control>("lang_combo")->position(), QRect(0, 70, 400, 22));
    EXPECT_FALSE(tabs->selectItem(2));
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST_F(UiControls, ComboDropBoxChoosesAnItem) {
    find<TabLayout>("Tabs")->selectItem(1);
    auto* combo = find<Combo>("lang_combo");
    auto* russian = new ListLabelElement;
    russian->setAttribute("text", QString::fromUtf8(" Русский "));
    EXPECT_TRUE(combo->add(russian));
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), -1);

    QTest::mouseClick(combo, Qt::LeftButton);
    ComboDropBox* box = combo->dropBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_EQ(box->width(), combo->width());
    QTest::mouseClick(box, Qt::LeftButton, {}, box->itemRect(2).center());
    EXPECT_EQ(combo->dropBox(), nullptr);
    EXPECT_EQ(combo->currentIndex(), 2);
    ASSERT_EQ(window.types(), QStringList{"itemselect"});
    EXPECT_EQ(window.notes[0].wparam, 2);
    EXPECT_EQ(window.notes[0].lparam, -1);

    EXPECT_TRUE(combo->selectItem(0, false));
    EXPECT_FALSE(combo->selectItem(7));
    EXPECT_EQ(window.notes.size(), 1u);
}

// The box grabs the mouse, so the release of the opening click arrives there, outside it: the
// box stays open for a second click on an entry. Press, drag and release chooses as well.
TEST_F(UiControls, ComboChoosesByClickThenClickAndByPressDragRelease) {
    find<TabLayout>("Tabs")->selectItem(1);
    auto* combo = find<Combo>("lang_combo");
    QTest::mousePress(combo, Qt::LeftButton);
    ComboDropBox* box = combo->dropBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::mouseRelease(box, Qt::LeftButton, {},
                        box->mapFromGlobal(combo->mapToGlobal(QPoint(5, 5))));
    ASSERT_EQ(combo->dropBox(), box) << "closed by the release of the opening click";
    QTest::mouseClick(box, Qt::LeftButton, {}, box->itemRect(1).center());
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->dropBox(), nullptr);

    QTest::mousePress(combo, Qt::LeftButton);
    box = combo->dropBox();
    ASSERT_TRUE(box);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->itemRect(0).center());
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->dropBox(), nullptr);
}

// A name row as the macro page builds it: a row holding a layout with a read-only edit.
ListElement* nameRow(const QString& name, const QString& text) {
    auto* row = new ListElement;
    row->applyAttributeList("height=\"18\"");
    auto* layout = new HorizontalLayout;
    layout->applyAttributeList("width=\"318\" height=\"18\" inset=\"3,5,3,5\"");
    auto* edit = new Edit;
    edit->applyAttributeList(
        "float=\"true\" pos=\"3,-2,0,0\" width=\"120\" height=\"18\" readonly=\"true\"");
    edit->setName(name);
    edit->setText(text);
    layout->add(edit);
    row->add(layout);
    return row;
}

TEST_F(UiControls, ListRowsSelectClickAndScroll) {
    find<TabLayout>("Tabs")->selectItem(1);
    auto* list = find<List>("macro_list");
    for (int i = 1; i <= 5; ++i)
        list->add(nameRow(QString("macro_file_name_%1").arg(i), QString("Macro_%1").arg(i)));
    EXPECT_EQ(list->count(), 5);
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());  // 90 pixels of rows in 60
    // Rows added after the bar exists are stacked under it.
    EXPECT_GT(list->children().indexOf(list->verticalScrollBar()),
              list->children().indexOf(list->itemAt(4)));

    // A click on the read-only edit of row 2 selects the row and reports the click.
    auto* edit = find<Edit>("macro_file_name_2");
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(list->currentIndex(), 1);
    ASSERT_EQ(window.types(), (QStringList{"itemselect", "itemclick"}));
    EXPECT_EQ(window.notes[1].sender, list->itemAt(1));
    EXPECT_EQ(list->rowOf(edit), 1);

    list->selectItem(4);  // scrolls the last row into view
    EXPECT_GT(list->verticalScrollBar()->value(), 0);
    EXPECT_LE(list->itemAt(4)->geometry().bottom(), list->height() - 1);

    EXPECT_TRUE(list->removeAt(0));
    EXPECT_EQ(list->count(), 4);
    list->removeAll();
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());

    // Rows added under a hold are placed, with the scroll bar, once the hold ends.
    {
        const Container::LayoutHold hold(list);
        for (int i = 1; i <= 5; ++i)
            list->add(nameRow(QString("held_%1").arg(i), QString("Macro_%1").arg(i)));
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    }
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    EXPECT_GT(list->itemAt(1)->geometry().top(), list->itemAt(0)->geometry().bottom());
    // Removed rows are deleted by the event loop: let it, before the list goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(UiControls, SliderReportsToItsOwnHandler) {
    auto* slider = find<Slider>("level_slider");
    EXPECT_EQ(slider->value(), 4);
    std::vector<int> handled;
    slider->setNotifyHandler([&](const Notification& n) {
        if (n.type == "valuechanged") handled.push_back(slider->value());
        return true;
    });
    const QPoint end(slider->width() - 1, 10);
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(5, 10));
    QTest::mouseMove(slider, QPoint(slider->width() / 2, 10));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, end);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(handled, std::vector<int>{20});
    EXPECT_TRUE(window.notes.empty());  // the handler took it

    slider->setValue(99);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_TRUE(slider->setAttribute("max", "80"));
    slider->setValue(41);
    EXPECT_EQ(slider->value(), 41);
    EXPECT_EQ(slider->valueAt(QPoint(5, 10)), 0);
}

TEST_F(UiControls, EditReportsTheEndOfEditing) {
    auto* edit = find<Edit>("name_edit");
    edit->focusText();
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->lineEdit()->hasFocus(); }));
    QTest::keyClicks(edit->lineEdit(), "abcdefg");
    EXPECT_EQ(edit->text(), "abcde");  // maxchar 5
    QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(window.types(), QStringList{"edit_return"});
    EXPECT_EQ(window.notes[0].sender, edit);

    // Read-only fields take no typing.
    edit->setAttribute("readonly", "true");
    QTest::keyClicks(edit->lineEdit(), "zz");
    EXPECT_EQ(edit->text(), "abcde");
}

// An edit on a page not yet shown has no text field; what was set before the field exists is
// what the field shows.
TEST(UiEdit, SettingsMadeBeforeTheFieldExistsReachIt) {
    QWidget page;
    auto* edit = new Edit(&page);
    EXPECT_TRUE(edit->applyAttributeList(
        "pos=\"0,0,120,18\" maxchar=\"4\" password=\"true\" text=\"secret\""));
    EXPECT_EQ(edit->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(edit->text(), "secr");

    page.show();
    auto* field = edit->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), "secr");
    EXPECT_EQ(field->maxLength(), 4);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    auto* later = new Edit(&page);  // made while the page is shown, then read-only
    later->setReadOnly(true);
    later->setText("fixed");
    later->show();
    EXPECT_TRUE(later->lineEdit()->isReadOnly());
    EXPECT_EQ(later->lineEdit()->text(), "fixed");
}

TEST(UiColorPalette, HueAcrossLightnessDown) {
    const QSize size(360, 101);
    EXPECT_EQ(paletteColourAt({0, 50}, size), 0xFFFF0000u);    // pure red, middle height
    EXPECT_EQ(paletteColourAt({120, 50}, size), 0xFF00FF00u);  // green a third across
    EXPECT_EQ(paletteColourAt({240, 50}, size), 0xFF0000FFu);
    EXPECT_EQ(paletteColourAt({100, 0}, size), 0xFFFFFFFFu);    // white at the top
    EXPECT_EQ(paletteColourAt({100, 100}, size), 0xFF000000u);  // black at the bottom

    RecordingWindow window;
    LayoutBuilder builder(&window.manager());
    window.setContent(builder.buildText(
        R"(<Window size="400,80"><Container><Control name="pad" height="10"/>
             <Palette name="palette" float="true" pos="20,10,380,70" palletheight="60" barheight="0"/>
           </Container></Window>)",
        [](const QString& tag) -> Control* {
            return tag == "Palette" ? new ColorPalette : nullptr;
        }));
    window.show();
    auto* palette = window.manager().find<ColorPalette>("palette");
    ASSERT_TRUE(palette);
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(120, 30));
    ASSERT_EQ(window.types(), QStringList{"colorchanged"});
    EXPECT_EQ(window.notes[0].wparam, 140);  // pointer in window coordinates
    EXPECT_EQ(window.notes[0].lparam, 40);
    EXPECT_EQ(palette->selectedColour(), paletteColourAt({120, 30}, QSize(360, 60)));
    const QColor chosen = QColor::fromRgba(palette->selectedColour());
    EXPECT_GT(chosen.green(), 200);
    EXPECT_LT(chosen.red(), 30);
    // The window's pixel under the pointer is the palette's colour.
    EXPECT_EQ(window.pixelColour({140, 40}).rgba(), palette->selectedColour());
}

}  // namespace
}  // namespace kv::ui
