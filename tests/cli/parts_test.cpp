// kestro-v's parts without a mouse: the button syntax, profile documents, the value checks and
// the model of what the mouse holds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cli/button_text.h"
#include "cli/held_profile.h"
#include "cli/profile_check.h"
#include "cli/profile_json.h"
#include "cli/utf16.h"
#include "profiles/fixed_text.h"
#include "profiles/macro_events.h"
#include "profiles/profile_defaults.h"
#include "profiles/working_macros.h"

namespace kv::cli {
namespace {

using profiles::ProfileRecord;

// Packed fields are compared as values (unary +).

TEST(ButtonText, EveryFormReadsAndWritesBack) {
    // `typed` is what the parser gets; `written` is the one spelling that the record must turn
    // back into, whatever case, spaces or separators were typed.
    struct Case {
        const char* typed;
        int32_t function, param, repeat;
        const char* written;
    };
    // For a key, the low byte of param is the key and the next byte holds the modifier bits:
    // Ctrl+Shift+A is 0x41 with 0x01 and 0x02 above it, 0x341 in all. Ctrl alone is a key of its
    // own, 0x11, with no modifier bit. For a macro, param is its number and repeat the count, with
    // 241 for held and 242 for toggle; no mode given means once.
    const Case cases[] = {
        {"Left Click", 1, 0, 0, "Left Click"},
        {"  dpi-level_switch ", 10, 0, 0, "DPI Level Switch"},
        {"browser forward", 4, 0, 0, "Browser Forward"},
        {"Disable", 17, 0, 0, "Disable"},
        {"key Ctrl+Shift+A", 16, 0x41 | 0x03 << 8, 0, "key Ctrl+Shift+A"},
        {"key ralt+f4", 16, 0x73 | 0x40 << 8, 0, "key RAlt+F4"},
        {"key Num_+", 16, 0x6B, 0, "key Num_+"},
        {"key Ctrl+Page UP", 16, 0x21 | 0x01 << 8, 0, "key Ctrl+Page UP"},
        {"key Ctrl", 16, 0x11, 0, "key Ctrl"},
        {"key none", 16, 0, 0, "key none"},
        {"macro 2", 15, 2, 1, "macro 2"},
        {"macro 3 times 7", 15, 3, 7, "macro 3 times 7"},
        {"macro 1 held", 15, 1, 241, "macro 1 held"},
        {"MACRO 1 toggle", 15, 1, 242, "macro 1 toggle"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto a = parse_button_function(c.typed, 1, error);
        ASSERT_TRUE(a) << c.typed << ": " << error;
        EXPECT_EQ(a->function, c.function) << c.typed;
        // The text is rebuilt from a record, so the parsed values go through the stored fields
        // first. A param or repeat that the parser leaves unset counts as 0, which is what the
        // table expects for it.
        auto r = std::make_unique<ProfileRecord>();
        r->button_function[1] = a->function;
        r->button_param[1] = a->param.value_or(0);
        r->macro_repeat[1] = a->repeat.value_or(0);
        EXPECT_EQ(+r->button_param[1], c.param) << c.typed;
        EXPECT_EQ(+r->macro_repeat[1], c.repeat) << c.typed;
        EXPECT_EQ(button_function_text(*r, 1), c.written);
    }
    std::string error;
    // The index counts from 0, so 4 is the fifth button. "default" is the form whose result
    // depends on it.
    const auto fallback = parse_button_function("default", 4, error);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->function, 10);  // button 5's own default
}

TEST(ButtonText, WrongFunctionsSayWhy) {
    // Each reason is a fragment that the error must contain, not the full message. The numbers sit
    // one past the upper limits: macro 11 of 10, and 100 plays of 99. Empty text is refused as an
    // unknown function and does not mean "default".
    const std::pair<const char*, const char*> cases[] = {
        {"Lfet Click", "unknown function \"Lfet Click\""},
        {"Single Key", "unknown function"},
        {"key Hyper+A", "unknown key \"Hyper+A\""},
        {"key Ctrl+Ctrl+A", "Ctrl is given twice"},
        {"macro", "macro number 1 to 10"},
        {"macro 11", "macro number 1 to 10"},
        {"macro 1 times 100", "1 to 99 times"},
        {"macro 1 sometimes", "once, times K, held or toggle"},
        {"", "unknown function"},
    };
    for (const auto& [typed, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parse_button_function(typed, 0, error)) << typed;
        EXPECT_NE(error.find(reason), std::string::npos) << typed << ": " << error;
    }
}

// A profile with something in every field a document carries.
std::unique_ptr<ProfileRecord> rich_profile() {
    // Starts from reset values so that the fields not set below are defined as well. The record is
    // copied out, because the store is freed when this function returns.
    auto store = profiles::allocate_profile_store();
    profiles::reset_all_profiles(*store, 120);
    auto r = std::make_unique<ProfileRecord>(store->profiles[1]);
    r->report_rate = 500;
    r->dpi[3] = 1700;
    r->power_save = 120;
    r->ambient_light = 60;
    r->led_colour_choice = 0x80;
    r->lod_level = 3;
    r->angle_snap_level = 4;
    r->angle_tuning = -7;
    r->mouse_acceleration = 6;
    // The document writes this value as "maker 3", which one of the bad-document cases relies on.
    r->pad_selection = 0x82;
    r->maker_pad.cal[0] = 0x1E;
    r->custom_pad_count = 1;
    r->custom_pads[0].cal[2] = 9;
    // Characters outside ASCII make the name pass through a real UTF-8 to UTF-16 conversion. A
    // failure here is charged to the test that called the helper.
    EXPECT_TRUE(utf16_from_utf8("Schreibtisch ü 桌", r->custom_pads[0].name, 256));
    // Button 3 gets a key with a modifier, and button 6 plays macro 1 as a toggle. The macro
    // reference is valid only because macro_count is set to 1 below; the value checks refuse a
    // button whose macro number is above the count.
    r->button_function[2] = 16, r->button_param[2] = 0x70 | 0x04 << 8;
    r->button_function[5] = 15, r->button_param[5] = 1, r->macro_repeat[5] = 242;
    r->macro_count = 1;
    profiles::MacroRecord& m = r->macros[0];
    profiles::set_fixed_text(m.macro_name, "Burst");
    namespace rk = profiles::row_kind;
    // The stored texts carry padding, " A " and "Browser Backward  ", while the document shows "A"
    // and "Browser Backward". Delays are stored as seconds in text, so "0.120" appears there as
    // 120 in delay_ms. Reading must restore the stored form exactly, since the round trip compares
    // bytes.
    profiles::add_macro_event(m, " A ", rk::kKeyDown, false, 0);
    profiles::add_macro_event(m, "0.120", rk::kDelay, false, 0);
    profiles::add_macro_event(m, " A ", rk::kKeyUp, false, 0);
    profiles::add_macro_event(m, "Browser Backward  ", rk::kMouseDown, false, 0);
    return r;
}

TEST(ProfileDocument, ReadsBackWhatItWrote) {
    const auto r = rich_profile();
    const std::string document = profile_document(*r, 2);
    auto back = std::make_unique<ProfileRecord>();
    std::vector<std::string> problems;
    ASSERT_TRUE(read_profile_document(document, *back, problems)) << problems[0];
    // Writing the record again compares every field that the document carries, without listing
    // them one by one.
    EXPECT_EQ(profile_document(*back, 2), document);
    // Fields below the document's level too: the conversion reads the record, not the text.
    EXPECT_EQ(std::memcmp(back->macros, r->macros, sizeof(profiles::MacroRecord)), 0);
    // Covers the whole array, so unused pads and the space after a name's end must match too. The
    // macro comparison above takes in the first record only.
    EXPECT_EQ(std::memcmp(back->custom_pads, r->custom_pads, sizeof r->custom_pads), 0);
    EXPECT_EQ(+back->button_param[2], 0x70 | 0x04 << 8);
    EXPECT_EQ(+back->pad_selection, 0x82);
    // What was read must also pass the value checks, here for sensor type 1.
    EXPECT_TRUE(check_profile(*back, 1).empty());
}

// Each bad document names the field it found wrong.
TEST(ProfileDocument, BadDocumentsNameTheirField) {
    // Every case but the two literal texts is this valid document with one change, so the problem
    // reported comes from that change.
    const std::string good = profile_document(*rich_profile(), 2);
    // Replaces the first occurrence in a copy and leaves `good` as it was. The expectation catches
    // a fragment that the writer no longer produces, which would otherwise leave a case without
    // its error.
    auto swap = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Several numbers probe how values are stored. 1e3 equals 1000 but is parsed as floating
    // point, so it is not a whole number here. 18446744073709551615 is the largest unsigned 64-bit
    // value and would become -1 if it were forced into a signed one. -129 is one below the
    // smallest signed byte, and 300 is above the largest unsigned one. List places in the expected
    // messages count from 1.
    const std::pair<std::string, std::string> cases[] = {
        {good.substr(0, good.size() / 2), "not a JSON document"},
        {"[1, 2]", "must be an object"},
        {"", "not a JSON document"},
        {swap("\"report_rate\": 500", "\"report_rate\": \"fast\""), "report_rate: must be a whole"},
        {swap("\"report_rate\": 500", "\"report_rate\": 1e3"), "report_rate: must be a whole"},
        {swap("\"report_rate\": 500", "\"report_rate\": 18446744073709551615"),
         "report_rate: 18446744073709551615 is out of range"},
        {swap("\"report_rate\": 500,", ""), "report_rate: missing"},
        {swap("\"in_use\": true", "\"in_use\": true, \"turbo\": 1"), "turbo: unknown field"},
        {swap("\"kestro-v profile\": 1", "\"kestro-v profile\": 2"), "reads version 1"},
        {swap("\"colour\": \"#", "\"colour\": \"#G"), "colour: \"#G"},
        {swap("\"acceleration\": 6", "\"acceleration\": 300"), "acceleration: 300 is out of range"},
        {swap("\"angle_tuning\": -7", "\"angle_tuning\": -129"), "angle_tuning: -129 is out"},
        {swap("\"Left Click\"", "\"Lfet Click\""), "buttons[1]: unknown function"},
        {swap("\"macro 1 toggle\"", "\"macro 1 toggle\", \"Left Click\""), "buttons: must hold 7"},
        {swap("\"key\": \"A\"", "\"key\": \"Hyper\""), "macros[1].events[1]: unknown key"},
        {swap("\"action\": \"down\"", "\"action\": \"sideways\""), "events[1].action: must be"},
        {swap("\"delay_ms\": 120", "\"delay_ms\": -5"), "events[2].delay_ms: -5 is out of range"},
        {swap("\"mouse\": \"Browser Backward\"", "\"mouse\": \"Thumb\""), "unknown mouse button"},
        {swap("\"selection\": \"maker 3\"", "\"selection\": \"maker 0\""), "surface.selection"},
        {swap("\"calibration\": [", "\"calibration\": [1, "), "calibration: must hold 3"},
    };
    for (const auto& [text, reason] : cases) {
        auto record = std::make_unique<ProfileRecord>();
        std::vector<std::string> problems;
        EXPECT_FALSE(read_profile_document(text, *record, problems)) << reason;
        // One change may give several problems, so the lines are joined and the expected one may
        // stand anywhere among them.
        std::string all;
        for (const auto& p : problems) all += p + "\n";
        EXPECT_NE(all.find(reason), std::string::npos) << reason << "\ngot:\n" << all;
    }
}

TEST(ProfileDocument, DeepNestingIsAnErrorNotACrash) {
    // The brackets balance, so only the depth is unusual: 100000 levels could exhaust the stack of
    // a parser that recurses once per level. The reader must return false with a problem instead.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto record = std::make_unique<ProfileRecord>();
    std::vector<std::string> problems;
    EXPECT_FALSE(read_profile_document(deep, *record, problems));
    EXPECT_FALSE(problems.empty());
}

TEST(ProfileCheck, ValuesOutOfRangeAreNamed) {
    const auto good = rich_profile();
    // The unspoilt profile has to pass first; otherwise a reason found below might not come from
    // the spoiling.
    ASSERT_TRUE(check_profile(*good, 1).empty());
    struct Case {
        // A lambda without captures converts to a plain function pointer, so each row can carry
        // its own edit.
        void (*spoil)(ProfileRecord&);
        int sensor;
        const char* reason;
    };
    // dpi holds x and y in turn, so index 7 is the y of stage 4 (7 / 2 + 1). The limits depend on
    // the sensor: 8400 lies inside the 100 to 12000 of type 1 but above the 8200 of type 2. Some
    // rows lean on rich_profile: button 6 already plays a macro, so changing its param or repeat
    // alone is enough, and events[1] is the delay that "soon" replaces.
    const Case cases[] = {
        {[](ProfileRecord& r) { r.dpi[0] = 99; }, 1, "dpi[1].x: 99 is out of range 100 to 12000"},
        {[](ProfileRecord& r) { r.dpi[7] = 8400; }, 2,
         "dpi[4].y: 8400 is out of range 200 to 8200"},
        {[](ProfileRecord& r) { r.report_rate = 333; }, 1, "report_rate: 333 is not one of"},
        {[](ProfileRecord& r) { r.power_save = 30; }, 1, "power_save: 30"},
        {[](ProfileRecord& r) { r.ambient_light = -1; }, 1, "ambient_light: -1"},
        {[](ProfileRecord& r) { r.lod_level = 11; }, 1, "lift_off: 11"},
        {[](ProfileRecord& r) { r.angle_tuning = 31; }, 1, "angle_tuning: 31"},
        {[](ProfileRecord& r) { r.led_colour_choice = 7; }, 1, "colour_choice: 7"},
        {[](ProfileRecord& r) { r.in_use = 2; }, 1, "in_use: 2"},
        {[](ProfileRecord& r) { r.button_function[0] = 2; }, 1, "at least one button must stay"},
        {[](ProfileRecord& r) { r.button_function[1] = 18; }, 1, "function code 18"},
        {[](ProfileRecord& r) { r.button_param[5] = 2; }, 1,
         "plays macro 2, but the profile has 1"},
        {[](ProfileRecord& r) { r.macro_repeat[5] = 100; }, 1, "play mode 100"},
        {[](ProfileRecord& r) { r.button_param[2] = 0x07; }, 1, "is not in the key table"},
        {[](ProfileRecord& r) { r.macros[0].event_count = 257; }, 1, "macros[1].events: 257"},
        {[](ProfileRecord& r) { profiles::set_fixed_text(r.macros[0].events[1].text, "soon"); }, 1,
         "macros[1].events[2]: delay \"soon\""},
        {[](ProfileRecord& r) { r.macro_count = 16; }, 1, "macros: 16"},
        {[](ProfileRecord& r) { r.custom_pad_count = 6; }, 1, "surface.custom_pads: 6"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one edit from showing up in the next.
        auto r = std::make_unique<ProfileRecord>(*good);
        c.spoil(*r);
        std::string all;
        for (const auto& p : check_profile(*r, c.sensor)) all += p + "\n";
        EXPECT_NE(all.find(c.reason), std::string::npos) << c.reason << "\ngot:\n" << all;
    }
}

TEST(HeldProfile, NamesWhatTheMouseCannotHold) {
    for (int sensor : {1, 2}) {
        auto store = profiles::allocate_profile_store();
        profiles::reset_all_profiles(*store, 120);
        store->profiles[2] = *rich_profile();
        // A reference into the store, so the edits made through it below are seen by the later
        // report.
        ProfileRecord& r = store->profiles[2];
        // Each sensor type starts from a lift-off level that it holds unchanged, 10 for type 1 and
        // 3 for type 2. The first report must therefore be empty, and what the second one lists
        // comes from the edits.
        r.lod_level = sensor == 1 ? 10 : 3;
        // Fills the store's macro_set from the profile, so it has to follow the assignment of the
        // profile to its slot.
        profiles::load_macros_from_profile(*store, 2);
        const HeldReport clean = held_report(*store, 2, sensor);
        EXPECT_TRUE(clean.changed.empty()) << sensor << ": " << clean.changed[0];

        r.button_param[2] = 0x70 | 0x40 << 8;  // right Alt
        r.lod_level = sensor == 1 ? 5 : 10;
        // The edit goes to macro_set and not to the profile's own macros, and the report must show
        // it; the working copy is what counts as the macro to be held.
        profiles::set_fixed_text(store->macro_set.macros[0].events[1].text, "0.125");
        const HeldReport held = held_report(*store, 2, sensor);
        std::string all;
        for (const auto& line : held.changed) all += line + "\n";
        // The messages count from 1: button_param[2] is buttons[3], and events[1] is macro event
        // 2. The loss differs by sensor only for lift-off, where type 1 turns 5 into 10 and type 2
        // turns 10 into 9.
        EXPECT_NE(all.find("buttons[3]: key RAlt+F1 is held as key Alt+F1"), std::string::npos)
            << all;
        EXPECT_NE(all.find(sensor == 1 ? "lift_off: 5 is held as 10" : "lift_off: 10 is held as 9"),
                  std::string::npos)
            << all;
        EXPECT_NE(all.find("buttons[6] macro event 2: delay 0.125 s is held as delay 0.120 s"),
                  std::string::npos)
            << all;
    }
}

TEST(HeldProfile, MacrosNoButtonPlaysAreANote) {
    auto store = profiles::allocate_profile_store();
    profiles::reset_all_profiles(*store, 120);
    store->profiles[0] = *rich_profile();
    // Button 6 was the one given the macro; with function 4 it becomes Browser Forward. Its macro
    // number and play mode stay behind in the record and must not count as use. The macro itself
    // remains, so the result is a note and not a change.
    store->profiles[0].button_function[5] = 4;
    store->profiles[0].lod_level = 10;  // what a mouse of sensor type 1 holds
    profiles::load_macros_from_profile(*store, 0);
    const HeldReport held = held_report(*store, 0, 1);
    EXPECT_TRUE(held.changed.empty());
    // Stops the test if the count is wrong, because the next line reads notes[0].
    ASSERT_EQ(held.notes.size(), 1u);
    EXPECT_NE(held.notes[0].find("\"Burst\" is played by no button"), std::string::npos);
}

TEST(Utf16, RoundTripAndLimits) {
    // Just large enough for the first text: four units and the terminating NUL.
    uint16_t units[5];
    EXPECT_TRUE(utf16_from_utf8("a€😀", units, 5));  // 1 + 1 + 2 units and the NUL
    // The size passed is the whole buffer, yet the NUL is not part of the result, so reading ends
    // there.
    EXPECT_EQ(utf8_from_utf16(units, 5), "a€😀");
    // Five letters would need six units with the NUL, so a text that fills the buffer exactly is
    // refused, not cut short.
    EXPECT_FALSE(utf16_from_utf8("abcde", units, 5));
    // 0xC3 opens a two-byte sequence whose second byte is absent.
    EXPECT_FALSE(utf16_from_utf8("\xC3", units, 5));
    EXPECT_FALSE(utf16_from_utf8("\xED\xA0\x80", units, 5));  // a surrogate spelt in UTF-8
    // 0xD800 is the first half of a surrogate pair, but 'x' is no second half. It becomes U+FFFD,
    // the bytes EF BF BD, and the 'x' after it is kept.
    const uint16_t lone[] = {0xD800, 'x', 0};
    EXPECT_EQ(utf8_from_utf16(lone, 3), "\xEF\xBF\xBDx");
}

}  // namespace
}  // namespace kv::cli
