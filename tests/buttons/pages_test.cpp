// The buttons, DPI and performance pages in the program's main window, offscreen: clicks and keys
// as a user gives them, through the main window's routing, with the virtual mouse behind the
// shipped device library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/main_window.h"
#include "buttons/dpi_panel.h"
#include "buttons/keys_message_wnd.h"
#include "buttons/main_control_page.h"
#include "buttons/performance_page.h"
#include "emulator/state_file.h"
#include "layouts/layouts.h"
#include "platform/pointer_settings_memory.h"
#include "profiles/function_catalogue.h"
#include "profiles/profile_defaults.h"
#include "profiles/working_macros.h"
#include "texts/localized_text.h"
#include "ui/button.h"
#include "ui/container.h"
#include "ui/popup_menu.h"
#include "ui/slider.h"
#include "tests/support/program_harness.h"
#include "tests/support/queued_work.h"

namespace fs = std::filesystem;
using namespace kv;
using buttons::CKeysMessageWnd;
using buttons::MainControlPage;

namespace {

using test::attach;
using test::mouse_state_file;

// The two colours are far apart and BMP keeps pixels exactly, so the highlight test can compare a
// single pixel for equality.
const QColor kNormalPicture = QColor(40, 90, 160), kHighlightedPicture = QColor(230, 120, 20);

// The main window with the program's own pages on a mouse of `sensor_type`, showing profile 1
// with factory defaults. The skin holds the two mouse pictures in plain colours.
struct Program {
    // The order matters: folders, recorders and skin are in place before the window is built, the
    // first paint happens without a mouse, and only then are the mouse, the sensor type and the
    // factory profiles put in. The window is shown the profile last, so its controls match the
    // store when a test begins.
    explicit Program(int sensor_type = profiles::kSensorType1, uint8_t language = 0) {
        app.folders = kv::platform::single_folder(fs::path(folder.path().toStdString()));
        app.notices = &notices;
        app.links = &links;
        app.pointer_settings = &pointer;
        texts::language_index = language;
        // The program's English skin, but for the mouse pictures in plain colours.
        const std::string_view english = texts::Languages[0].skin_folder;
        const QString skin =
            QString::fromStdString((fs::path(folder.path().toStdString()) / english).string());
        fs::create_directories(skin.toStdString());
        // The rest of the skin is linked, not copied. Files starting with MCBox are left out
        // because saving the plain pictures through such a link would overwrite the program's own
        // files.
        for (const auto& entry : fs::directory_iterator(fs::path(KV_PROGRAM_DIR) / english))
            if (entry.path().filename().string().rfind("MCBox", 0) != 0)
                fs::create_symlink(entry.path(), skin.toStdString() / entry.path().filename());
        for (const auto& [file, colour] :
             {std::pair{"MCBox.bmp", kNormalPicture}, {"MCBox2.bmp", kHighlightedPicture}}) {
            QImage picture(700, 450, QImage::Format_RGB32);
            picture.fill(colour);
            EXPECT_TRUE(picture.save(skin + "/" + file));
        }
        ui::PaintManager::setSkinFolder(skin);
        EXPECT_TRUE(app.device.bind(KV_PROGRAM_DIR));
        app.device.close();

        // The first paint looks for the mouse: none there, so nothing is read.
        attach({});
        // The page is handed over to the window, which owns it from then on. The raw pointer kept
        // in `page` is valid only as long as the window lives.
        window = std::make_unique<app::CPelkaMainWnd>(app);
        auto main = std::make_unique<MainControlPage>(*window);
        page = main.get();
        window->add_page(std::move(main));
        window->add_page(std::make_unique<buttons::DpiPanel>(*window));
        window->add_page(std::make_unique<buttons::PerformancePage>(*window));
        window->create();
        window->show();
        // Grabbing forces the first paint to happen now, while no mouse is attached, rather than
        // at some later moment in a test. The settle after it lets the search this paint starts
        // come to its end.
        window->grab();
        settle();
        // The search just made found no mouse, so its result is cleared before the virtual mouse
        // is attached; the tests start as if the mouse had been there.
        window->state().not_detected = 0;

        // Product 0x1017 stands for the second sensor type and 0x1016 for the first, so the
        // virtual mouse agrees with the sensor type written into the window's state.
        emu::MouseState mouse =
            emu::factory_state(sensor_type == profiles::kSensorType2 ? 0x1017 : 0x1016);
        attach({mouse});
        window->state().sensor_type = sensor_type;
        // The sensor type is written by hand here, so the tabs that hold the panels of the two
        // types are switched by hand too: index 0 for type 1, index 1 for type 2.
        for (const char* tabs : {"TabSensorUI", "TabSensorPMUI"})
            if (auto* tab = find<ui::TabLayout>(tabs))
                tab->selectItem(sensor_type == profiles::kSensorType2 ? 1 : 0);
        profiles::reset_all_profiles(*app.store, 120);
        window->show_profile(0);
        settle();
    }
    // The device worker stops first, so no job of it can report to a window that is going away.
    // Popups and menus still open are closed while the main window exists, then the window goes,
    // and the device is closed last.
    ~Program() {
        app.device_access.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        window.reset();
        app.device.close();
    }
    // Device work runs on its own thread; the window holds clicks until it is done.
    void settle() {
        // Queued work runs before the wait because it may be what starts the device work, and
        // again after it because the results of that work can arrive through the queue. A device
        // that is still busy after 30 seconds fails the test.
        kv::test::run_queued_work();
        EXPECT_TRUE(QTest::qWaitFor([this] { return app.device_access.idle(); }, 30'000));
        kv::test::run_queued_work();
    }

    template <class T = ui::Control>
    T* find(const QString& name) {
        return window->manager().find<T>(name);
    }
    profiles::ProfileRecord& record(int index = 0) { return app.store->profiles[index]; }
    // The assertion leaves only this helper when the control is missing; the calling test records
    // the failure and goes on.
    void click(const QString& name) {
        ui::Control* c = find(name);
        ASSERT_NE(c, nullptr) << name.toStdString();
        QTest::mouseClick(c, Qt::LeftButton);
        kv::test::run_queued_work();
        settle();
    }
    // Opens the function menu of button `number` (1..7).
    ui::PopupMenu* open_menu(int number) {
        // The result is null when the click opened no menu, as with the fixed button 4.
        click(QString("button_%1_btn").arg(number));
        return page->open_menu();
    }
    // Chooses the entry with command `id` in the open menu and lets the menu close.
    void choose(int id) {
        // Needs a menu opened before by open_menu. Triggering an action from code does not close
        // the menu, so it is hidden by hand, and the queued work then lets the page learn that it
        // closed.
        ui::PopupMenu* menu = page->open_menu();
        ASSERT_NE(menu, nullptr);
        QAction* action = find_action(menu, id);
        ASSERT_NE(action, nullptr) << id;
        action->trigger();
        menu->hide();
        kv::test::run_queued_work();
        settle();
    }
    // Searches depth first and returns the first match, or null. An entry that opens a submenu is
    // searched but never returned itself, and separators are skipped because their empty data
    // would read as id 0.
    static QAction* find_action(QMenu* menu, int id) {
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                if (QAction* inner = find_action(a->menu(), id)) return inner;
            } else if (!a->isSeparator() && a->data().toInt() == id) {
                return a;
            }
        }
        return nullptr;
    }
    // A macro added to the working set, which the shown profile's list follows (up to the ten
    // macros a profile keeps), as the macro page adds one.
    void add_macro(const char* name) {
        // The name goes in at the old count, which is then raised: the first macro lands at index
        // 0 and is macro number 1 in the menu and in button parameters. The name must fit the
        // fixed array, and the profile's own list follows only through the store call at the end.
        auto& set = app.store->macro_set;
        std::strcpy(set.macros[set.macro_count].macro_name, name);
        set.macro_count = set.macro_count + 1;
        profiles::store_macros_into_profile(*app.store, window->state().shown_profile);
    }
    // Moves a slider as a user's release does: its value, then "valuechanged".
    void slide(const QString& name, int value) {
        // Setting the value from code is not the same as a user's release, so the notification is
        // sent separately; it is what the page acts on.
        auto* slider = find<ui::Slider>(name);
        ASSERT_NE(slider, nullptr) << name.toStdString();
        slider->setValue(value);
        slider->notify("valuechanged", value);
    }
    QString text(const QString& name) {
        ui::Control* c = find(name);
        return c ? c->text() : QString("<missing>");
    }
    // A missing slider gives -999, a position no test expects, so the comparison fails instead of
    // crashing.
    int value(const QString& name) {
        auto* slider = find<ui::Slider>(name);
        return slider ? slider->value() : -999;
    }

    // Declaration order is also lifetime order. The context holds pointers to the three recorders
    // and the window holds the context, so each is declared after what it uses and destroyed
    // before it.
    QTemporaryDir folder;
    platform::RecordedNotices notices;
    platform::RecordedLinks links;
    platform::MemoryPointerSettings pointer;
    host::AppContext app;
    std::unique_ptr<app::CPelkaMainWnd> window;
    MainControlPage* page = nullptr;
};

// A key as X11 delivers it: Qt key, modifiers, the keysym, the key's scan code and the time.
void send_key(QWidget* to, QEvent::Type type, int key, quint32 keysym = 0,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier, quint32 scan = 0, ulong time = 0) {
    // The event lives on the stack, which is fine because sendEvent delivers it before returning.
    // The keysym and scan code let the popup tell apart keys for which Qt gives one and the same
    // key value, such as left and right Ctrl.
    QKeyEvent event(type, key, modifiers, scan, keysym, 0);
    event.setTimestamp(time);
    QApplication::sendEvent(to, &event);
}
// Leaves scan code and time at 0; tests that depend on either call send_key directly.
void tap_key(QWidget* to, int key, quint32 keysym = 0,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    send_key(to, QEvent::KeyPress, key, keysym, modifiers);
    send_key(to, QEvent::KeyRelease, key, keysym, modifiers);
}

}  // namespace

// ---- function menu -----------------------------------------------------------------------

TEST(FunctionMenu, OffersTheGroupsMacrosAndTopLevelEntries) {
    Program p(profiles::kSensorType1, 3);  // German
    p.add_macro("Reload");
    p.add_macro("Jump");
    ui::PopupMenu* menu = p.open_menu(2);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(p.page->menu_open());
    EXPECT_EQ(menu->width(), 240);
    EXPECT_EQ(menu->font(), p.window->manager().font(-1));
    // The menu opens at the button's bottom-left corner.
    ui::Control* box = p.find("button_2_btn");
    // Two pixels of tolerance, summed over both axes, since the bottom-left corner of a rectangle
    // is its last pixel and not the one below it.
    EXPECT_LE((menu->pos() - box->mapToGlobal(box->rect().bottomLeft())).manhattanLength(), 2);

    const QList<QAction*> top = menu->actions();
    // Three submenus, each followed by a separator, at indexes 0 to 5, then three plain commands
    // at 6 to 8. The other menu tests rely on this layout when they take index 4 for the macros.
    ASSERT_EQ(top.size(), 9);
    const char* german_titles[] = {"  Mausfunktion         >> ", "  Spielfunktion         >> ",
                                   "  Makro                    >> "};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(top[2 * i]->text(), QString::fromUtf8(german_titles[i]));
        EXPECT_NE(top[2 * i]->menu(), nullptr);
        EXPECT_TRUE(top[2 * i + 1]->isSeparator());
    }
    EXPECT_EQ(top[6]->data().toInt(), 2030);
    EXPECT_EQ(top[7]->data().toInt(), 2031);
    EXPECT_EQ(top[8]->data().toInt(), 2032);

    // The command ids are fixed numbers that `choose` uses throughout: 2010 and up for mouse
    // functions, 2020 and up for game functions, and 2040 plus the macro number for macros.
    QList<int> mouse_ids, game_ids;
    for (QAction* a : top[0]->menu()->actions()) mouse_ids << a->data().toInt();
    for (QAction* a : top[2]->menu()->actions()) game_ids << a->data().toInt();
    EXPECT_EQ(mouse_ids, (QList<int>{2010, 2011, 2012, 2013, 2014, 2015, 2016}));
    EXPECT_EQ(game_ids, (QList<int>{2020, 2021, 2022, 2023, 2024, 2025, 2026}));

    const QList<QAction*> macros = top[4]->menu()->actions();
    // Two macros give four entries because a separator follows each of them, the last one
    // included.
    ASSERT_EQ(macros.size(), 4);
    EXPECT_EQ(macros[0]->text(), "Reload");
    EXPECT_EQ(macros[0]->data().toInt(), 2041);
    EXPECT_TRUE(macros[1]->isSeparator());
    EXPECT_EQ(macros[2]->text(), "Jump");
    EXPECT_EQ(macros[2]->data().toInt(), 2042);

    menu->hide();
    kv::test::run_queued_work();
    EXPECT_FALSE(p.page->menu_open());  // 1999 came after the menu closed
}

TEST(FunctionMenu, WithoutMacrosOneEmptyEntryThatChangesNothing) {
    Program p;
    ui::PopupMenu* menu = p.open_menu(2);
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> macros = menu->actions()[4]->menu()->actions();
    ASSERT_EQ(macros.size(), 1);
    EXPECT_EQ(macros[0]->text(), QString());
    // 2041 would be macro 1, but there is none, so the slot keeps Right Click. Button 2 is slot 1:
    // buttons count from 1 and the arrays from 0.
    p.choose(2041);
    EXPECT_EQ(int(p.record().button_function[1]), profiles::function::kRightClick);
    EXPECT_EQ(p.text("button_2_btn"), "Right Click");
}

TEST(FunctionMenu, ButtonFourOpensNone) {
    Program p;
    EXPECT_EQ(p.open_menu(4), nullptr);
    EXPECT_FALSE(p.page->menu_open());
}

TEST(FunctionMenu, ChoicesStoreInTheShownProfile) {
    Program p;
    // A profile other than the first is shown, so a choice stored in a fixed profile instead of
    // the shown one would be noticed.
    p.window->show_profile(2);
    p.settle();
    p.open_menu(6);
    p.choose(2024);
    EXPECT_EQ(int(p.record(2).button_function[5]), profiles::function::kDoubleClick);
    // The same slot of profile 1 still holds its factory function, so the choice went to the shown
    // profile alone.
    EXPECT_EQ(int(p.record(0).button_function[5]), profiles::function::kBrowserForward);
    EXPECT_EQ(p.text("button_6_btn"), "Double Click");

    p.open_menu(5);
    // The button is disabled first so that choosing the default afterwards is a visible change.
    p.choose(2031);
    EXPECT_EQ(p.text("button_5_btn"), "Disable");
    p.open_menu(5);
    p.choose(2032);  // "Default" on slot 4
    EXPECT_EQ(int(p.record(2).button_function[4]), profiles::function::kDpiLevelSwitch);
    EXPECT_EQ(p.text("button_5_btn"), "DPI Level Switch");
}

TEST(FunctionMenu, MacroEntryStoresAndAsksForPlayOptions) {
    Program p;
    QList<int> asked;
    ui::Control* owner = nullptr;
    // The opener replaces what the program would do after a macro is chosen and records the
    // control and the macro number it is given. Both captured variables must outlive the window's
    // use of it.
    p.window->set_play_options_opener([&](ui::Control* c, int number) {
        owner = c;
        asked << number;
    });
    p.add_macro("Reload");
    p.add_macro("Jump");
    p.open_menu(3);
    // 2042 is 2040 plus macro number 2, so 2 is what ends up in the button's parameter and in the
    // call to the opener.
    p.choose(2042);
    EXPECT_EQ(int(p.record().button_function[2]), profiles::function::kMacro);
    EXPECT_EQ(int(p.record().button_param[2]), 2);
    EXPECT_EQ(p.text("button_3_btn"), "Jump");
    EXPECT_EQ(asked, QList<int>{2});
    EXPECT_EQ(owner, p.find("button_3_btn"));

    // Another function leaves the macro number where it was.
    p.open_menu(3);
    p.choose(2031);
    // The number left in the parameter means nothing while the function is not a macro; a reader
    // has to look at the function first.
    EXPECT_EQ(int(p.record().button_function[2]), profiles::function::kDisable);
    EXPECT_EQ(int(p.record().button_param[2]), 2);
}

TEST(LeftButtonWarning, ShownUntilTheNextClickOrItsTimer) {
    Program p;
    const QString label = "atleastoneleftLabel1";
    p.open_menu(1);
    // Button 1 is the only one with Left Click under factory defaults, so the choice is refused
    // and the slot, the text and the warning are checked together.
    p.choose(2011);
    EXPECT_EQ(int(p.record().button_function[0]), profiles::function::kLeftClick);
    EXPECT_EQ(p.text("button_1_btn"), "Left Click");
    EXPECT_EQ(p.text(label), "{u}At least one button is assigned to the left button!{/u} ");
    EXPECT_TRUE(p.page->warning_shown());
    EXPECT_TRUE(p.window->manager().hasTimer(MainControlPage::kWarningTimer));

    // A click on the fixed button only ends the warning.
    p.click("button_4_btn");
    EXPECT_EQ(p.text(label), QString());
    EXPECT_FALSE(p.page->warning_shown());
    EXPECT_FALSE(p.window->manager().hasTimer(MainControlPage::kWarningTimer));
    // The same click that ended the warning opened no menu, as button 4 never has one.
    EXPECT_EQ(p.page->open_menu(), nullptr);

    // Or the timer's tick ends it.
    p.open_menu(1);
    // Disable would also take away the last Left Click, so it is refused like any other function.
    p.choose(2031);
    EXPECT_EQ(p.text(label).isEmpty(), false);
    // The tick is called directly, which spares the test the wait for the real timer.
    p.page->timer(MainControlPage::kWarningTimer);
    EXPECT_EQ(p.text(label), QString());
    EXPECT_FALSE(p.window->manager().hasTimer(MainControlPage::kWarningTimer));

    // With a second Left Click, slot 0 may change; then slot 1 is protected.
    p.open_menu(2);
    // Button 2 gets a second Left Click with 2010, so button 1 may become Scroll Wheel Click.
    // Button 2 then holds the last one, and 2013 is refused there with the warning in its own
    // label.
    p.choose(2010);
    p.open_menu(1);
    p.choose(2012);
    EXPECT_EQ(int(p.record().button_function[0]), profiles::function::kScrollWheelClick);
    p.open_menu(2);
    p.choose(2013);
    EXPECT_EQ(int(p.record().button_function[1]), profiles::function::kLeftClick);
    EXPECT_FALSE(p.text("atleastoneleftLabel2").isEmpty());
}

// ---- single-key popup -------------------------------------------------------------------

TEST(SingleKey, ShiftThenAOnOkGivesTheButtonTheKey) {
    Program p;
    p.open_menu(5);
    p.choose(2030);
    CKeysMessageWnd* popup = p.page->key_popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // The popup is announced in two places, the context's popup_open and a bit in the window's
    // state. Both have to be cleared again when it closes, on OK as well as on Cancel.
    EXPECT_EQ(p.app.popup_open, 1);
    EXPECT_TRUE(p.window->state().popup_flags & host::popup_bit::kSingleKey);
    // Choosing the menu entry only opens the popup. The slot keeps its function until OK, which is
    // what lets Cancel change nothing.
    EXPECT_EQ(int(p.record().button_function[4]), profiles::function::kDpiLevelSwitch);  // not yet
    EXPECT_EQ(popup->manager().find("keysmessagetitlelabel")->text(), "Single    Key    Setting");

    // 0xffe1 is the X11 keysym of left Shift. The modifier byte has one bit per side: 0x01 left
    // Ctrl, 0x02 left Shift, 0x10 right Ctrl, 0x20 right Shift. A tap switches the bit, and it
    // stays after the release.
    tap_key(popup, Qt::Key_Shift, 0xffe1);
    EXPECT_EQ(popup->modifiers(), 0x02);
    tap_key(popup, Qt::Key_A);
    auto* edit = popup->manager().find("keyspopup_name_edit");
    EXPECT_EQ(edit->text(), " A ");
    // Enter and Esc are keys to choose, not answers.
    tap_key(popup, Qt::Key_Escape);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(edit->text(), " Esc ");
    tap_key(popup, Qt::Key_Return);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(edit->text(), " Enter ");
    // The last key pressed wins, so A replaces Enter, while the Shift chosen at the start is still
    // set.
    tap_key(popup, Qt::Key_A);

    QTest::mouseClick(popup->manager().find("keyspopup_ok_btn"), Qt::LeftButton);
    kv::test::run_queued_work();
    EXPECT_EQ(int(p.record().button_function[4]), profiles::function::kSingleKey);
    // The low byte is the Windows key code, 0x41 for A, and the high byte holds the modifiers,
    // 0x02 for left Shift.
    EXPECT_EQ(int(p.record().button_param[4]), 0x0241);
    EXPECT_EQ(p.text("button_5_btn"), "  Shift+A   Key ");
    EXPECT_EQ(p.app.popup_open, 0);
    EXPECT_FALSE(p.window->state().popup_flags & host::popup_bit::kSingleKey);
    // Once the queued work has run, the page has let go of its popup, so the local `popup` and
    // `edit` must not be used from here on.
    EXPECT_EQ(p.page->key_popup(), nullptr);
    // Shown again, the text is the same.
    p.window->show_profile(0);
    EXPECT_EQ(p.text("button_5_btn"), "  Shift+A   Key ");
}

TEST(SingleKey, SidesOfCtrlAndTheKeysTheTableLacks) {
    Program p;
    p.open_menu(2);
    p.choose(2030);
    CKeysMessageWnd* popup = p.page->key_popup();
    ASSERT_NE(popup, nullptr);
    tap_key(popup, Qt::Key_Control, 0xffe3);
    EXPECT_EQ(popup->modifiers(), 0x01);
    tap_key(popup, Qt::Key_Control, 0xffe4);  // right Ctrl after left clears
    EXPECT_EQ(popup->modifiers(), 0x00);
    // Pressed from the cleared state, right Ctrl sets its own bit; pressed after left Ctrl it had
    // only cleared that one.
    tap_key(popup, Qt::Key_Control, 0xffe4);
    EXPECT_EQ(popup->modifiers(), 0x10);
    tap_key(popup, Qt::Key_F5);
    auto* edit = popup->manager().find("keyspopup_name_edit");
    EXPECT_EQ(edit->text(), " F5 ");
    // The keypad modifier alone separates this 5 from the one in the top row.
    tap_key(popup, Qt::Key_5, 0, Qt::KeypadModifier);
    EXPECT_EQ(edit->text(), " Num_5 ");
    // A key the table lacks also drops the key chosen before it, so the name field goes empty
    // instead of keeping Num_5.
    tap_key(popup, Qt::Key_VolumeUp);
    EXPECT_EQ(edit->text(), QString());

    // OK with nothing chosen stores key 0, named as unknown.
    QTest::mouseClick(popup->manager().find("keyspopup_ok_btn"), Qt::LeftButton);
    kv::test::run_queued_work();
    EXPECT_EQ(int(p.record().button_function[1]), profiles::function::kSingleKey);
    // Key 0 in the low byte, with the right Ctrl of the earlier tap, 0x10, still in the high byte.
    // The button's text names neither.
    EXPECT_EQ(int(p.record().button_param[1]), 0x1000);
    EXPECT_EQ(p.text("button_2_btn"), "Unknown Key");
}

// What the popup shows and the button gets is the key pressed: each Windows key, the keypad's
// keys without NumLock, a key pressed while another is held.
TEST(SingleKey, TheKeyPressedIsTheKeyStored) {
    Program p;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // Qt reports Key_Meta for both Windows keys, so the keysym decides the side. The keypad rows
    // carry the key values sent without NumLock, such as Delete, and must still give the digit or
    // point printed on the key: 0x6E for the point against 0x2E for the real Delete.
    const struct {
        const char* what;
        int key;
        quint32 keysym;
        Qt::KeyboardModifiers modifiers;
        const char* name;
        int param;
    } cases[] = {
        {"right Windows key", Qt::Key_Meta, 0xffec, {}, " R_WIN ", 0x5C},
        {"left Windows key", Qt::Key_Meta, 0xffeb, {}, " L_WIN ", 0x5B},
        {"keypad Del", Qt::Key_Delete, 0xff9f, keypad, " Num_. ", 0x6E},
        {"Delete", Qt::Key_Delete, 0xffff, {}, " Delete ", 0x2E},
        {"keypad Home", Qt::Key_Home, 0xff95, keypad, " Num_7 ", 0x67},
        {"keypad Insert", Qt::Key_Insert, 0xff9e, keypad, " Num_0 ", 0x60},
        {"keypad Page Down", Qt::Key_PageDown, 0xff9b, keypad, " Num_3 ", 0x63},
        {"keypad Up", Qt::Key_Up, 0xff97, keypad, " Num_8 ", 0x68},
        {"Home", Qt::Key_Home, 0xff50, {}, " Home ", 0x24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The popup is opened anew for each row and starts without modifiers, so the expected
        // parameters have a high byte of 0.
        p.open_menu(6);
        p.choose(2030);
        CKeysMessageWnd* popup = p.page->key_popup();
        ASSERT_NE(popup, nullptr);
        tap_key(popup, c.key, c.keysym, c.modifiers);
        EXPECT_EQ(popup->manager().find("keyspopup_name_edit")->text(), c.name);
        QTest::mouseClick(popup->manager().find("keyspopup_ok_btn"), Qt::LeftButton);
        kv::test::run_queued_work();
        EXPECT_EQ(int(p.record().button_function[5]), profiles::function::kSingleKey);
        EXPECT_EQ(int(p.record().button_param[5]), c.param);
        // The name brings its own spaces, so " R_WIN " becomes "  R_WIN   Key " on the button.
        EXPECT_EQ(p.text("button_6_btn"), QString(" %1  Key ").arg(c.name));
    }

    // B held, A pressed: A. Ctrl held, A pressed: Ctrl+A.
    p.open_menu(6);
    p.choose(2030);
    CKeysMessageWnd* popup = p.page->key_popup();
    ASSERT_NE(popup, nullptr);
    auto* edit = popup->manager().find("keyspopup_name_edit");
    // B stays down while A is pressed and released, so a popup that looked for the first key held
    // would show B.
    send_key(popup, QEvent::KeyPress, Qt::Key_B, 0x62);
    tap_key(popup, Qt::Key_A, 0x61);
    EXPECT_EQ(edit->text(), " A ");
    send_key(popup, QEvent::KeyRelease, Qt::Key_B, 0x62);
    // The name field shows the key alone; the held Ctrl is seen only in the stored value, 0x01 in
    // the high byte over 0x41, and in the button's text.
    send_key(popup, QEvent::KeyPress, Qt::Key_Control, 0xffe3);
    tap_key(popup, Qt::Key_A, 0x61, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), " A ");
    send_key(popup, QEvent::KeyRelease, Qt::Key_Control, 0xffe3);
    QTest::mouseClick(popup->manager().find("keyspopup_ok_btn"), Qt::LeftButton);
    kv::test::run_queued_work();
    EXPECT_EQ(int(p.record().button_param[5]), 0x0141);
    EXPECT_EQ(p.text("button_6_btn"), "  Ctrl+A   Key ");
}

// Both keys of a modifier let go in one millisecond: neither stays held in the popup.
TEST(SingleKey, ModifierKeysLetGoTogetherAreUp) {
    Program p;
    // The keysym tells the popup the side and the scan code tells the physical key. The Shift row
    // starts with the right key, so the two rows also cover both orders of the sides.
    const struct {
        const char* what;
        int key;
        quint32 first_keysym, first_scan, second_keysym, second_scan;
        int modifiers_after;  // after the first key is pressed once more
    } cases[] = {
        // Left and right Ctrl toggle Ctrl on and off again; left Ctrl then sets it anew.
        {"Ctrl", Qt::Key_Control, 0xffe3, 37, 0xffe4, 105, 0x01},
        {"Shift", Qt::Key_Shift, 0xffe2, 62, 0xffe1, 50, 0x20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        p.open_menu(7);
        p.choose(2030);
        CKeysMessageWnd* popup = p.page->key_popup();
        ASSERT_NE(popup, nullptr);
        // The two presses cancel each other in the modifier byte, and both releases then carry the
        // time 1090. The popup has to count them as two keys, or one would look held for good.
        send_key(popup, QEvent::KeyPress, c.key, c.first_keysym, {}, c.first_scan, 1000);
        send_key(popup, QEvent::KeyPress, c.key, c.second_keysym, {}, c.second_scan, 1040);
        send_key(popup, QEvent::KeyRelease, c.key, c.first_keysym, {}, c.first_scan, 1090);
        send_key(popup, QEvent::KeyRelease, c.key, c.second_keysym, {}, c.second_scan, 1090);
        EXPECT_EQ(popup->modifiers(), 0);
        // 0x11 and 0x10 are the Windows key codes of Ctrl and Shift without a side.
        EXPECT_FALSE(popup->isKeyDown(c.key == Qt::Key_Control ? 0x11 : 0x10));
        // A fresh press after both are up must set the bit again: 0x01 for left Ctrl, 0x20 for
        // right Shift. If a key had stayed down, this would not count as a new press.
        send_key(popup, QEvent::KeyPress, c.key, c.first_keysym, {}, c.first_scan, 1200);
        send_key(popup, QEvent::KeyRelease, c.key, c.first_keysym, {}, c.first_scan, 1260);
        EXPECT_EQ(popup->modifiers(), c.modifiers_after);
        send_key(popup, QEvent::KeyPress, Qt::Key_A, 0x61, {}, 38, 1300);
        send_key(popup, QEvent::KeyRelease, Qt::Key_A, 0x61, {}, 38, 1350);
        EXPECT_EQ(popup->manager().find("keyspopup_name_edit")->text(), " A ");
        QTest::mouseClick(popup->manager().find("keyspopup_ok_btn"), Qt::LeftButton);
        kv::test::run_queued_work();
        // The shift binds tighter than the or: 0x41 with 0x01 above it is 0x0141 for Ctrl, and
        // 0x2041 for right Shift.
        EXPECT_EQ(int(p.record().button_param[6]), 0x41 | c.modifiers_after << 8);
    }
}

TEST(SingleKey, CancelAndClosingChangeNothing) {
    Program p;
    // Both rounds run in the same window, so the second also shows that the popup opens again
    // after a cancel.
    for (bool by_cancel : {true, false}) {
        p.open_menu(3);
        p.choose(2030);
        CKeysMessageWnd* popup = p.page->key_popup();
        ASSERT_NE(popup, nullptr);
        tap_key(popup, Qt::Key_B);
        if (by_cancel)
            QTest::mouseClick(popup->manager().find("keyspopup_cancel_btn"), Qt::LeftButton);
        else
            popup->close();  // the window manager's close (Alt+F4)
        kv::test::run_queued_work();
        // B was chosen before the popup went, so an unchanged slot shows that only OK stores.
        EXPECT_EQ(int(p.record().button_function[2]), profiles::function::kScrollWheelClick);
        EXPECT_EQ(p.app.popup_open, 0);
        EXPECT_FALSE(p.window->state().popup_flags & host::popup_bit::kSingleKey);
    }
}

// ---- button texts and the picture's highlight ----------------------------------------------

TEST(ButtonLabels, FollowTheShownProfileAndLanguage) {
    Program p;
    p.record(1).button_function[1] = profiles::function::kSniperSwitch;
    p.record(1).button_function[6] = 0;  // no function: the text stays
    p.window->show_profile(1);
    EXPECT_EQ(p.text("button_2_btn"), "Sniper Switch");
    // Profile 2 has no function here, so this is the text left by profile 1, which was shown
    // before.
    EXPECT_EQ(p.text("button_7_btn"), "Browser Backward");
    EXPECT_EQ(p.text("button_4_btn"), "Profile Select");  // the fixed button shows it too

    texts::language_index = 1;
    p.window->show_profile(1);
    // Only a difference is asked for, so the test does not depend on the wording of the
    // translation.
    EXPECT_NE(p.text("button_2_btn"), "Sniper Switch");
    texts::language_index = 0;
}

TEST(ButtonHighlight, LightsThePictureOfTheButtonUnderThePointer) {
    Program p;
    // Reads the pixel in the middle of the control, which is plain colour in both pictures, so it
    // tells which of the two is drawn.
    auto picture_colour = [&](const char* name) {
        const QImage shot = p.find(name)->grab().toImage();
        return shot.pixelColor(shot.width() / 2, shot.height() / 2);
    };
    // The move goes to the window and not to the control, since the highlight comes from the
    // window's own routing; the control's centre is therefore mapped to window coordinates.
    auto move_to = [&](const QString& name) {
        ui::Control* c = p.find(name);
        QTest::mouseMove(p.window.get(), c->mapTo(p.window.get(), c->rect().center()));
        kv::test::run_queued_work();
    };
    EXPECT_EQ(picture_colour("rightclickimage_label"), kNormalPicture);
    move_to("button_2_btn");
    EXPECT_EQ(picture_colour("rightclickimage_label"), kHighlightedPicture);
    EXPECT_EQ(picture_colour("leftclickimage_label"), kNormalPicture);
    // The label beside a button counts as the button. Moving there also puts out the picture lit
    // before, so one move checks both.
    move_to("button7_label");
    EXPECT_EQ(picture_colour("rightclickimage_label"), kNormalPicture);
    EXPECT_EQ(picture_colour("iebackwardimage_label"), kHighlightedPicture);

    // Not while another page is shown.
    p.window->state().current_page = 1;
    move_to("button_1_btn");
    EXPECT_EQ(picture_colour("leftclickimage_label"), kNormalPicture);
}

// ---- DPI panels --------------------------------------------------------------------------

TEST(DpiPanel, SlidersAndButtonsOfBothSensorTypes) {
    {
        Program p(profiles::kSensorType1);
        // On type 1 a position is 50 DPI from 100 up and a moved slider goes to even positions: 1
        // becomes 2, which is 100 + 2 * 50 = 200. Position 238 is 12000, the top. The eight values
        // lie as X and Y in turn, so level 2 X is dpi[2] and level 4 Y is dpi[7].
        p.slide("laser_level2_x_slider", 1);
        EXPECT_EQ(p.value("laser_level2_x_slider"), 2);
        EXPECT_EQ(p.text("laser_level2_x_label"), "200");
        EXPECT_EQ(int(p.record().dpi[2]), 200);
        p.slide("laser_level4_y_slider", 238);
        EXPECT_EQ(int(p.record().dpi[7]), 12000);
        p.slide("laser_level1_y_slider", 0);
        EXPECT_EQ(int(p.record().dpi[1]), 100);
        // The buttons step by 100, here from the factory 3200, which is two slider positions on
        // this type.
        p.click("laser_L3X_up_btn");
        EXPECT_EQ(int(p.record().dpi[4]), 3300);
        EXPECT_EQ(p.text("laser_level3_x_label"), "3300");
    }
    {
        Program p(profiles::kSensorType2);
        p.window->show_profile(3);
        // On type 2 a position is 100 DPI from 200 up, so 0 is 200 and 80 is 8200. At either end
        // the button leaves slider and value where they are.
        p.slide("laser2_level1_x_slider", 0);
        p.click("laser2_L1X_down_btn");
        EXPECT_EQ(p.value("laser2_level1_x_slider"), 0);
        EXPECT_EQ(int(p.record(3).dpi[0]), 200);
        p.slide("laser2_level1_y_slider", 80);
        p.click("laser2_L1Y_up_btn");
        EXPECT_EQ(p.value("laser2_level1_y_slider"), 80);
        EXPECT_EQ(int(p.record(3).dpi[1]), 8200);
        EXPECT_EQ(p.text("laser2_level1_y_label"), "8200");
        EXPECT_EQ(int(p.record(0).dpi[1]), 800);  // only the shown profile
    }
}

TEST(DpiPanel, ShowsTheProfile) {
    // One program at a time: two device workers would share the one device library.
    {
        Program p(profiles::kSensorType1);
        // 150 lies between the steps of 100, so showing it gives (150 - 100) / 50 = 1, an odd
        // position that a user's move would not leave. The label shows the value held, not one
        // worked out from the slider.
        p.record(1).dpi[0] = 150;
        p.record(1).dpi[3] = 1600;
        p.window->show_profile(1);
        p.settle();
        EXPECT_EQ(p.value("laser_level1_x_slider"), 1);  // until it is moved
        EXPECT_EQ(p.text("laser_level1_x_label"), "150");
        EXPECT_EQ(p.value("laser_level2_y_slider"), 30);
    }
    Program q(profiles::kSensorType2);
    q.record(0).dpi[2] = 1600;
    q.window->show_profile(0);
    q.settle();
    // (1600 - 200) / 100 = 14 on the second sensor's scale; the same 1600 stands at 30 on the
    // first.
    EXPECT_EQ(q.value("laser2_level2_x_slider"), 14);
    EXPECT_EQ(q.text("laser2_level2_x_label"), "1600");
    EXPECT_EQ(q.text("laser_level2_x_label"), "1600");  // the type 1 labels follow too
}

// The buttons step from what the profile holds; a value between steps goes to the step on the
// side pressed.
TEST(DpiPanel, ButtonsStepFromTheValueHeld) {
    {
        Program p(profiles::kSensorType1);
        p.record(4).dpi[0] = 450;
        p.record(4).dpi[1] = 450;
        // 480 is 7.6 positions above 100 and is drawn at 8, which would read as 500. The label
        // keeps 480.
        p.record(4).dpi[2] = 480;
        p.window->show_profile(4);
        p.settle();
        EXPECT_EQ(p.value("laser_level1_x_slider"), 7);
        EXPECT_EQ(p.value("laser_level2_x_slider"), 8);  // the nearest position
        EXPECT_EQ(p.text("laser_level2_x_label"), "480");
        // 450 goes up to the next full hundred, 500, and not by a whole step to 550; the Y value
        // of 450 goes down to 400 in the same way.
        p.click("laser_L1X_up_btn");
        EXPECT_EQ(int(p.record(4).dpi[0]), 500);
        EXPECT_EQ(p.value("laser_level1_x_slider"), 8);
        EXPECT_EQ(p.text("laser_level1_x_label"), "500");
        p.click("laser_L1Y_down_btn");
        EXPECT_EQ(int(p.record(4).dpi[1]), 400);
        p.click("laser_L2X_down_btn");
        EXPECT_EQ(int(p.record(4).dpi[2]), 400);
    }
    Program q(profiles::kSensorType2);
    q.record(4).dpi[0] = 450;
    q.window->show_profile(4);
    q.settle();
    q.click("laser2_L1X_down_btn");
    EXPECT_EQ(int(q.record(4).dpi[0]), 400);
    // (400 - 200) / 100 = 2, so the slider follows the value the button stored.
    EXPECT_EQ(q.value("laser2_level1_x_slider"), 2);
}

// Showing a profile, on either sensor type, from either page, leaves every byte of every profile
// as it was, values between the controls' steps and outside their ranges included.
TEST(ShowingAProfile, ChangesNoProfile) {
    for (int sensor : {profiles::kSensorType1, profiles::kSensorType2}) {
        SCOPED_TRACE(sensor);
        Program p(sensor);
        p.add_macro("Reload");
        profiles::ProfileRecord& odd = p.record(4);
        // A mix of values between steps, such as 450 and 150, beyond the top of a scale, 12345 and
        // 8201, and below the bottom, 50, 0 and -5. Setting a slider to any of these must not
        // write the rounded or limited value back.
        const int32_t dpi[8] = {450, 150, 12345, 50, 0, -5, 480, 8201};
        std::copy(std::begin(dpi), std::end(dpi), odd.dpi);
        odd.wheel_speed_level = 11;
        odd.double_click_level = 12;
        odd.pointer_speed_level = -1;
        odd.angle_snap_level = 12;
        odd.mouse_acceleration = 11;
        odd.lod_level = 15;
        odd.report_rate = 333;
        odd.power_save = 7;
        odd.ambient_light = 5;
        odd.button_function[1] = 0;
        odd.button_function[2] = 19;
        odd.button_function[4] = profiles::function::kSingleKey;
        odd.button_param[4] = 0x5C | (0x10 | 0x20) << 8;  // right Ctrl and right Shift
        odd.button_function[5] = profiles::function::kSingleKey;
        odd.button_param[5] = 0x10AD;
        odd.button_function[6] = profiles::function::kMacro;
        // Macro 16 is past the one macro added and past the ten a profile keeps, so showing it
        // must cope with a number that has no entry.
        odd.button_param[6] = 16;
        p.record(1).dpi[0] = 250;
        // The copy is taken after the test's own writes and before a profile is shown. It holds
        // raw bytes, so a change in a field this test does not name is caught too.
        std::vector<char> before(sizeof p.app.store->profiles);
        std::memcpy(before.data(), p.app.store->profiles, before.size());

        // The odd profile is shown first after a factory one and again after profile 2, and both
        // pages are visited each time, so stale control values from another profile have a chance
        // to leak into it.
        for (int index : {4, 1, 4}) {
            p.window->show_profile(index);
            p.settle();
            p.click("performancebtn");
            p.click("maincontrolbtn");
        }
        for (int index = 0; index < profiles::kProfileCount; ++index) {
            SCOPED_TRACE(index);
            constexpr size_t kSize = sizeof(profiles::ProfileRecord);
            // Comparing one record at a time lets a failure name the profile that changed.
            EXPECT_EQ(std::memcmp(&p.record(index), before.data() + index * kSize, kSize), 0);
        }
        // Shows that the profile really reached the controls, without which unchanged bytes would
        // prove nothing.
        EXPECT_EQ(p.text("laser_level1_x_label"), "450");
    }
}

// ---- performance page --------------------------------------------------------------------

TEST(PerformancePage, PointerLevelsGoToAllFiveProfiles) {
    Program p;
    p.window->show_profile(1);
    // Most of these sliders have two positions per level, and an odd one goes up to the next even
    // one: 19 becomes 20, level 10. The wheel slider starts at level 1, so position 0 is 1.
    p.slide("double_click_speed_slider", 19);
    EXPECT_EQ(p.value("double_click_speed_slider"), 20);
    p.slide("scroll_wheel_speed_slider", 0);
    p.slide("pointer_acceleration_slider", 7);
    p.slide("mice_acceleration_slider", 5);
    p.slide("angle_snapping_slider", 18);
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(int(p.record(index).double_click_level), 10);
        EXPECT_EQ(int(p.record(index).wheel_speed_level), 1);
        EXPECT_EQ(int(p.record(index).pointer_speed_level), 4);
        // Acceleration and angle snapping belong to the shown profile alone: 5 becomes 6, level 3,
        // and 18 is level 9. The 0 and 5 of the others are their factory values.
        EXPECT_EQ(int(p.record(index).mouse_acceleration), index == 1 ? 3 : 0);
        EXPECT_EQ(int(p.record(index).angle_snap_level), index == 1 ? 9 : 5);
    }
}

TEST(PerformancePage, OptionsStoreTheirValues) {
    Program p(profiles::kSensorType2);
    p.click("usb_rate_500_option");
    p.click("power_save_60s_98_option");
    p.click("ambient_light_20s_98_option");
    EXPECT_EQ(int(p.record().report_rate), 500);
    EXPECT_EQ(int(p.record().power_save), 60);
    EXPECT_EQ(int(p.record().ambient_light), 20);
    // Shown again, the mouse's own panel shows the choice, whichever panel made it.
    p.window->state().sensor_type = profiles::kSensorType1;
    p.window->show_profile(0);
    EXPECT_TRUE(p.find<ui::Option>("power_save_60s_option")->isSelected());
    EXPECT_TRUE(p.find<ui::Option>("ambient_light_20s_option")->isSelected());
    EXPECT_FALSE(p.find<ui::Option>("power_save_no_option")->isSelected());
}

TEST(PerformancePage, ShowsTheProfile) {
    Program p;
    const struct {
        int wheel;
        int wheel_position;
    } wheels[] = {{0, 0}, {11, 0}, {1, 0}, {10, 18}, {4, 6}};
    for (const auto& w : wheels) {
        SCOPED_TRACE(w.wheel);
        p.record(2).wheel_speed_level = w.wheel;
        p.window->show_profile(2);
        EXPECT_EQ(p.value("scroll_wheel_speed_slider"), w.wheel_position);
    }
    p.record(2).report_rate = 1000;
    // 12 is out of range for the double click, which puts its slider at 0. The fields after it are
    // in range and show at twice their level: 3 at 6, 7 at 14 and 4 at 8.
    p.record(2).double_click_level = 12;
    p.record(2).lod_level = 3;
    p.record(2).angle_snap_level = 7;
    p.record(2).mouse_acceleration = 4;
    p.window->show_profile(2);
    EXPECT_TRUE(p.find<ui::Option>("usb_rate_1000_option")->isSelected());
    EXPECT_FALSE(p.find<ui::Option>("usb_rate_125_option")->isSelected());
    EXPECT_EQ(p.value("double_click_speed_slider"), 0);
    EXPECT_EQ(p.value("lift_off_distance_98_slider"), 6);
    EXPECT_EQ(p.value("angle_snapping_98_slider"), 14);
    EXPECT_EQ(p.value("mice_acceleration_slider"), 8);
    // An acceleration out of range leaves the slider where it is.
    p.record(2).mouse_acceleration = 11;
    p.window->show_profile(2);
    EXPECT_EQ(p.value("mice_acceleration_slider"), 8);
}

TEST(PerformancePage, LiftOffGoesToTheMouseAtOnceOnTypeTwoOnly) {
    for (int sensor : {profiles::kSensorType1, profiles::kSensorType2}) {
        SCOPED_TRACE(sensor);
        Program p(sensor);
        // Position 7 goes up to 8, which is level 4, and the tooltip counts levels from 1 and so
        // says 5.
        p.slide("lift_off_distance_98_slider", 7);
        EXPECT_EQ(p.value("lift_off_distance_98_slider"), 8);
        EXPECT_EQ(int(p.record().lod_level), 4);
        EXPECT_EQ(p.find("lift_off_distance_98_slider")->toolTip(), "5");
        // The write to the mouse runs on the device thread, so the state file may be read only
        // after it has finished.
        p.settle();
        const auto mice = emu::load_state_file(mouse_state_file());
        ASSERT_EQ(mice.size(), 1u);
        // The profile takes the level on both types, but on type 1 the mouse's own value stays at
        // 0, because nothing is sent there before a save.
        EXPECT_EQ(mice[0].lod, sensor == profiles::kSensorType2 ? 19 : 0);
    }
}

// The second sensor's two farthest levels are one distance on the mouse: the farthest stores
// the level the mouse reads back, and the slider shows it.
TEST(PerformancePage, TheFarthestLiftOffStoresTheLevelTheMouseReadsBack) {
    Program p(profiles::kSensorType2);
    // Position 20 would be level 10. Level 9 is stored instead, and the slider moves back to 9 * 2
    // = 18 to agree with it.
    p.slide("lift_off_distance_98_slider", 20);
    EXPECT_EQ(int(p.record().lod_level), 9);
    EXPECT_EQ(p.value("lift_off_distance_98_slider"), 18);
}

// ---- edits through the profile editor ---------------------------------------------------

// Every edit of the pages is an unsaved edit of the profiles it changes, and Discard brings each
// of them back as it was.
TEST(UnsavedEdits, EachPageEditMarksItsProfilesAndDiscardBringsThemBack) {
    Program p;
    p.window->show_profile(2);
    p.settle();
    // This writes to the store without going through the editor. The mark_clean at the start of
    // each round makes that state the one Discard returns to.
    p.add_macro("Reload");
    // An empty opener, so that choosing a macro opens no play options in the middle of the table.
    p.window->set_play_options_opener([](ui::Control*, int) {});
    // -1 matches no profile index, so it can stand for all of them in the table.
    const int all = -1;
    const struct {
        const char* what;
        std::function<void(Program&)> edit;
        int profile;  // the one profile changed, or all
    } cases[] = {
        {"function",
         [](Program& q) {
             q.open_menu(6);
             q.choose(2024);
         },
         2},
        {"macro",
         [](Program& q) {
             q.open_menu(3);
             q.choose(2041);
         },
         2},
        {"dpi slider", [](Program& q) { q.slide("laser_level2_x_slider", 1); }, 2},
        {"dpi button", [](Program& q) { q.click("laser_L3X_up_btn"); }, 2},
        {"report rate", [](Program& q) { q.click("usb_rate_500_option"); }, 2},
        {"power save", [](Program& q) { q.click("power_save_60s_option"); }, 2},
        {"angle snapping", [](Program& q) { q.slide("angle_snapping_slider", 18); }, 2},
        {"lift-off", [](Program& q) { q.slide("lift_off_distance_98_slider", 2); }, 2},
        {"wheel speed", [](Program& q) { q.slide("scroll_wheel_speed_slider", 12); }, all},
        {"pointer speed", [](Program& q) { q.slide("pointer_acceleration_slider", 14); }, all},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every profile starts the round clean, so a mark found afterwards comes from this row's
        // edit, and Discard has the present bytes to go back to.
        for (int index = 0; index < profiles::kProfileCount; ++index)
            p.app.editor.mark_clean(index);
        // The copy is made apart from the editor, so the bytes after Discard are compared with
        // something the editor cannot have touched.
        auto before = profiles::allocate_profile_store();
        std::memcpy(before.get(), p.app.store.get(), sizeof *before);
        c.edit(p);
        for (int index = 0; index < profiles::kProfileCount; ++index) {
            SCOPED_TRACE(index);
            constexpr size_t kSize = sizeof(profiles::ProfileRecord);
            const bool changed = c.profile == all || c.profile == index;
            EXPECT_EQ(p.app.editor.is_dirty(index), changed);
            // The bytes must differ exactly where the mark is set. A new row therefore needs an
            // edit that really changes the value held, or it fails here.
            EXPECT_EQ(std::memcmp(&p.record(index), &before->profiles[index], kSize) != 0, changed);
            // Discard is called on clean profiles too and must leave those as they are.
            p.app.editor.discard(index);
            EXPECT_FALSE(p.app.editor.is_dirty(index));
            EXPECT_EQ(std::memcmp(&p.record(index), &before->profiles[index], kSize), 0);
        }
        // Discard put the records back behind the page, so the profile is shown again; otherwise
        // the next row would start from controls that still show the last edit.
        p.window->show_profile(2);
        p.settle();
    }
}

// A choice the profile editor refuses leaves every profile as it was and unmarked, and the page
// shows what the profile holds: a macro of the working set past the ten the profile keeps, a
// resolution the mouse's sensor does not offer.
TEST(EditorRefusals, ChangeNoProfileAndThePageShowsWhatItHolds) {
    Program p;
    QList<int> asked;
    p.window->set_play_options_opener([&](ui::Control*, int number) { asked << number; });
    // The working set takes all eleven macros while the profile keeps the first ten, so the menu
    // offers one more than a button can be given.
    for (int m = 1; m <= 11; ++m) p.add_macro(("M" + std::to_string(m)).c_str());
    ASSERT_EQ(int(p.record().macro_count), profiles::kProfileMacroSlots);
    auto before = profiles::allocate_profile_store();
    std::memcpy(before.get(), p.app.store.get(), sizeof *before);
    // Compares the profiles only, without the working macros, and asks that none is marked. It
    // reads `before` anew on each call, so a later baseline counts.
    auto unchanged = [&] {
        return std::memcmp(p.app.store->profiles, before->profiles, sizeof before->profiles) == 0 &&
               !p.app.editor.any_dirty();
    };

    const QString shown = p.text("button_3_btn");
    p.open_menu(3);
    p.choose(2051);  // macro 11
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(p.text("button_3_btn"), shown);
    // A refused macro must not ask for play options, as there is no assignment they could belong
    // to.
    EXPECT_TRUE(asked.isEmpty());
    p.open_menu(3);
    // 2050 is macro 10, the last one that fits, so the limit is checked from both sides.
    p.choose(2050);  // macro 10 is the profile's
    EXPECT_EQ(int(p.record().button_param[2]), 10);
    EXPECT_EQ(asked, QList<int>{10});
    // The accepted macro changed and marked profile 1, so the baseline is taken again and the mark
    // removed before `unchanged` is used for the DPI part.
    std::memcpy(before.get(), p.app.store.get(), sizeof *before);
    p.app.editor.mark_clean(0);

    // The editor knows a type 2 sensor while the type 1 panel is in front.
    p.app.editor.set_sensor_type(profiles::kSensorType2);
    // These positions stand for 12000 and 100 on the type 1 panel, while the type 2 scale runs
    // from 200 to 8200, so the editor refuses both.
    p.slide("laser_level4_y_slider", 238);
    p.slide("laser_level1_x_slider", 0);
    EXPECT_TRUE(unchanged());
    // The expected texts and position come from the record itself: after a refusal the slider must
    // jump back from where the user left it to the value still held.
    const int32_t level4_y = p.record().dpi[7], level1_x = p.record().dpi[0];
    EXPECT_EQ(p.text("laser_level4_y_label"), QString::number(level4_y));
    EXPECT_EQ(p.value("laser_level4_y_slider"),
              buttons::dpi_position(buttons::kDpiScale1, level4_y));
    EXPECT_EQ(p.text("laser_level1_x_label"), QString::number(level1_x));
}

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come first. A
    // platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // An empty state file is written before the variable names it, and the variable is set before
    // any test binds the device library.
    attach({});
    qputenv("KESTRO_V_EMULATOR", QByteArray::fromStdString(mouse_state_file().string()));
    QApplication application(argc, argv);
    // The layouts are set up once for the whole run, before the first test builds a window.
    layouts::init();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
