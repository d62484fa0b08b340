// The profile editor: each setter refuses what the rules forbid without changing anything,
// marks a profile dirty only when it really changes, and keeps each profile's macro list its
// own.
#include "profiles/profile_editor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +).

namespace fn = function;

// Gives each test a freshly reset store with an editor working on it. Tests also write records
// directly through record(), behind the editor's back, to set up a state before the first edit.
// Such a write isn't an edit and doesn't by itself make a profile dirty.
class Editor : public ::testing::Test {
  protected:
    void SetUp() override { reset_all_profiles(*store_, 120); }

    ProfileRecord& record(int p) { return store_->profiles[p]; }
    // Copies the raw bytes of the whole store, so a later comparison covers all profiles and the
    // working set, not just the profile being edited.
    std::unique_ptr<ProfileStore> copy_of_store() const {
        auto copy = allocate_profile_store();
        std::memcpy(copy.get(), store_.get(), sizeof(ProfileStore));
        return copy;
    }
    // Equal only if every byte matches, which is how a refused edit is shown to have changed
    // nothing anywhere.
    bool store_equals(const ProfileStore& other) const {
        return std::memcmp(store_.get(), &other, sizeof(ProfileStore)) == 0;
    }
    // Profile p's list holds `count` macros named "M1", "M2", ...
    void give_macros(int p, int count) {
        // Names count from 1 and slots from 0, so macros[0] is "M1". Only the profile's own list
        // is filled, not the working set.
        for (int m = 0; m < count; ++m)
            set_fixed_text(record(p).macros[m].macro_name, "M" + std::to_string(m + 1));
        record(p).macro_count = count;
    }
    // The slot counts from 0 but the macro number from 1: play(0, 5, 2) makes the sixth button
    // play the macro stored in macros[1].
    void play(int p, int slot, int32_t number) {
        record(p).button_function[slot] = fn::kMacro;
        record(p).button_param[slot] = number;
    }
    std::string macro_name(int p, int m) {
        return std::string(fixed_text(record(p).macros[m].macro_name));
    }

    // Must be declared before the editor. Members are initialised in the order they are declared,
    // and the editor's initialiser dereferences this pointer.
    std::unique_ptr<ProfileStore> store_ = allocate_profile_store();
    // The editor works on the store by reference, so its edits can be read through record() at
    // once. The sensor type sets the DPI range, here 200 to 8200.
    ProfileEditor editor_{*store_, kSensorType2};
};

// Values of profile 2 after reset_all_profiles: 125 Hz, level 2 at 1600 DPI, power save 0,
// lift-off 5, buttons Left, Right, Middle, Profile Select, DPI Level Switch, Forward, Back.
TEST_F(Editor, SettersCheckTheirValuesAndMarkOnlyRealChanges) {
    // One edit and what must come of it. A null refused with changes false means an accepted edit
    // that sets what the profile holds already, which must not make it dirty.
    struct Case {
        const char* what;
        std::function<EditResult(ProfileEditor&)> edit;
        const char* refused;  // a part of the error; null when the edit is taken
        bool changes;
    };
    // The lambdas that need this entry capture it by copy, so each has its own.
    const PadEntry pad = {{1, 2, 3}, {u'P'}};
    // Profiles and button slots are passed counting from 0 but reported counting from 1: profile 5
    // is reported as profile 6, slot 1 as buttons[2] and slot 7 as buttons[8]. DPI levels are
    // passed and reported with the same number.
    const Case cases[] = {
        {"rate", [](ProfileEditor& e) { return e.set_report_rate(2, 250); }, nullptr, true},
        {"same rate", [](ProfileEditor& e) { return e.set_report_rate(2, 125); }, nullptr, false},
        {"odd rate", [](ProfileEditor& e) { return e.set_report_rate(2, 333); },
         "report_rate: 333 is not one of 125, 250, 500, 1000", false},
        {"dpi", [](ProfileEditor& e) { return e.set_dpi(2, 2, 1200, 1000); }, nullptr, true},
        {"same dpi", [](ProfileEditor& e) { return e.set_dpi(2, 2, 1600, 1600); }, nullptr, false},
        {"dpi beyond the sensor", [](ProfileEditor& e) { return e.set_dpi(2, 2, 1200, 8400); },
         "dpi[2].y: 8400 is out of range 200 to 8200", false},
        {"dpi level 5", [](ProfileEditor& e) { return e.set_dpi(2, 5, 800, 800); }, "dpi[5].x",
         false},
        {"dpi axis", [](ProfileEditor& e) { return e.set_dpi_axis(2, 2, 1, 1000); }, nullptr, true},
        {"same dpi axis", [](ProfileEditor& e) { return e.set_dpi_axis(2, 2, 0, 1600); }, nullptr,
         false},
        {"dpi axis beyond the sensor",
         [](ProfileEditor& e) { return e.set_dpi_axis(2, 3, 0, 100); },
         "dpi[3].x: 100 is out of range 200 to 8200", false},
        {"dpi axis 2", [](ProfileEditor& e) { return e.set_dpi_axis(2, 1, 2, 800); }, "dpi[1]",
         false},
        {"power save", [](ProfileEditor& e) { return e.set_power_save(2, 60); }, nullptr, true},
        {"odd power save", [](ProfileEditor& e) { return e.set_power_save(2, 45); },
         "power_save: 45 is not one of 0, 60, 120", false},
        {"lift-off", [](ProfileEditor& e) { return e.set_lift_off(2, 3); }, nullptr, true},
        {"same lift-off", [](ProfileEditor& e) { return e.set_lift_off(2, 5); }, nullptr, false},
        {"lift-off 11", [](ProfileEditor& e) { return e.set_lift_off(2, 11); },
         "lift_off: 11 is out of range 0 to 10", false},
        {"angle snapping 16", [](ProfileEditor& e) { return e.set_angle_snapping(2, 16); },
         "angle_snapping: 16", false},
        {"angle tuning", [](ProfileEditor& e) { return e.set_angle_tuning(2, -12); }, nullptr,
         true},
        // Wider than the field: a cut value (300 -> 44) would pass.
        {"angle tuning 300", [](ProfileEditor& e) { return e.set_angle_tuning(2, 300); },
         "angle_tuning: 300 is out of range -30 to 30", false},
        {"acceleration 266", [](ProfileEditor& e) { return e.set_acceleration(2, 266); },
         "acceleration: 266 is out of range 0 to 10", false},
        {"acceleration", [](ProfileEditor& e) { return e.set_acceleration(2, 7); }, nullptr, true},
        {"ambient light", [](ProfileEditor& e) { return e.set_ambient_light(2, 60); }, nullptr,
         true},
        {"odd ambient light", [](ProfileEditor& e) { return e.set_ambient_light(2, 30); },
         "ambient_light: 30", false},
        {"custom colour",
         [](ProfileEditor& e) {
             return e.set_led_colour(2, kCustomColour, {1, 2, 3});
         },
         nullptr, true},
        {"same colour",
         [](ProfileEditor& e) {
             // Passes both the choice and the colour that the reset gave this profile, so nothing
             // differs and the edit must not count as a change.
             return e.set_led_colour(2, kDefaultColourChoices[2], kDefaultLedColours[2]);
         },
         nullptr, false},
        {"colour choice 7",
         [](ProfileEditor& e) {
             // The colour would be fine, so the refusal is due to the choice alone.
             return e.set_led_colour(2, 7, {1, 2, 3});
         },
         "colour_choice: 7", false},
        {"not in use", [](ProfileEditor& e) { return e.set_in_use(2, false); }, nullptr, true},
        {"in use", [](ProfileEditor& e) { return e.set_in_use(2, true); }, nullptr, false},
        {"button", [](ProfileEditor& e) { return e.set_button_function(2, 1, fn::kDpiUp); },
         nullptr, true},
        {"same button",
         [](ProfileEditor& e) { return e.set_button_function(2, 1, fn::kRightClick); }, nullptr,
         false},
        {"the last Left Click",
         [](ProfileEditor& e) { return e.set_button_function(2, 0, fn::kDisable); },
         "buttons: at least one button must stay Left Click", false},
        {"the last Left Click to a key",
         [](ProfileEditor& e) { return e.set_button_key(2, 0, 0x41, 0); },
         "at least one button must stay Left Click", false},
        {"the profile switch",
         [](ProfileEditor& e) { return e.set_button_function(2, 3, fn::kDpiUp); },
         "button 4 is the profile switch", false},
        {"button 8", [](ProfileEditor& e) { return e.set_button_function(2, 7, fn::kDpiUp); },
         "buttons[8]: the mouse has buttons 1 to 7", false},
        {"function code 18", [](ProfileEditor& e) { return e.set_button_function(2, 1, 18); },
         "buttons[2]: function code 18 is not in the catalogue", false},
        {"key", [](ProfileEditor& e) { return e.set_button_key(2, 1, 0x41, 0x02); }, nullptr, true},
        {"unknown key", [](ProfileEditor& e) { return e.set_button_key(2, 1, 0xFF, 0); },
         "buttons[2]: key code 0xFF is not in the key table", false},
        {"a macro the profile lacks", [](ProfileEditor& e) { return e.set_button_macro(2, 1, 1); },
         "buttons[2]: plays macro 1, but the profile has 0 macros", false},
        {"play mode", [](ProfileEditor& e) { return e.set_macro_play_mode(2, 1, kPlayHeld); },
         nullptr, true},
        {"play mode 100", [](ProfileEditor& e) { return e.set_macro_play_mode(2, 1, 100); },
         "buttons[2]: play mode 100", false},
        {"no custom surface", [](ProfileEditor& e) { return e.set_pad_selection(2, 0); },
         "surface.selection: the profile has no custom surface 1", false},
        {"calibration off", [](ProfileEditor& e) { return e.set_pad_selection(2, kPadOff); },
         nullptr, true},
        {"maker surface", [pad](ProfileEditor& e) { return e.set_maker_pad(2, 1, pad); }, nullptr,
         true},
        {"custom surfaces",
         [pad](ProfileEditor& e) {
             // Pointer and length make a list of one surface.
             return e.set_custom_pads(2, {&pad, 1});
         },
         nullptr, true},
        {"six custom surfaces",
         [](ProfileEditor& e) {
             // Six is one more than the five a profile can hold; the array's length becomes the
             // length of the list.
             const PadEntry six[6] = {};
             return e.set_custom_pads(2, six);
         },
         "surface.custom_pads: 6 is out of range 0 to 5", false},
        {"profile 6", [](ProfileEditor& e) { return e.set_report_rate(5, 250); },
         "profile: there is no profile 6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest runs SetUp once for the whole test, so it is called again here to undo what the
        // previous case changed.
        SetUp();
        // The reset goes straight to the store, past the editor. Marking every profile clean makes
        // the reset values the new state to compare with and drops the dirty marks of the case
        // before.
        for (int p = 0; p < kProfileCount; ++p) editor_.mark_clean(p);
        // Has to be taken after the reset and before the edit, or the comparison below would also
        // count the reset.
        const auto before = copy_of_store();
        const EditResult result = c.edit(editor_);
        if (c.refused) {
            EXPECT_FALSE(result.ok());
            // Only a part of the message is looked for, so a case can name just the field and
            // value it cares about.
            EXPECT_NE(result.error.find(c.refused), std::string::npos) << result.error;
        } else {
            EXPECT_TRUE(result.ok()) << result.error;
        }
        // The bytes of the store and the dirty mark must agree: a change without a mark would
        // never be saved, and a mark without a change would ask for a needless save.
        EXPECT_EQ(!store_equals(*before), c.changes);
        EXPECT_EQ(editor_.is_dirty(2), c.changes);
        // When no change is expected, this also shows that no other profile was marked.
        EXPECT_EQ(editor_.any_dirty(), c.changes);
    }
}

// A setting changed and then set back as it was leaves nothing to save; another change still
// does.
TEST_F(Editor, ASettingSetBackAsItWasLeavesNothingUnsaved) {
    // Read before the first edit, so the value put back later is exactly the one the profile
    // started with.
    const int32_t rate = record(1).report_rate;
    ASSERT_TRUE(editor_.set_report_rate(1, 1000));
    ASSERT_TRUE(editor_.set_power_save(1, 60));
    EXPECT_TRUE(editor_.is_dirty(1));
    ASSERT_TRUE(editor_.set_report_rate(1, rate));
    EXPECT_TRUE(editor_.is_dirty(1));  // the power save is still changed
    // 0 is the value the reset gave. With both settings back, the record equals its clean state,
    // and dirtiness follows from that comparison, not from the number of edits made.
    ASSERT_TRUE(editor_.set_power_save(1, 0));
    EXPECT_FALSE(editor_.is_dirty(1));
    EXPECT_FALSE(editor_.any_dirty());
}

TEST_F(Editor, AMacroButtonPlaysAMacroOfItsProfileInAPlayMode) {
    give_macros(1, 2);
    // Slot 4 is to play macro 2 of the two in the list. One call sets three fields: the function,
    // the macro number and the play mode.
    EXPECT_TRUE(editor_.set_button_macro(1, 4, 2, kPlayToggle).ok());
    EXPECT_EQ(+record(1).button_function[4], fn::kMacro);
    EXPECT_EQ(+record(1).button_param[4], 2);
    EXPECT_EQ(+record(1).macro_repeat[4], kPlayToggle);

    // Taken after the accepted edit, so the comparison at the end covers just the three refused
    // ones.
    const auto before = copy_of_store();
    EXPECT_EQ(editor_.set_button_macro(1, 5, 3).error,
              "buttons[6]: plays macro 3, but the profile has 2 macros");
    // Macro 1 exists, so the play mode alone is at fault: 100 is one past the highest repeat
    // count, 99.
    EXPECT_EQ(editor_.set_button_macro(1, 5, 1, 100).error,
              "buttons[6]: play mode 100 is none of once, times 1..99, held, toggle");
    // Another profile's list does not count.
    EXPECT_FALSE(editor_.set_button_macro(0, 5, 1).ok());
    EXPECT_TRUE(store_equals(*before));
}

TEST_F(Editor, SystemPointerLevelsGoToEveryProfile) {
    // Written directly before any edit, so 8 is part of this profile's clean state and setting 8
    // later is no change for it.
    record(3).double_click_level = 8;
    EXPECT_TRUE(editor_.set_double_click(8).ok());
    // All five profiles must hold the level, but only the four whose value changed may become
    // dirty.
    for (int p = 0; p < kProfileCount; ++p) {
        EXPECT_EQ(+record(p).double_click_level, 8) << p;
        EXPECT_EQ(editor_.is_dirty(p), p != 3) << p;  // profile 4 had it already
    }
    // 10 is accepted as wheel speed and 0 as pointer speed. The refusals below show that the two
    // ranges differ: 0 is no wheel speed, and 11 is too high for the pointer.
    EXPECT_TRUE(editor_.set_wheel_speed(10).ok());
    EXPECT_TRUE(editor_.set_pointer_speed(0).ok());
    for (int p = 0; p < kProfileCount; ++p) {
        EXPECT_EQ(+record(p).wheel_speed_level, 10) << p;
        EXPECT_EQ(+record(p).pointer_speed_level, 0) << p;
    }
    EXPECT_FALSE(editor_.set_wheel_speed(0).ok());
    EXPECT_FALSE(editor_.set_pointer_speed(11).ok());
    // The refused 0 left the level set before in place.
    EXPECT_EQ(+record(0).wheel_speed_level, 10);
}

TEST_F(Editor, DiscardPutsBackTheRecordAsItWasWhenClean) {
    // A copy of the whole record, to show that discard restores all of it and not just the edited
    // fields. It also serves as the record read in at the end.
    const auto clean = std::make_unique<ProfileRecord>(record(1));
    ASSERT_TRUE(editor_.set_report_rate(1, 500).ok());
    ASSERT_TRUE(editor_.set_angle_tuning(1, 9).ok());
    ASSERT_TRUE(editor_.set_report_rate(1, 125).ok());  // back again, still edited
    EXPECT_TRUE(editor_.is_dirty(1));
    // Undoes every edit since the clean state in one step, here the angle tuning of 9 that was
    // still changed.
    editor_.discard(1);
    EXPECT_FALSE(editor_.is_dirty(1));
    EXPECT_EQ(std::memcmp(&record(1), clean.get(), sizeof *clean), 0);

    // Saved: what is there now is the profile's, and a discard keeps it.
    ASSERT_TRUE(editor_.set_report_rate(1, 500).ok());
    // From here on 500 Hz is the clean state, so the discard below returns to 500 and not to the
    // 125 of the start.
    editor_.mark_clean(1);
    EXPECT_FALSE(editor_.any_dirty());
    editor_.discard(1);
    EXPECT_EQ(+record(1).report_rate, 500);

    // A record taken as read is clean, whatever was edited before.
    ASSERT_TRUE(editor_.set_report_rate(1, 250).ok());
    // Replaces the edited 250 with the 125 of the copy and makes that the clean state, so there is
    // nothing left to save or discard.
    EXPECT_TRUE(editor_.take_record(1, *clean).ok());
    EXPECT_FALSE(editor_.is_dirty(1));
    EXPECT_EQ(+record(1).report_rate, 125);
}

TEST_F(Editor, ResetIsAnEditLikeAnyOther) {
    // Puts the profile into exactly the state the editor's reset gives, using the same sensor
    // type. SetUp's reset leaves other values, angle snapping 5 instead of 0 for one, and the
    // first editor reset would then count as a change.
    reset_profile(*store_, 4, kSensorType2);
    EXPECT_TRUE(editor_.reset(4).ok());
    EXPECT_FALSE(editor_.is_dirty(4));  // nothing changed
    ASSERT_TRUE(editor_.set_angle_tuning(4, 12).ok());
    // Makes the tuning of 12 the clean state, so the reset to 0 is a real change and the discard
    // has 12 to go back to.
    editor_.mark_clean(4);
    EXPECT_TRUE(editor_.reset(4).ok());
    EXPECT_EQ(+record(4).angle_tuning, 0);
    EXPECT_TRUE(editor_.is_dirty(4));
    editor_.discard(4);
    EXPECT_EQ(+record(4).angle_tuning, 12);
}

// ---- macro lists -----------------------------------------------------------------------------

TEST_F(Editor, AProfileKeepsTenMacrosAndRefusesAnEleventh) {
    // Fills every macro slot the profile has. A failure stops the test, as the checks below rely
    // on a full list.
    for (int m = 0; m < kProfileMacroSlots; ++m) ASSERT_TRUE(editor_.new_macro(0).ok()) << m;
    EXPECT_EQ(+record(0).macro_count, 10);
    // A new macro is named after its number, so the one in slot 9 is Macro_10.
    EXPECT_EQ(macro_name(0, 9), "Macro_10");
    EXPECT_EQ(+store_->macro_set.macro_count, 10);  // the page shows the list it edits

    // The copy includes the working set, so the refused call may not touch that either.
    const auto before = copy_of_store();
    const EditResult eleventh = editor_.new_macro(0);
    EXPECT_EQ(eleventh.error, "macros: a profile keeps at most 10 macros");
    EXPECT_TRUE(store_equals(*before));
    EXPECT_TRUE(editor_.new_macro(1).ok());  // another profile has its own list
}

TEST_F(Editor, DeletingAMacroRenumbersTheButtonsOfItsOwnProfile) {
    // Both profiles get the same macros and buttons, so a renumbering that reached the wrong
    // profile would show in the second.
    for (int p : {0, 1}) {
        give_macros(p, 3);
        play(p, 1, 1);
        play(p, 5, 2);
        play(p, 6, 3);
    }
    const auto other = std::make_unique<ProfileRecord>(record(1));
    // Deletes macros[1], which is macro 2. The button playing macro 1 keeps its number, the one
    // playing macro 2 falls back to the default function of its slot, and the one playing macro 3
    // now plays 2, since "M3" moves down into the gap.
    ASSERT_TRUE(editor_.delete_macro(0, 1).ok());
    EXPECT_EQ(+record(0).button_param[1], 1);
    EXPECT_EQ(+record(0).button_function[5], DefaultFunctions[5]);
    EXPECT_EQ(+record(0).button_param[6], 2);
    EXPECT_EQ(+record(0).macro_count, 2);
    EXPECT_EQ(macro_name(0, 1), "M3");
    // The slot freed at the end is emptied, so no second copy of "M3" stays behind the count.
    EXPECT_EQ(macro_name(0, 2), "");
    EXPECT_EQ(std::memcmp(&record(1), other.get(), sizeof *other), 0);
    EXPECT_FALSE(editor_.is_dirty(1));
    // Index 2 was valid before the deletion but is now past the two remaining macros. The message
    // counts from 1, hence macros[3].
    EXPECT_EQ(editor_.delete_macro(0, 2).error, "macros[3]: the profile has 2 macros");
}

TEST_F(Editor, RenamingAndReplacingEventsMarkOnlyRealChanges) {
    give_macros(2, 3);
    // Another macro of the profile, in slot 1, is already called "M2", so the new name gets a star
    // to stay distinct.
    EXPECT_TRUE(editor_.rename_macro(2, 0, "M2").ok());
    EXPECT_EQ(macro_name(2, 0), "M2*");
    EXPECT_TRUE(editor_.is_dirty(2));
    editor_.mark_clean(2);
    // The request differs from the name held, but what gets stored is the same "M2*". Whether the
    // profile is dirty depends on the stored result, not on the text asked for.
    EXPECT_TRUE(editor_.rename_macro(2, 0, "M2").ok());  // stored as M2* again
    EXPECT_FALSE(editor_.is_dirty(2));

    // Serves only as a carrier of events: it has no name, and the call must not copy that blank
    // over the macro's own.
    auto events = std::make_unique<MacroRecord>();
    add_macro_event(*events, " A ", row_kind::kKeyDown, false, 0);
    add_macro_event(*events, " A ", row_kind::kKeyUp, false, 0);
    EXPECT_TRUE(editor_.set_macro_events(2, 1, *events).ok());
    EXPECT_EQ(+record(2).macros[1].event_count, 2);
    EXPECT_EQ(macro_name(2, 1), "M2");  // the name stays
    // The working set follows the edited list, so the macro page shows the new events without
    // another step.
    EXPECT_EQ(+store_->macro_set.macros[1].event_count, 2);
    editor_.mark_clean(2);
    // The same events once more leave the record as it is, so the profile stays clean.
    EXPECT_TRUE(editor_.set_macro_events(2, 1, *events).ok());
    EXPECT_FALSE(editor_.is_dirty(2));
    // A count beyond the 256 events a macro can hold is refused outright, not cut.
    events->event_count = 300;
    EXPECT_EQ(editor_.set_macro_events(2, 1, *events).error,
              "macros[2].events: 300 is out of range 0 to 256");
}

// A list read from a file or an old profile may hold more than a profile keeps: it is cut and
// the cut said, and no button is left playing a macro that is not there.
TEST_F(Editor, ListsLongerThanAProfileKeepsAreCutAndSaid) {
    auto set = std::make_unique<MacroSet>();
    for (int m = 0; m < 12; ++m)
        set_fixed_text(set->macros[m].macro_name, "F" + std::to_string(m + 1));
    set->macro_count = 12;
    // One button plays the last macro of the long list, which will be cut, the other plays macro
    // 10, the last one kept.
    play(3, 1, 12);
    play(3, 2, 10);
    // A list that is too long is accepted, not refused: ok() is true and the note carries what was
    // left out and which button lost its macro.
    const EditResult taken = editor_.take_macro_list(3, *set);
    ASSERT_TRUE(taken.ok()) << taken.error;
    EXPECT_NE(taken.note.find("12 macros, but a profile keeps 10: macros 11 to 12 were left out"),
              std::string::npos)
        << taken.note;
    EXPECT_NE(taken.note.find("buttons[2]: played macro 12"), std::string::npos) << taken.note;
    EXPECT_EQ(+record(3).macro_count, 10);
    EXPECT_EQ(macro_name(3, 9), "F10");
    // The button that played macro 12 gets the default function of its slot, while the one playing
    // macro 10 keeps its number.
    EXPECT_EQ(+record(3).button_function[1], DefaultFunctions[1]);
    EXPECT_EQ(+record(3).button_param[2], 10);
    EXPECT_EQ(+store_->macro_set.macro_count, 10);
    // Slot 10 would be macro 11. It must be empty in the working set too, not only lie beyond the
    // count.
    EXPECT_EQ(std::string(fixed_text(store_->macro_set.macros[10].macro_name)), "");

    // Starts from a good record and then claims two macros more than a profile has room for, with
    // one button playing macro 11.
    auto old = std::make_unique<ProfileRecord>(record(3));
    old->macro_count = 12;  // an older program's record with the working set's count
    old->button_param[2] = 11;
    const EditResult loaded = editor_.take_record(3, *old);
    EXPECT_TRUE(loaded.ok());
    EXPECT_FALSE(loaded.note.empty());
    EXPECT_EQ(+record(3).macro_count, 10);
    EXPECT_EQ(+record(3).button_function[2], DefaultFunctions[2]);
    // The record was corrected on the way in and still counts as clean: taking a record sets a new
    // clean state, whatever had to be cut.
    EXPECT_FALSE(editor_.is_dirty(3));
}

// One DPI axis changes alone: the other keeps what it holds, even a value the sensor does not
// offer.
TEST_F(Editor, ADpiAxisChangesAlone) {
    // Set directly, since the editor would refuse it: 9000 is above the limit of 8200 for this
    // sensor. Level 2 has its pair in dpi[2] and dpi[3], so this is its second axis.
    record(1).dpi[3] = 9000;
    ASSERT_TRUE(editor_.set_dpi_axis(1, 2, 0, 2000).ok());
    EXPECT_EQ(+record(1).dpi[2], 2000);
    EXPECT_EQ(+record(1).dpi[3], 9000);
    // The value is already there and still can't be set through the editor: the range is checked
    // before asking whether anything changes.
    EXPECT_FALSE(editor_.set_dpi_axis(1, 2, 1, 9000).ok());
}

// The macro page edits the working set in place, and it may hold more macros than a profile
// keeps: the profile takes what it keeps, as from a file, and the working set stays as it is.
TEST_F(Editor, TheWorkingSetGoesIntoTheProfileAndStaysAsItIs) {
    // A reference to the live set, not a copy, so the later change of its count is what the editor
    // sees.
    MacroSet& set = store_->macro_set;
    for (int m = 0; m < 12; ++m)
        set_fixed_text(set.macros[m].macro_name, "W" + std::to_string(m + 1));
    set.macro_count = 12;
    // The list will be cut at 10, so the button playing macro 3 keeps it and the one playing macro
    // 12 loses it.
    play(1, 1, 3);
    play(1, 2, 12);
    auto before = copy_of_store();

    const EditResult taken = editor_.take_working_macros(1);
    ASSERT_TRUE(taken.ok()) << taken.error;
    EXPECT_NE(taken.note.find("macros 11 to 12 were left out"), std::string::npos) << taken.note;
    EXPECT_EQ(+record(1).macro_count, 10);
    EXPECT_EQ(macro_name(1, 9), "W10");
    EXPECT_EQ(+record(1).button_param[1], 3);
    EXPECT_EQ(+record(1).button_function[2], DefaultFunctions[2]);
    // The set still holds all twelve macros. This differs from take_macro_list, after which the
    // working set shows the ten that were kept.
    EXPECT_EQ(std::memcmp(&set, &before->macro_set, sizeof set), 0);
    EXPECT_TRUE(editor_.is_dirty(1));
    EXPECT_FALSE(editor_.is_dirty(0));

    // The list the profile has already changes nothing; Discard brings back the one before.
    editor_.mark_clean(1);
    // The set has twelve macros and the profile ten, but what the profile would keep is what it
    // has, so nothing changes.
    EXPECT_TRUE(editor_.take_working_macros(1).ok());
    EXPECT_FALSE(editor_.is_dirty(1));
    // Only the count is lowered and the names stay in the set. The profile must go by the count
    // and empty its slot 2, although "W3" is still there to be copied.
    set.macro_count = 2;
    EXPECT_TRUE(editor_.take_working_macros(1).ok());
    EXPECT_EQ(+record(1).macro_count, 2);
    EXPECT_EQ(macro_name(1, 2), "");
    // Returns to the state at mark_clean, with the ten macros, and not to the empty list the
    // profile had at the start.
    editor_.discard(1);
    EXPECT_EQ(+record(1).macro_count, 10);
    EXPECT_EQ(macro_name(1, 9), "W10");
    EXPECT_FALSE(editor_.take_working_macros(5).ok());
}

}  // namespace
}  // namespace kv::profiles
