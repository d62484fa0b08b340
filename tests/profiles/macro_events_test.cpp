/*
 * Exercises adding events to a macro: where a new event lands, which kind and action texts a row
 * kind stores, and when nothing is stored. Most tests build a macro by appending key-down rows,
 * make one call, then compare the returned outcome and what the macro holds afterwards. The
 * outcome tells a stored event from a row that has no event and from a call that did nothing.
 */
#include "profiles/macro_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "profiles/fixed_text.h"

namespace kv::profiles {
namespace {

// Packed record fields are compared as values (unary +): gtest takes its arguments by
// reference, and a reference to a packed field may be misaligned.

std::unique_ptr<MacroRecord> macro_with(const std::vector<std::string>& texts) {
    auto macro = std::make_unique<MacroRecord>();
    // With insert false the position is ignored, so the texts end up in the order given.
    for (const std::string& t : texts) add_macro_event(*macro, t, row_kind::kKeyDown, false, 0);
    return macro;
}

std::vector<std::string> texts_of(const MacroRecord& macro) {
    std::vector<std::string> out;
    // Goes by valid_event_count, not the raw event_count, which may hold a value outside the
    // array, as the test with the corrupt counts shows.
    for (int i = 0; i < valid_event_count(macro); ++i)
        out.emplace_back(fixed_text(macro.events[i].text));
    return out;
}

TEST(AddMacroEvent, InsertBeforeAtAndPastTheEnd) {
    struct Case {
        bool insert;
        int position;
        AddOutcome outcome;
        std::vector<std::string> texts;
    };
    // An insert position may equal the count: with three events, 3 puts the new one last, while 5
    // and -1 store nothing and leave the list as it was. The last row passes position 0 without
    // insert and still appends.
    const Case cases[] = {
        {true, 0, AddOutcome::stored, {"new", " A ", " B ", " C "}},
        {true, 1, AddOutcome::stored, {" A ", "new", " B ", " C "}},
        {true, 3, AddOutcome::stored, {" A ", " B ", " C ", "new"}},
        {true, 5, AddOutcome::nothing, {" A ", " B ", " C "}},
        {true, -1, AddOutcome::nothing, {" A ", " B ", " C "}},
        {false, 0, AddOutcome::stored, {" A ", " B ", " C ", "new"}},
    };
    for (const Case& c : cases) {
        // Each case starts from its own three events, so a stored "new" doesn't carry over into
        // the next.
        auto macro = macro_with({" A ", " B ", " C "});
        EXPECT_EQ(add_macro_event(*macro, "new", row_kind::kKeyUp, c.insert, c.position), c.outcome)
            << c.position;
        EXPECT_EQ(texts_of(*macro), c.texts) << c.position;
    }
}

TEST(AddMacroEvent, EmptyMacroAppendsWhateverThePosition) {
    auto macro = macro_with({});
    // Position 5 is refused above for a macro of three events but taken here: while the macro is
    // empty, the position doesn't count.
    EXPECT_EQ(add_macro_event(*macro, "0.100", row_kind::kDelay, true, 5), AddOutcome::stored);
    EXPECT_EQ(texts_of(*macro), std::vector<std::string>{"0.100"});
}

TEST(AddMacroEvent, RowKindsStoreTheirKindAndAction) {
    struct Case {
        int row_kind;
        const char* kind;
        const char* action;
    };
    // Kinds 5 and 6 store "down" and the kinds 128 higher, 133 and 134, store "up", all four with
    // kind "m". A delay, kind 0, has an empty action.
    const Case cases[] = {{0, "t", ""},     {1, "k", "down"}, {2, "k", "up"},
                          {3, "m", "down"}, {4, "m", "up"},   {5, "m", "down"},
                          {6, "m", "down"}, {133, "m", "up"}, {134, "m", "up"}};
    for (const Case& c : cases) {
        auto macro = macro_with({});
        ASSERT_EQ(add_macro_event(*macro, "x", c.row_kind, false, 0), AddOutcome::stored);
        EXPECT_EQ(fixed_text(macro->events[0].kind), c.kind) << c.row_kind;
        EXPECT_EQ(fixed_text(macro->events[0].action), c.action) << c.row_kind;
    }
}

TEST(AddMacroEvent, RowsWithoutStoredEventLeaveTheMacroAlone) {
    auto macro = macro_with({" A "});
    // A missing text and the unknown kind 7 both give row_only, which differs from the nothing
    // returned for a bad position or a full macro. In either case the count must stay 1.
    EXPECT_EQ(add_macro_event(*macro, std::nullopt, row_kind::kKeyDown, false, 0),
              AddOutcome::row_only);
    EXPECT_EQ(add_macro_event(*macro, "x", 7, false, 0), AddOutcome::row_only);
    EXPECT_EQ(+macro->event_count, 1);
}

TEST(AddMacroEvent, FullMacroTakesNothingMoreEvenWithACorruptCount) {
    auto macro = std::make_unique<MacroRecord>();
    // Only the count is set and the events stay blank, so the count alone decides that the macro
    // is full, for appending and inserting alike.
    macro->event_count = kMaxEvents;
    EXPECT_EQ(add_macro_event(*macro, "x", 1, false, 0), AddOutcome::nothing);
    EXPECT_EQ(add_macro_event(*macro, "x", 1, true, 0), AddOutcome::nothing);
    macro->event_count = 100000;  // as read from a damaged file
    EXPECT_EQ(add_macro_event(*macro, "x", 1, false, 0), AddOutcome::nothing);
    // A negative count is taken as zero: the event is stored and the count becomes 1, not -3.
    macro->event_count = -4;
    EXPECT_EQ(add_macro_event(*macro, "x", 1, false, 0), AddOutcome::stored);
    EXPECT_EQ(+macro->event_count, 1);
}

}  // namespace
}  // namespace kv::profiles
