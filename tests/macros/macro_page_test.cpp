// The macro manager page in the program's main window: the lists, new, rename, delete,
// import and export, delays and mouse events, recording from scripted devices and from the
// window's own input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "host/main_state.h"
#include "macros/macro_play_option_wnd.h"
#include "macros/name_list.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/macro_events.h"
#include "profiles/macro_file.h"
#include "tests/macros/macro_fixture.h"
#include "tests/macros/scripted_input.h"
#include "texts/localized_text.h"
#include "texts/text_tables.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/edit.h"
#include "ui/list.h"

namespace fs = std::filesystem;

namespace kv::test {
namespace {

using profiles::fixed_text;

std::string event_text(const profiles::MacroRecord& m, int i) {
    return std::string(fixed_text(m.events[i].text));
}
std::string event_action(const profiles::MacroRecord& m, int i) {
    return std::string(fixed_text(m.events[i].action));
}

// The page offers as many macros as a profile keeps: an eleventh would be lost on the next
// switch of page or profile.
TEST(MacroPage, NewMacrosUpToWhatAProfileKeepsThenTheLimitBox) {
    MacroFixture f;
    f.add_macros(profiles::kProfileMacroSlots);
    EXPECT_EQ(f.name_rows().size(), profiles::kProfileMacroSlots);
    EXPECT_EQ(f.name_rows().back(), "Macro_10");
    EXPECT_EQ(+f.profile(0).macro_count, profiles::kProfileMacroSlots);
    EXPECT_EQ(f.window->state().popup_flags & host::popup_bit::kMacroLimit, 0u);

    const auto before = std::make_unique<profiles::ProfileRecord>(f.profile(0));
    f.click("macro_new_btn");
    EXPECT_EQ(f.name_rows().size(), profiles::kProfileMacroSlots);
    EXPECT_EQ(+f.set().macro_count, profiles::kProfileMacroSlots);
    EXPECT_EQ(std::memcmp(&f.profile(0), before.get(), sizeof *before), 0);
    EXPECT_NE(f.window->state().popup_flags & host::popup_bit::kMacroLimit, 0u);
    EXPECT_EQ(f.app.popup_open, 1);
}

TEST(MacroPage, DeleteRenumbersRowsAndButtonsThenNewStarsATakenName) {
    MacroFixture f;
    f.add_macros(4);
    for (int p = 0; p < 5; ++p) {
        f.profile(p).button_function[1] = profiles::function::kMacro,
        f.profile(p).button_param[1] = 2;
        f.profile(p).button_function[2] = profiles::function::kMacro,
        f.profile(p).button_param[2] = 4;
    }
    f.select_macro(1);
    f.click("macro_delete_btn");
    EXPECT_EQ(f.name_rows(), (QStringList{"Macro_1", "Macro_3", "Macro_4"}));
    // Only the shown profile's buttons follow its list; the others play macros of their own.
    EXPECT_EQ(+f.profile(0).button_function[1], profiles::DefaultFunctions[1]);
    EXPECT_EQ(+f.profile(0).button_param[2], 3);
    for (int p = 1; p < 5; ++p) {
        EXPECT_EQ(+f.profile(p).button_function[1], profiles::function::kMacro);
        EXPECT_EQ(+f.profile(p).button_param[2], 4);
    }
    // The fixed macro file follows.
    ASSERT_TRUE(f.settle());
    auto written = std::make_unique<profiles::MacroSet>();
    ASSERT_EQ(profiles::read_macro_file(profiles::macro_file_path(f.app.folders.data), *written),
              profiles::MacroFileRead::loaded);
    EXPECT_EQ(written->macro_count, 3);

    f.select_macro(0);
    f.click("macro_delete_btn");
    f.click("macro_new_btn");
    EXPECT_EQ(f.name_rows(), (QStringList{"Macro_3", "Macro_4", "Macro_3*"}));
}

TEST(MacroPage, RenameOpensTheEditAndEnterStoresAUniqueName) {
    MacroFixture f;
    f.add_macros(2);
    f.select_macro(1);
    f.click("macro_rename_btn");
    auto* edit = f.controls().find<ui::Edit>("macro_file_name_2");
    ASSERT_TRUE(edit);
    EXPECT_FALSE(edit->isReadOnly());
    edit->setText("Macro_1");
    edit->notify("edit_return");
    EXPECT_EQ(edit->text(), "Macro_1*");
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(fixed_text(f.profile(0).macros[1].macro_name), "Macro_1*");
}

TEST(MacroPage, InsertAndEditDelays) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    for (int i = 0; i < 3; ++i) f.page->command(2202 - (i % 2) * 2);  // Left click, up, click
    ASSERT_EQ(+f.set().macros[0].event_count, 5);

    f.select_event(1);
    f.set_text("insert_delay_time_edit", "1500");
    f.click("insert_delay_time_btn");
    EXPECT_EQ(event_text(f.set().macros[0], 2), "1.500");
    EXPECT_EQ(f.event_rows()[2], "1.500 Sec Delay ");
    EXPECT_EQ(+f.profile(0).macros[0].event_count, 6);

    f.select_event(-1);
    f.set_text("insert_delay_time_edit", "20");
    f.click("insert_delay_time_btn");
    EXPECT_EQ(event_text(f.set().macros[0], 6), "0.020");

    // Wrong numbers: a message, nothing changes.
    for (const auto& [text, message] :
         {std::pair{"12abc", "Please input the number of the delay time ."},
          std::pair{"0", "The delay time number should not be 0 ."}}) {
        f.set_text("insert_delay_time_edit", text);
        f.click("insert_delay_time_btn");
        EXPECT_EQ(f.notices.shown.last(), message);
    }
    EXPECT_EQ(+f.set().macros[0].event_count, 7);

    f.select_event(2);
    f.set_text("edit_delay_time_edit", "250");
    f.click("edit_delay_time_btn");
    EXPECT_EQ(event_text(f.set().macros[0], 2), "0.250");
    EXPECT_EQ(f.event_rows()[2], "0.250 Sec Delay ");
    f.select_event(0);  // a mouse event: edit delay changes nothing
    f.click("edit_delay_time_btn");
    EXPECT_EQ(event_text(f.set().macros[0], 0), "Left Click        ");
    EXPECT_EQ(f.event_rows()[0], "Left Click         Down ");
}

// A row is hit wherever the pointer is on it: on its icon, its text or past the text.
TEST(MacroPage, PointingAtAnEventRowHoversAndSelectsIt) {
    MacroFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    auto* list = f.controls().find<ui::List>("macro_item_list");
    // The start-up the first paint posts shows the first page; then the macro page is chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }, 5000));
    f.window->select_page(2);
    // The window holds clicks while it looks for a mouse and while none is found; the rows
    // are what is tested here, so that state is put aside.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.app.device_access.busy(); }, 5000));
    f.window->state().not_detected = 0;
    f.add_macros(1);
    f.select_macro(0);
    for (int i = 0; i < 3; ++i) f.page->command(2202);  // Left click: a down and an up row
    ASSERT_EQ(list->count(), 6);
    const struct { int row, x; } points[] = {{4, 18}, {1, 90}, {3, list->width() - 30}};
    for (const auto& [row, x] : points) {
        // Sent to whatever widget is at the point, as the window would.
        const QPoint at = list->itemAt(row)->mapTo(list, QPoint(x, 10));
        QWidget* target = list->childAt(at) ? list->childAt(at) : list;
        const QPoint local = target->mapFrom(list, at);
        QTest::mouseMove(target, local);
        EXPECT_EQ(list->hotIndex(), row);
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
        EXPECT_EQ(list->currentIndex(), row);
    }
    f.click("delete_mouse_event_btn");  // acts on the row clicked last
    EXPECT_EQ(f.event_rows().size(), 5);
    EXPECT_EQ(event_action(f.set().macros[0], 3), "down");
}

TEST(MacroPage, MouseEventsInsertAfterTheSelectedEvent) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    f.page->command(2213);  // Browser Backward down
    f.page->command(2207);  // Wheel button down
    f.page->command(2203);  // Right button up
    f.select_event(0);
    f.page->command(2202);  // Left button click
    const auto& m = f.set().macros[0];
    ASSERT_EQ(+m.event_count, 5);
    EXPECT_EQ(event_text(m, 1), "Left Click        ");
    EXPECT_EQ(event_action(m, 1), "down");
    EXPECT_EQ(event_action(m, 2), "up");
    EXPECT_EQ(event_text(m, 3), "Scroll Wheel Click");
    EXPECT_EQ(f.event_rows(), (QStringList{"Browser Backward   Down ", "Left Click         Down ",
                                           "Left Click         Up   ", "Scroll Wheel Click Down ",
                                           "Right Click        Up   "}));
    EXPECT_EQ(+f.profile(0).macros[0].event_count, 5);  // stored at once

    f.select_event(1);
    f.click("delete_mouse_event_btn");
    EXPECT_EQ(+m.event_count, 4);
    EXPECT_EQ(f.event_rows().size(), 4);
    EXPECT_EQ(event_action(m, 1), "up");
    EXPECT_EQ(+f.profile(0).macros[0].event_count, 4);
}

// Showing Main Control reloads the working set from the profile: what was inserted is there.
TEST(MacroPage, AnInsertedMouseEventSurvivesATabSwitch) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    f.page->command(2202);  // Left button click
    f.window->select_page(0);
    f.window->select_page(2);
    f.select_macro(0);
    EXPECT_EQ(+f.set().macros[0].event_count, 2);
    EXPECT_EQ(f.event_rows(),
              (QStringList{"Left Click         Down ", "Left Click         Up   "}));
}

// A full macro takes no insert, and a click goes in whole or not at all; the user is told in the
// language shown.
TEST(MacroPage, AnInsertThatDoesNotFitIsRefusedWithANotice) {
    MacroFixture f;
    f.add_macros(1);
    profiles::MacroRecord& m = f.set().macros[0];
    for (int i = 0; i < profiles::kMaxEvents - 1; ++i)
        profiles::add_macro_event(m, "0.010", profiles::row_kind::kDelay, false, 0);
    f.select_macro(0);  // shows the 255 events
    texts::language_index = 3;
    const QString no_room = QString::fromUtf8(
        texts::localized(texts::kMacroFullNotices[texts::kNoRoomToInsert]).data());
    f.page->command(2202);  // a click needs two places
    EXPECT_EQ(+m.event_count, profiles::kMaxEvents - 1);
    ASSERT_EQ(f.notices.shown.size(), 1);
    EXPECT_EQ(f.notices.shown.last(), no_room);
    EXPECT_TRUE(no_room.startsWith("Dafür ist im Makro kein Platz"));

    f.page->command(2201);  // a single down fits
    EXPECT_EQ(+m.event_count, profiles::kMaxEvents);
    EXPECT_EQ(f.event_rows().size(), profiles::kMaxEvents);
    f.set_text("insert_delay_time_edit", "20");
    f.click("insert_delay_time_btn");
    f.page->command(2200);
    EXPECT_EQ(f.notices.shown.size(), 3);
    EXPECT_EQ(f.notices.shown.last(), no_room);
    EXPECT_EQ(+m.event_count, profiles::kMaxEvents);
    EXPECT_EQ(f.event_rows().size(), profiles::kMaxEvents);
    texts::language_index = 0;
}

TEST(MacroPage, TheEventListShowsTheLanguageAndNoRowForAnUnknownAction) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    f.page->command(2201);
    auto& m = f.set().macros[0];
    profiles::add_macro_event(m, " Q ", profiles::row_kind::kKeyDown, false, 0);
    profiles::set_fixed_text(m.events[1].action, "sideways");
    texts::language_index = 3;
    f.page->language_switched();
    EXPECT_EQ(f.event_rows(), (QStringList{"Linke Maustaste    Runter   "}));
    texts::language_index = 0;
}

TEST(MacroPage, ImportExportRoundTripAndBadFilesChangeNothing) {
    MacroFixture f;
    f.add_macros(3);
    f.select_macro(2);
    f.page->command(2205);
    f.click("macro_rename_btn");
    f.controls().find("macro_file_name_3")->setText("Burst");
    f.controls().find("macro_file_name_3")->notify("edit_return");

    const QString exported = f.folder.path() + "/macro_files/mine";
    f.dialogs->answers = {exported};
    f.click("macro_export_btn");
    ASSERT_TRUE(f.settle());
    ASSERT_TRUE(fs::exists((exported + ".qvm").toStdString()));
    EXPECT_EQ(fs::file_size((exported + ".qvm").toStdString()), 2'053'284u);
    EXPECT_EQ(f.dialogs->asked.back().filter, "Macro File (*.qvm)");

    f.select_macro(0);
    f.click("macro_delete_btn");
    f.click("macro_delete_btn");  // no selection after a delete: nothing more
    EXPECT_EQ(f.name_rows().size(), 2);

    const QString empty = f.folder.path() + "/empty.qvm";
    std::ofstream(empty.toStdString()).close();
    const QString wrong = f.folder.path() + "/wrong.qvm";
    std::ofstream(wrong.toStdString(), std::ios::binary) << "\x40\x00\x00\x00 not macros";
    f.dialogs->answers = {empty, wrong, f.folder.path() + "/missing.qvm", ""};
    for (int i = 0; i < 4; ++i) f.click("macro_import_btn");
    EXPECT_EQ(f.notices.shown.size(), 3);
    EXPECT_EQ(f.name_rows().size(), 2);

    f.dialogs->answers = {exported + ".qvm"};
    f.click("macro_import_btn");
    EXPECT_EQ(f.name_rows(), (QStringList{"Macro_1", "Macro_2", "Burst"}));
    EXPECT_EQ(f.event_rows().size(), 0);  // macro 0 has no events
    f.select_macro(2);
    EXPECT_EQ(f.event_rows().size(), 2);
    EXPECT_EQ(+f.profile(0).macro_count, 3);
    ASSERT_TRUE(f.settle());
    auto fixed = std::make_unique<profiles::MacroSet>();
    profiles::read_macro_file(profiles::macro_file_path(f.app.folders.data), *fixed);
    EXPECT_EQ(fixed_text(fixed->macros[2].macro_name), "Burst");
}

// Every edit of the page is an unsaved edit of the shown profile, and Discard brings its list
// back as it was.
TEST(MacroPage, EditsAreUnsavedUntilDiscarded) {
    const struct {
        const char* what;
        std::function<void(MacroFixture&)> edit;
    } cases[] = {
        {"new macro", [](MacroFixture& f) { f.click("macro_new_btn"); }},
        {"mouse event", [](MacroFixture& f) { f.page->command(2207); }},
        {"insert delay",
         [](MacroFixture& f) {
             f.select_event(0);
             f.set_text("insert_delay_time_edit", "40");
             f.click("insert_delay_time_btn");
         }},
        {"delete event",
         [](MacroFixture& f) {
             f.select_event(0);
             f.click("delete_mouse_event_btn");
         }},
        {"rename",
         [](MacroFixture& f) {
             f.select_macro(1);
             f.click("macro_rename_btn");
             f.set_text("macro_file_name_2", "Jump");
             f.controls().find("macro_file_name_2")->notify("edit_return");
         }},
        {"delete macro",
         [](MacroFixture& f) {
             f.select_macro(1);
             f.click("macro_delete_btn");
         }},
        {"play mode",
         [](MacroFixture& f) {
             f.window->state().current_button = 1;
             f.window->open_play_options(f.controls().find("button_2_btn"), 1);
             macros::CMacroPlayOptionWnd* w = nullptr;
             for (QWidget* top : QApplication::topLevelWidgets())
                 if (auto* o = dynamic_cast<macros::CMacroPlayOptionWnd*>(top); o && o->isVisible())
                     w = o;
             ASSERT_TRUE(w);
             w->manager().find<ui::Combo>("macro_playback_combo")->selectItem(2);
             w->manager().find("macroplay_ok_btn")->notify("click");
             ASSERT_TRUE(QTest::qWaitFor([&] { return f.app.editor.is_dirty(0); }, 2000));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MacroFixture f;
        f.add_macros(2);
        f.select_macro(0);
        f.page->command(2202);  // a left click, down and up
        f.app.editor.mark_clean(0);
        const auto before = std::make_unique<profiles::ProfileRecord>(f.profile(0));
        c.edit(f);
        EXPECT_TRUE(f.app.editor.is_dirty(0));
        EXPECT_NE(std::memcmp(&f.profile(0), before.get(), sizeof *before), 0);
        for (int p = 1; p < profiles::kProfileCount; ++p) EXPECT_FALSE(f.app.editor.is_dirty(p));
        f.app.editor.discard(0);
        EXPECT_FALSE(f.app.editor.is_dirty(0));
        EXPECT_EQ(std::memcmp(&f.profile(0), before.get(), sizeof *before), 0);
    }
}

// The working set holds macros past the ten a profile keeps: the page shows them, and they
// change no profile.
// A file of more macros than a profile keeps: the page shows what the profile took, says what
// was cut, and nothing shown is lost on the next visit.
TEST(MacroPage, ImportingMoreMacrosThanAProfileKeepsShowsWhatItTookAndSaysTheCut) {
    MacroFixture f;
    auto twelve = std::make_unique<profiles::MacroSet>();
    std::memset(twelve.get(), 0, sizeof *twelve);
    for (int i = 0; i < 12; ++i)
        profiles::set_fixed_text(twelve->macros[i].macro_name, "Jump_" + std::to_string(i + 1));
    twelve->macro_count = 12;
    const QString file = f.folder.path() + "/twelve.qvm";
    std::string error;
    ASSERT_TRUE(profiles::write_macro_file(file.toStdString(), *twelve, error)) << error;

    f.dialogs->answers = {file};
    f.click("macro_import_btn");
    ASSERT_EQ(f.name_rows().size(), profiles::kProfileMacroSlots);
    EXPECT_EQ(f.name_rows().back(), "Jump_10");
    EXPECT_EQ(+f.set().macro_count, profiles::kProfileMacroSlots);
    EXPECT_EQ(+f.profile(0).macro_count, profiles::kProfileMacroSlots);
    ASSERT_EQ(f.notices.shown.size(), 1);
    EXPECT_TRUE(f.notices.shown[0].contains("11")) << f.notices.shown[0].toStdString();
    EXPECT_TRUE(f.app.editor.is_dirty(0));
}

TEST(MacroPage, DelayOptionsExcludeEachOther) {
    MacroFixture f;
    auto* ignore = f.controls().find<ui::Option>("ignore_delay_option");
    auto* fixed = f.controls().find<ui::Option>("insert_default_delay_option");
    ASSERT_TRUE(ignore && fixed);
    ignore->setSelected(true);
    fixed->setSelected(true);
    EXPECT_FALSE(ignore->isSelected());
    ignore->setSelected(true);
    EXPECT_FALSE(fixed->isSelected());
    ignore->setSelected(false);
    EXPECT_FALSE(ignore->isSelected() || fixed->isSelected());
}

// ---- recording -------------------------------------------------------------------------------

TEST(MacroRecording, FromScriptedDevicesIntoTheSelectedMacro) {
    ScriptedDevice keyboard, mouse;
    MacroFixture f(scripted_source({&keyboard, &mouse}));
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    f.add_macros(2);
    f.select_macro(1);
    f.click("macro_record_btn");
    ASSERT_EQ(f.app.recording, 2);
    EXPECT_TRUE(f.notices.shown.isEmpty());
    EXPECT_FALSE(f.page->recording_from_window());

    keyboard.write(key_at(20.0, KEY_A, 1));
    keyboard.write(key_at(21.25, KEY_A, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.set().macros[1].event_count == 3; }, 5000));
    mouse.write({input_at(21.5, EV_REL, REL_WHEEL, -1), input_at(21.5, EV_SYN, SYN_REPORT, 0)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.set().macros[1].event_count == 6; }, 5000));
    EXPECT_EQ(f.event_rows(),
              (QStringList{" A ", "1.250 Sec Delay ", " A ", "0.250 Sec Delay ",
                           "Scroll Wheel Down  Down ", "Scroll Wheel Down  Up   "}));

    // The stop click: the pointer is over the stop button, its press and release stay out.
    ui::Control* stop = f.controls().find("macro_record_stop_btn");
    ASSERT_TRUE(stop);
    const QPoint over_stop = stop->mapTo(f.window.get(), stop->rect().center());
    QTest::mouseMove(f.window.get(), over_stop);
    mouse.write(key_at(22.0, BTN_LEFT, 1));
    mouse.write(key_at(22.1, BTN_LEFT, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mouse.unread() == 0; }, 5000));
    f.click("macro_record_stop_btn");
    EXPECT_EQ(f.app.recording, 0);
    EXPECT_EQ(+f.set().macros[1].event_count, 6);
    EXPECT_EQ(+f.profile(0).macros[1].event_count, 6);

    // After the stop, nothing more is read.
    keyboard.write(key_at(30.0, KEY_B, 1));
    // Input is read on this thread: a key the recording still took would come with these events.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(+f.set().macros[1].event_count, 6);

    ASSERT_TRUE(f.settle());
    auto fixed = std::make_unique<profiles::MacroSet>();
    profiles::read_macro_file(profiles::macro_file_path(f.app.folders.data), *fixed);
    EXPECT_EQ(+fixed->macros[1].event_count, 6);
}

TEST(MacroRecording, AnInvalidDefaultDelayKeepsTheRecordingFromStarting) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    f.controls().find<ui::Option>("insert_default_delay_option")->setSelected(true);
    for (const auto& [text, message] :
         {std::pair{"12abc", "Please input the number word ."},
          std::pair{"", "Please input the correct number word ."},
          std::pair{"-5", "Please input the correct number word ."}}) {
        f.set_text("default_delay_time_edit", text);
        f.click("macro_record_btn");
        EXPECT_EQ(f.app.recording, 0) << text;
        EXPECT_EQ(f.notices.shown.last(), message);
    }
}

TEST(MacroRecording, WithoutDevicesTheWindowsOwnInputIsRecordedAndTheUserToldOnce) {
    MacroFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    f.add_macros(1);
    f.click("macro_record_btn");  // no row selected: nothing
    EXPECT_EQ(f.app.recording, 0);
    f.select_macro(0);
    f.controls().find<ui::Option>("ignore_delay_option")->setSelected(true);
    f.click("macro_record_btn");
    ASSERT_EQ(f.app.recording, 2);
    EXPECT_TRUE(f.page->recording_from_window());
    ASSERT_EQ(f.notices.shown.size(), 1);
    EXPECT_TRUE(f.notices.shown[0].contains("only while this window has the focus"));
    EXPECT_TRUE(f.notices.shown[0].contains("scripted: no devices"));

    QTest::keyClick(f.window.get(), Qt::Key_K);
    ui::Control* stop = f.controls().find("macro_record_stop_btn");
    ui::Control* rename = f.controls().find("macro_rename_btn");
    QTest::mouseClick(f.window.get(), Qt::RightButton, {},
                      rename->mapTo(f.window.get(), QPoint(3, 3)));
    // Clicks on other controls are recorded but do nothing; the stop button's own is not recorded.
    QTest::mouseClick(rename, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.app.recording, 2);
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    EXPECT_EQ(f.app.recording, 0);
    EXPECT_EQ(f.event_rows(),
              (QStringList{" K ", " K ", "Right Click        Down ", "Right Click        Up   ",
                           "Left Click         Down ", "Left Click         Up   "}));

    f.click("macro_record_btn");
    f.click("macro_record_stop_btn");
    EXPECT_EQ(f.notices.shown.size(), 1);  // told once
}

TEST(MacroRecording, TheRecordButtonBlinksUntilStopped) {
    MacroFixture f;
    f.add_macros(1);
    f.select_macro(0);
    f.click("macro_record_btn");
    EXPECT_TRUE(f.controls().hasTimer(macros::MacroPage::kBlinkTimer));
    f.page->timer(macros::MacroPage::kBlinkTimer);
    f.page->timer(macros::MacroPage::kBlinkTimer);
    f.click("macro_record_stop_btn");
    f.page->timer(macros::MacroPage::kBlinkTimer);
    EXPECT_FALSE(f.controls().hasTimer(macros::MacroPage::kBlinkTimer));
}

// Shift held while Z is typed past the size of a macro: the recording stops with a notice, and
// the macro ends with Shift released.
TEST(MacroRecording, AFullMacroEndsTheRecordingWithNothingHeld) {
    ScriptedDevice keyboard;
    MacroFixture f(scripted_source({&keyboard}));
    f.add_macros(1);
    f.select_macro(0);
    f.click("macro_record_btn");
    std::vector<input_event> typing = key_at(0.5, KEY_LEFTSHIFT, 1);
    for (int i = 0; i < 100; ++i) {
        for (int value : {1, 0}) {
            const auto k = key_at(1.0 + i * 0.1 + value * 0.05, KEY_Z, value);
            typing.insert(typing.end(), k.begin(), k.end());
        }
    }
    keyboard.write(typing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.app.recording == 0; }, 5000));
    const profiles::MacroRecord& m = f.set().macros[0];
    ASSERT_GE(+m.event_count, 2);
    EXPECT_LE(+m.event_count, profiles::kMaxEvents);
    EXPECT_EQ(f.event_rows().size(), +m.event_count);
    EXPECT_EQ(event_text(m, m.event_count - 1), " Shift ");
    EXPECT_EQ(event_action(m, m.event_count - 1), "up");
    EXPECT_EQ(event_action(m, m.event_count - 2), "up");  // the last Z was released too
    EXPECT_EQ(+f.profile(0).macros[0].event_count, +m.event_count);
    ASSERT_EQ(f.notices.shown.size(), 1);
    EXPECT_EQ(f.notices.shown[0],
              QString::fromUtf8(
                  texts::localized(texts::kMacroFullNotices[texts::kRecordingFull]).data()));
}

// The notice answered with Enter lets its release reach the window once the recording runs;
// a key still held at the stop is released at the macro's end.
TEST(MacroRecording, OnlyWhatIsPressedDuringTheRecordingIsKeptAndAllOfItReleased) {
    MacroFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    f.add_macros(1);
    f.select_macro(0);
    f.controls().find<ui::Option>("ignore_delay_option")->setSelected(true);
    f.click("macro_record_btn");
    ASSERT_TRUE(f.page->recording_from_window());
    QTest::keyRelease(f.window.get(), Qt::Key_Return);
    ui::Control* rename = f.controls().find("macro_rename_btn");
    QTest::mouseRelease(rename, Qt::RightButton, {}, QPoint(3, 3));
    QTest::keyPress(f.window.get(), Qt::Key_Shift);
    QTest::keyClick(f.window.get(), Qt::Key_K, Qt::ShiftModifier);
    ui::Control* stop = f.controls().find("macro_record_stop_btn");
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    EXPECT_EQ(f.app.recording, 0);
    EXPECT_EQ(f.event_rows(), (QStringList{" Shift ", " K ", " K ", " Shift "}));
    EXPECT_EQ(event_action(f.set().macros[0], 3), "up");
    EXPECT_EQ(+f.profile(0).macros[0].event_count, 4);
}

}  // namespace
}  // namespace kv::test
