// The working set's edits on the data alone: names, deleting macros with the buttons of every
// profile following them, deleting events, delays and the numbers typed for them.
#include "macros/macro_edits.h"

#include <gtest/gtest.h>

#include <cstring>

#include "macros/delay_text.h"
#include "profiles/fixed_text.h"
#include "profiles/function_catalogue.h"
#include "profiles/macro_events.h"

namespace kv::test {
namespace {

using namespace kv::macros;
namespace function = buttons::function;

std::string name_of(const MacroSet& set, int slot) {
    return std::string(fixed_text(set.macros[slot].macro_name));
}

TEST(DelayText, SecondsWithThreeDigitsTruncated) {
    using std::chrono::microseconds;
    EXPECT_EQ(delay_text(microseconds(1'250'999)), "1.250");
    EXPECT_EQ(delay_text(microseconds(125'000)), "0.125");
    EXPECT_EQ(delay_text(microseconds(999)), "0.000");
    EXPECT_EQ(delay_text_ms(1500), "1.500");
    EXPECT_EQ(delay_text_ms(60'007), "60.007");
}

TEST(DelayText, TypedNumbers) {
    // clang-format off
    const struct { const char* text; std::optional<int> value; } cases[] = {
        {"50", 50}, {"  -7", -7}, {"+12", 12}, {"", 0}, {"12abc", std::nullopt},
        {"abc", std::nullopt}, {"1500 ", std::nullopt}, {"99999999999", std::nullopt},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(parse_whole_number(c.text), c.value) << c.text;
}

struct StoreFixture : ::testing::Test {
    StoreFixture() {
        store = profiles::allocate_profile_store();
        for (int i = 0; i < 4; ++i) {
            set_fixed_text(set().macros[i].macro_name, "Macro_" + std::to_string(i + 1));
            set().macros[i].event_count = i;
        }
        set().macro_count = 4;
    }
    MacroSet& set() { return store->macro_set; }
    std::unique_ptr<profiles::ProfileStore> store;
};

TEST_F(StoreFixture, NewNamesAreNumberedAndStarredWhenTaken) {
    EXPECT_EQ(new_macro_name(set(), 4), "Macro_5");
    set_fixed_text(set().macros[0].macro_name, "Macro_2");  // as after deleting the first
    EXPECT_EQ(new_macro_name(set(), 1), "Macro_2*");
}

TEST_F(StoreFixture, RenamingToATakenNameAppendsStarsUntilUnique) {
    set_fixed_text(set().macros[2].macro_name, "Jump*");
    set_fixed_text(set().macros[3].macro_name, "Jump");
    EXPECT_EQ(rename_macro(set(), 0, "Jump"), "Jump**");
    EXPECT_EQ(name_of(set(), 0), "Jump**");
    EXPECT_EQ(rename_macro(set(), 1, ""), "");
    EXPECT_EQ(name_of(set(), 1), "");
    EXPECT_EQ(rename_macro(set(), 3, "Jump"), "Jump");  // its own name is no clash
}

TEST_F(StoreFixture, DeletingAMacroRenumbersTheButtonsOfAllProfiles) {
    for (int p = 0; p < 5; ++p) {
        auto& r = store->profiles[p];
        r.button_function[1] = function::kMacro, r.button_param[1] = 2;
        r.button_function[5] = function::kMacro, r.button_param[5] = 4;
        r.button_function[6] = function::kMacro, r.button_param[6] = 1;
        r.button_function[2] = function::kSingleKey, r.button_param[2] = 2;  // not a macro
    }
    ASSERT_TRUE(delete_macro(*store, 1));
    for (int p = 0; p < 5; ++p) {
        const auto& r = store->profiles[p];
        EXPECT_EQ(+r.button_function[1], buttons::DefaultFunctions[1]) << p;
        EXPECT_EQ(+r.button_param[1], 0) << p;
        EXPECT_EQ(+r.button_param[5], 3) << p;
        EXPECT_EQ(+r.button_param[6], 1) << p;
        EXPECT_EQ(+r.button_param[2], 2) << p;
    }
    EXPECT_EQ(+set().macro_count, 3);
    EXPECT_EQ(name_of(set(), 1), "Macro_3");
    EXPECT_EQ(name_of(set(), 2), "Macro_4");
    EXPECT_EQ(+set().macros[2].event_count, 3);
    EXPECT_EQ(name_of(set(), 3), "");
}

TEST_F(StoreFixture, DeletingTheOnlyMacroEmptiesTheSetAndOutsideSlotsChangeNothing) {
    EXPECT_FALSE(delete_macro(*store, -1));
    EXPECT_FALSE(delete_macro(*store, 4));
    set().macro_count = 1;
    ASSERT_TRUE(delete_macro(*store, 0));
    EXPECT_EQ(+set().macro_count, 0);
    EXPECT_EQ(name_of(set(), 0), "");
    EXPECT_EQ(name_of(set(), 3), "");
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
