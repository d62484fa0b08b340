// The macro page's edits on the data alone: names, deleting macros with the buttons of their
// profile following them, deleting events, delays and the numbers typed for them.
#include "macros/macro_edits.h"

#include <gtest/gtest.h>

#include <cstring>

#include "macros/delay_text.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/macro_events.h"
#include "profiles/working_macros.h"

namespace kv::test {
namespace {

using namespace kv::macros;
using profiles::add_macro_event;
using profiles::fixed_text;
using profiles::MacroRecord;
using profiles::MacroSet;
using profiles::set_fixed_text;
namespace function = profiles::function;
namespace row_kind = profiles::row_kind;

std::string name_of(const MacroSet& set, int slot) {
    return std::string(fixed_text(set.macros[slot].macro_name));
}

TEST(DelayText, SecondsWithThreeDigitsTruncated) {
    using std::chrono::microseconds;
    // Digits past the third are cut, not rounded: 1,250,999 µs is 1.250999 s and gives 1.250, not
    // 1.251, and 999 µs gives 0.000.
    EXPECT_EQ(delay_text(microseconds(1'250'999)), "1.250");
    EXPECT_EQ(delay_text(microseconds(125'000)), "0.125");
    EXPECT_EQ(delay_text(microseconds(999)), "0.000");
    EXPECT_EQ(delay_text_ms(1500), "1.500");
    // The milliseconds part keeps its leading zeros: 60,007 ms is 60 s and 7 ms, written 60.007
    // and not 60.7.
    EXPECT_EQ(delay_text_ms(60'007), "60.007");
}

// Leading blanks and a sign are accepted and empty text counts as 0, but anything after the
// digits, even one blank, rejects the whole text. A number too large for an int is rejected too,
// rather than clamped.
TEST(DelayText, TypedNumbers) {
    // clang-format off
    const struct { const char* text; std::optional<int> value; } cases[] = {
        {"50", 50}, {"  -7", -7}, {"+12", 12}, {"", 0}, {"12abc", std::nullopt},
        {"abc", std::nullopt}, {"1500 ", std::nullopt}, {"99999999999", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(parse_whole_number(c.text), c.value) << c.text;
}

// Every profile keeps its own list of four macros, Macro_1..Macro_4, macro i holding i events.
struct StoreFixture : ::testing::Test {
    // The members declared below are initialised before this body runs, so the store can be filled
    // here.
    StoreFixture() {
        for (auto& r : store->profiles) {
            for (int i = 0; i < 4; ++i) {
                set_fixed_text(r.macros[i].macro_name, "Macro_" + std::to_string(i + 1));
                r.macros[i].event_count = i;
            }
            r.macro_count = 4;
            for (int b = 0; b < 7; ++b) r.button_function[b] = profiles::DefaultFunctions[b];
        }
        // Has to come after the lists are filled: the naming test reads the working set and
        // expects to find Macro_1 to Macro_4 there.
        profiles::load_macros_from_profile(*store, 0);
    }
    MacroSet& set() { return store->macro_set; }
    profiles::ProfileRecord& profile(int p) { return store->profiles[p]; }
    // Declared before the editor, which is built from *store; members are initialised in the order
    // of their declaration.
    std::unique_ptr<profiles::ProfileStore> store = profiles::allocate_profile_store();
    profiles::ProfileEditor editor{*store};
};

std::string name_in(const profiles::ProfileRecord& r, int slot) {
    return std::string(fixed_text(r.macros[slot].macro_name));
}

TEST_F(StoreFixture, NewNamesAreNumberedAndStarredWhenTaken) {
    // The number in the name is the argument plus one: 4 gives Macro_5. Below, 1 gives Macro_2,
    // which is taken and therefore gets a star.
    EXPECT_EQ(new_macro_name(set(), 4), "Macro_5");
    set_fixed_text(set().macros[0].macro_name, "Macro_2");  // as after deleting the first
    EXPECT_EQ(new_macro_name(set(), 1), "Macro_2*");
}

TEST_F(StoreFixture, RenamingToATakenNameAppendsStarsUntilUnique) {
    set_fixed_text(profile(0).macros[2].macro_name, "Jump*");
    set_fixed_text(profile(0).macros[3].macro_name, "Jump");
    set_fixed_text(profile(1).macros[0].macro_name, "Jump**");  // another profile's list
    // Jump and Jump* are both taken in profile 0, so the first free name has two stars. If the
    // list of profile 1 counted as well, the result would have three.
    EXPECT_EQ(rename_macro(editor, 0, 0, "Jump"), "Jump**");
    EXPECT_EQ(name_in(profile(0), 0), "Jump**");
    EXPECT_EQ(name_of(set(), 0), "Jump**");  // the page shows the list it edits
    // An empty name is stored as it is. The same empty string comes back for a slot that does not
    // exist, so the return value alone does not tell the two apart.
    EXPECT_EQ(rename_macro(editor, 0, 1, ""), "");
    EXPECT_EQ(name_in(profile(0), 1), "");
    EXPECT_EQ(rename_macro(editor, 0, 3, "Jump"), "Jump");  // its own name is no clash
    EXPECT_EQ(rename_macro(editor, 0, 4, "Gone"), "");      // no such macro
}

// A profile's buttons play the macros of its own list: deleting a macro of one profile leaves
// the buttons of the others as they were.
TEST_F(StoreFixture, DeletingAMacroRenumbersTheButtonsOfItsProfileOnly) {
    for (auto& r : store->profiles) {
        // button_param counts macros from one, while delete_macro takes a slot counted from zero.
        // Deleting slot 1 therefore hits the button with 2, turns 4 into 3 and leaves 1 alone.
        r.button_function[1] = function::kMacro, r.button_param[1] = 2;
        r.button_function[5] = function::kMacro, r.button_param[5] = 4;
        r.button_function[6] = function::kMacro, r.button_param[6] = 1;
        r.button_function[2] = function::kSingleKey, r.button_param[2] = 2;  // not a macro
    }
    // One copy of profile 0 serves for comparing all the untouched profiles, since the loops give
    // each the same content. It is taken after the buttons are set, or the comparison would fail
    // on them.
    const auto untouched = std::make_unique<profiles::ProfileRecord>(profile(0));
    ASSERT_TRUE(delete_macro(editor, 3, 1));

    const auto& r = profile(3);
    // The unary plus hands EXPECT_EQ a promoted copy of the value instead of a reference into the
    // record.
    EXPECT_EQ(+r.button_function[1], profiles::DefaultFunctions[1]);
    EXPECT_EQ(+r.button_param[1], 0);
    EXPECT_EQ(+r.button_param[5], 3);
    EXPECT_EQ(+r.button_param[6], 1);
    EXPECT_EQ(+r.button_param[2], 2);
    EXPECT_EQ(+r.macro_count, 3);
    EXPECT_EQ(name_in(r, 1), "Macro_3");
    EXPECT_EQ(name_in(r, 2), "Macro_4");
    // The events move along with the name: Macro_4 was set up in slot 3 with 3 events and now sits
    // in slot 2. The slot it left is cleared.
    EXPECT_EQ(+r.macros[2].event_count, 3);
    EXPECT_EQ(name_in(r, 3), "");
    EXPECT_EQ(+set().macro_count, 3);  // the working set shows the edited list
    EXPECT_EQ(name_of(set(), 1), "Macro_3");

    for (int p : {0, 1, 2, 4}) {
        EXPECT_EQ(std::memcmp(&profile(p), untouched.get(), sizeof *untouched), 0) << p;
        EXPECT_FALSE(editor.is_dirty(p)) << p;
    }
    EXPECT_TRUE(editor.is_dirty(3));
}

TEST_F(StoreFixture, DeletingTheOnlyMacroEmptiesTheListAndOutsideSlotsChangeNothing) {
    const auto before = std::make_unique<profiles::ProfileRecord>(profile(0));
    EXPECT_FALSE(delete_macro(editor, 0, -1));
    EXPECT_FALSE(delete_macro(editor, 0, 4));
    // Profiles run from 0 to 4, so 5 is the first index outside, as slot 4 is for a list of four
    // macros.
    EXPECT_FALSE(delete_macro(editor, 5, 0));
    EXPECT_EQ(std::memcmp(&profile(0), before.get(), sizeof *before), 0);
    // Only the count is lowered, so slot 1 still holds Macro_2. Slot 0 must end up empty, not
    // filled with a leftover from beyond the count.
    profile(0).macro_count = 1;
    ASSERT_TRUE(delete_macro(editor, 0, 0));
    EXPECT_EQ(+profile(0).macro_count, 0);
    EXPECT_EQ(name_in(profile(0), 0), "");
    EXPECT_EQ(+set().macro_count, 0);
    EXPECT_EQ(name_of(set(), 0), "");
}

TEST(MacroEvents, DeletingEventsAndChangingDelays) {
    auto macro = std::make_unique<MacroRecord>();
    std::memset(macro.get(), 0, sizeof *macro);
    add_macro_event(*macro, " A ", row_kind::kKeyDown, false, 0);
    add_macro_event(*macro, "0.100", row_kind::kDelay, false, 0);
    add_macro_event(*macro, " A ", row_kind::kKeyUp, false, 0);

    EXPECT_FALSE(set_delay(*macro, 0, "2.000"));  // a key event
    EXPECT_TRUE(set_delay(*macro, 1, "2.000"));
    EXPECT_EQ(fixed_text(macro->events[1].text), "2.000");

    EXPECT_FALSE(delete_event(*macro, 3));
    // Removing the key press shifts the rest down by one: the delay moves from slot 1 to 0 and the
    // key release from 2 to 1.
    EXPECT_TRUE(delete_event(*macro, 0));
    EXPECT_EQ(macro->event_count, 2);
    EXPECT_EQ(fixed_text(macro->events[0].text), "2.000");
    EXPECT_EQ(fixed_text(macro->events[1].action), "up");
    EXPECT_TRUE(delete_event(*macro, 1));
    EXPECT_TRUE(delete_event(*macro, 0));
    EXPECT_EQ(macro->event_count, 0);
}

}  // namespace
}  // namespace kv::test
