/*
 * Takes the macro manager's pictures by driving the real page with sample data. shoot_macro_page
 * copies the editor's working macro set aside, fills the live one with a recording made by
 * MacroRecorder, clicks through the page as a user would, and copies the set back before it opens
 * the play options. Each picture is saved after a settle call, so the page can catch up with the
 * last click. add_screenshots registers this run next to a plain picture of the page.
 */
#include "macros/macro_screenshots.h"

#include <cstring>
#include <memory>

#include "macros/macro_page.h"
#include "macros/macro_play_option_wnd.h"
#include "macros/macro_recorder.h"
#include "macros/mouse_event_menu.h"
#include "macros/name_list.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/list.h"
#include "ui/popup_menu.h"

namespace kv::macros {

namespace {

// Reads nothing: the shots need no input.
struct NoInput final : platform::RawInputSource {
    // Reports success but drops the sink, so no input ever reaches the page through it.
    bool start(Sink, std::string&) override { return true; }
    void stop() override {}
};

// What a user records typing "gg", a wheel step and a click, with the measured pauses.
void record_sample(profiles::MacroRecord& macro) {
    using platform::RawInput;
    // The record must start zeroed, because the loop below works out the free room from the events
    // already in it.
    std::memset(&macro, 0, sizeof macro);
    profiles::set_fixed_text(macro.macro_name, "Macro_1");
    MacroRecorder recorder;
    recorder.start(MacroRecorder::DelayMode::measured, 0);
    auto at = [](int ms) { return std::chrono::microseconds(ms * 1000); };
    const RawInput inputs[] = {
        {RawInput::Kind::key, true, 0x47, false, 0, 0, at(0)},
        {RawInput::Kind::key, false, 0x47, false, 0, 0, at(96)},
        {RawInput::Kind::key, true, 0x47, false, 0, 0, at(212)},
        {RawInput::Kind::key, false, 0x47, false, 0, 0, at(301)},
        {RawInput::Kind::wheel, false, 0, false, 0, -1, at(750)},
        {RawInput::Kind::mouse_button, true, 0, false, RawInput::kLeft, 0, at(1250)},
        {RawInput::Kind::mouse_button, false, 0, false, RawInput::kLeft, 0, at(1333)},
    };
    // The seven inputs give 14 events: six delays, since the first input has none, and two events
    // for the wheel step. The first G is held from 0 to 96 ms and the next press at 212 ms follows
    // a delay of 116 ms. Room is counted anew for each input, before its events are added.
    for (const RawInput& input : inputs)
        for (const RecordedEvent& e :
             recorder.take(input, false, profiles::kMaxEvents - profiles::valid_event_count(macro)))
            profiles::add_macro_event(macro, e.text, e.row_kind, false, 0);
}

}  // namespace

void shoot_macro_page(const host::ShotRun& run) {
    host::PageHost& host = run.host;
    const auto& settle = run.settle;
    if (auto* tab = host.controls().find<ui::Option>("macromanagebtn")) tab->activate();

    // A reference to the editor's own working set, not a copy: what is written here is what the
    // page shows, hence the backup in `kept`.
    profiles::MacroSet& set = host.app().editor.working_macros();
    auto kept = std::make_unique<profiles::MacroSet>();
    std::memcpy(kept.get(), &set, sizeof set);
    {
        std::memset(&set, 0, sizeof set);
        record_sample(set.macros[0]);
        profiles::set_fixed_text(set.macros[1].macro_name, "Macro_2");
        set.macro_count = 2;
        // Lives only inside this block, so the page with the scripted dialogs is gone before the
        // real set is copied back.
        MacroPage shots(host, std::make_unique<platform::ScriptedFileDialogs>(),
                        std::make_unique<NoInput>());
        shots.show_profile(host.state().shown_profile);
        // Clicks the first name so that Macro_1, the one with recorded events, is the selected
        // macro.
        if (auto* names = host.controls().find<ui::List>("macro_name_list");
            names && names->count())
            names->itemAt(0)->notify("itemclick", 0);
        settle();
        run.save(host.window(), "macro_recorded");

        // Rename, as a user clicks it: the name's box opens for typing. Closed again unchanged.
        if (ui::Control* rename = host.controls().find("macro_rename_btn")) {
            rename->notify("click");
            settle();
            run.save(host.window(), "macro_rename");
            if (auto* edit = host.controls().find<ui::Edit>(name_edit_name(0)))
                edit->setReadOnly(true);
        }

        if (ui::Control* button = host.controls().find("insert_mouse_event_btn")) {
            ui::PopupMenu* menu = open_mouse_event_menu(
                host.window(), button->mapToGlobal(button->rect().bottomLeft()));
            settle();
            run.save(*menu, "macro_mouse_event_menu");
            menu->hide();
        }
    }
    // Undoes the sample data; leaving the function before this point would leave it in the editor.
    std::memcpy(&set, kept.get(), sizeof set);

    // The play options of button 2 opened on "five times" for the picture alone: the profile
    // is not changed.
    const int profile = host.state().shown_profile;
    // Button slots count from 0, so button 2 is slot 1. No callback is passed, so even an OK could
    // not store a play mode.
    auto* options =
        new CMacroPlayOptionWnd(host.app(), host.controls().find("button_2_btn"), 1, profile);
    options->open_on(5);
    if (options->show_at({})) {
        settle();
        run.save(*options, "macro_play_options");
    }
    // Hiding does not run closeEvent, which would post a cancel to the button.
    options->hide();  // taken down without an answer
    options->deleteLater();
    // set_up raised this flag, and only an answer or a close lowers it; neither happens here, so
    // it is cleared by hand.
    host.app().popup_open = 0;
    host.show_profile(profile);  // the page shows the working set again
}

void MacroPage::add_screenshots(host::Screenshots& shots) {
    shots.add("macro_manager", [](host::ShotRun& run) {
        run.show_tab("macromanagebtn");
        run.save(run.host.window(), "macro_manager");
    });
    shots.add("macro_recorded", [](host::ShotRun& run) { shoot_macro_page(run); });
}

}  // namespace kv::macros
