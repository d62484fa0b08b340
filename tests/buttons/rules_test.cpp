// The rules behind the buttons and performance pages, without a window: which menu choice stores
// what, the left-button rule, the button texts, the key popup's choice and the slider arithmetic.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "buttons/button_functions.h"
#include "buttons/key_capture.h"
#include "buttons/slider_levels.h"
#include "profiles/key_name_table.h"
#include "profiles/profile_defaults.h"

using namespace kv::buttons;
using kv::profiles::KeyNameTable;
using kv::profiles::ProfileRecord;
using kv::profiles::ProfileStore;
namespace function = kv::profiles::function;
namespace modifier = kv::profiles::modifier;

namespace {

// Gives each test its own store, already reset to defaults, so a test writes only the fields its
// case depends on. record() and macros() return references into the store, so changes made through
// them are seen by later calls.
struct Store {
    Store() { kv::profiles::reset_all_profiles(*store, 120); }
    ProfileRecord& record() { return store->profiles[0]; }
    kv::profiles::MacroSet& macros() { return store->macro_set; }
    // Appends at index macro_count and then raises the count, so the first macro added sits at
    // index 0. Menu commands and button parameters count from 1, which makes that same entry macro
    // number 1. The name is copied with strcpy, so it has to fit macro_name including its
    // terminator.
    void add_macro(const char* name) {
        const int n = macros().macro_count;
        std::strcpy(macros().macros[n].macro_name, name);
        macros().macro_count = n + 1;
    }
    // The initializer runs before the constructor body, so the store already exists when the reset
    // dereferences it.
    std::unique_ptr<ProfileStore> store = kv::profiles::allocate_profile_store();
};

constexpr int kLeft = function::kLeftClick;

}  // namespace

// A command is refused when the slot holds the only left click among the buttons and the choice
// would replace it. Choosing Left Click again, changing another slot, or having a second left
// click elsewhere is accepted. The function gets no macro set, so 2041 is refused here although no
// macro has been added.
TEST(LeftButtonRule, KeepsOneButtonOnLeftClick) {
    const struct {
        const char* what;
        std::array<int32_t, 7> functions;
        int slot;
        int command;
        bool refused;
    } cases[] = {
        {"only slot 0, Right Click", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2011, true},
        {"only slot 0, Default", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2032, true},
        {"only slot 0, Single Key", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2030, true},
        {"only slot 0, Disable", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2031, true},
        {"only slot 0, a macro", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2041, true},
        {"only slot 0, Left Click again", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2010, false},
        {"slots 0 and 1, change slot 0", {kLeft, kLeft, 3, 11, 10, 4, 5}, 0, 2011, false},
        {"only slot 6, change it", {2, 2, 3, 11, 10, 4, kLeft}, 6, 2013, true},
        {"another slot changes freely", {kLeft, 2, 3, 11, 10, 4, 5}, 1, 2031, false},
        {"menu titles are no choice", {kLeft, 2, 3, 11, 10, 4, 5}, 0, 2001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store s;
        // Every button slot is overwritten, so a left click left by the reset cannot serve as a
        // second one and change the result.
        for (int slot = 0; slot < 7; ++slot) s.record().button_function[slot] = c.functions[slot];
        EXPECT_EQ(loses_last_left_click(s.record(), c.slot, c.command), c.refused);
    }
    // "Default" is refused where the slot's default is another function.
    Store s;
    // Moves the left click from slot 0 to slot 5. The case relies on the reset leaving no left
    // click in the other button slots, because one there would make the change acceptable.
    s.record().button_function[0] = 2;
    s.record().button_function[5] = kLeft;
    EXPECT_TRUE(loses_last_left_click(s.record(), 5, 2032));
}

TEST(LeftButtonRule, LooksOnlyAtTheSevenButtons) {
    Store s;
    s.record().button_function[8] = kLeft;  // a slot no button shows
    // The buttons use slots 0 to 6, so the left click in slot 8 must not count as a replacement
    // for the one in slot 0. Going through apply_function_command also shows that the rule is
    // applied there, before a choice is turned into something to store.
    const Assignment a = apply_function_command(s.record(), s.macros(), 0, 2011, 0);
    EXPECT_EQ(a.kind, Assignment::Kind::refuse);
}

TEST(MenuCommand, TellsWhatToStore) {
    Store s;
    // The arguments after the record and macros are the slot, the menu command and the language,
    // where 0 gives the English names. The result carries everything the caller needs: the kind of
    // action, the function code, the button text and a macro number, which stays 0 for a plain
    // function.
    Assignment a = apply_function_command(s.record(), s.macros(), 4, 2026, 0);
    EXPECT_EQ(a.kind, Assignment::Kind::store);
    EXPECT_EQ(int(a.code), function::kSniperSwitch);
    EXPECT_EQ(a.text, "Sniper Switch");
    EXPECT_EQ(a.macro_number, 0);

    // "Default" stores the slot's own default, never code 18.
    a = apply_function_command(s.record(), s.macros(), 4, 2032, 0);
    EXPECT_EQ(int(a.code), function::kDpiLevelSwitch);
    EXPECT_EQ(a.text, "DPI Level Switch");

    // Names in the current language.
    a = apply_function_command(s.record(), s.macros(), 1, 2014, 3);
    EXPECT_EQ(int(a.code), function::kBrowserBackward);
    // Checks only that the text differs from the English one, so the wording of the translation
    // can change without breaking the test.
    EXPECT_NE(a.text, "Browser Backward");

    // Neither of these commands yields a function to store straight away: 2017 is ignored, and
    // 2030 asks for the single key choice first.
    EXPECT_EQ(apply_function_command(s.record(), s.macros(), 1, 2017, 0).kind,
              Assignment::Kind::ignore);
    EXPECT_EQ(apply_function_command(s.record(), s.macros(), 1, 2030, 0).kind,
              Assignment::Kind::open_single_key);
}

TEST(MenuCommand, MacroEntriesNeedTheMacro) {
    Store s;
    // No macro: the lone empty entry changes nothing.
    EXPECT_EQ(apply_function_command(s.record(), s.macros(), 1, 2041, 0).kind,
              Assignment::Kind::ignore);

    s.add_macro("Reload");
    s.add_macro("Jump");
    // Macro commands start at 2041 for macro 1, so 2043 means macro 3. With two macros present it
    // points past the end of the list and must change nothing.
    EXPECT_EQ(apply_function_command(s.record(), s.macros(), 1, 2043, 0).kind,
              Assignment::Kind::ignore);
    // 2042 - 2040 gives macro number 2, which is the entry at index 1, "Jump". The number is
    // reported counting from 1, the same way button_text reads it from the button's parameter.
    const Assignment a = apply_function_command(s.record(), s.macros(), 1, 2042, 0);
    EXPECT_EQ(a.kind, Assignment::Kind::store);
    EXPECT_EQ(int(a.code), function::kMacro);
    EXPECT_EQ(a.text, "Jump");
    EXPECT_EQ(a.macro_number, 2);
}

// For a single key the parameter holds the key code in the low byte and the modifier bits in the
// next one, so 0x41 | 0x02 << 8 is 0x0241, Shift+A. The text does not tell left modifiers from
// right ones. A macro number outside the list falls back to the first macro, while an unknown key
// drops its modifiers from the text. An empty optional means there is no text to show.
TEST(ButtonText, ForEveryKindOfFunction) {
    Store s;
    s.add_macro("Reload");
    s.add_macro("Jump");
    ProfileRecord& r = s.record();
    const struct {
        const char* what;
        int32_t code;
        int32_t param;
        int slot;
        std::optional<std::string> text;
    } cases[] = {
        {"plain function", function::kTripleClick, 0, 1, "Triple Click"},
        {"macro 2", function::kMacro, 2, 1, "Jump"},
        {"macro number 0", function::kMacro, 0, 1, "Reload"},
        {"macro number above 15", function::kMacro, 16, 1, "Reload"},
        {"single key", function::kSingleKey, 0x41, 1, "  A   Key "},
        {"single key with Shift", function::kSingleKey, 0x41 | 0x02 << 8, 1, "  Shift+A   Key "},
        {"right-hand modifiers, in keyboard order", function::kSingleKey,
         0x70 | (modifier::kRightAlt | modifier::kLeftShift | modifier::kRightCtrl) << 8, 1,
         "  Ctrl+Shift+Alt+F1   Key "},
        {"key missing from the table", function::kSingleKey, 0xAD | 0x01 << 8, 1, "Unknown Key"},
        {"no function", function::kNone, 0, 1, std::nullopt},
        {"code outside the catalogue", 19, 0, 1, std::nullopt},
        {"the profile switch shows its function", function::kProfileSelect, 0, 3, "Profile Select"},
        {"and a key", function::kSingleKey, 0x70, 3, "  F1   Key "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one record, so each sets both the code and the parameter of its slot;
        // otherwise a parameter from an earlier case would leak into the next.
        r.button_function[c.slot] = c.code;
        r.button_param[c.slot] = c.param;
        EXPECT_EQ(button_text(r, s.macros(), c.slot, 0), c.text);
    }
    // Without macros a macro button keeps whatever it shows.
    s.macros().macro_count = 0;
    // The slot's parameter is still 0 from the loop's last case on slot 1. With macros present
    // that would show the first macro, so the empty result comes from the count alone.
    r.button_function[1] = function::kMacro;
    EXPECT_EQ(button_text(r, s.macros(), 1, 0), std::nullopt);
}

TEST(ButtonText, SingleKeyInEveryLanguage) {
    // The modifier bits are shifted up by eight and joined with the key code: 0x01 << 8 | 0x41 is
    // 0x0141.
    const int32_t ctrl_a = single_key_param(0x41, modifier::kLeftCtrl);
    EXPECT_EQ(ctrl_a, 0x0141);
    // Indexed by language number. Some of the words carry their own spaces, which are kept on top
    // of those the text adds: two before the key, two after it and one at the end. That is why the
    // English text has three spaces before "Key".
    const char* words[] = {" Key", "鍵", "键", "Maustaste", " Клавиша "};
    for (uint8_t language = 0; language < 5; ++language) {
        SCOPED_TRACE(int(language));
        EXPECT_EQ(single_key_text(ctrl_a, language),
                  "  Ctrl+A  " + std::string(words[language]) + " ");
    }
    // No key chosen: key 0, named as unknown whatever the modifiers.
    EXPECT_EQ(single_key_param(0, modifier::kRightCtrl), 0x1000);
    // 0x1000 has a key byte of 0 with the right Ctrl bit set, and the modifier must not appear in
    // front of the unknown name.
    EXPECT_EQ(single_key_text(0x1000, 0), "Unknown Key");
}

// ---- the key popup's choice ----------------------------------------------------------------

namespace {

// The Windows virtual-key codes that name a modifier without its side. The side has to come from
// elsewhere: the extended bit for Ctrl and Alt, and a separate flag for Shift, whose right key is
// not an extended one.
constexpr int kShift = 0x10, kCtrl = 0x11, kAlt = 0x12;

// Key downs as the popup passes them on: the code, its extended bit, and for Shift which side.
struct Keyboard {
    // Passes false for the left Shift flag, so Shift has to go through the two helpers below to
    // state its side.
    KeyCapture::Outcome press(int vk, bool extended = false) {
        return capture.key_down(vk, extended, false);
    }
    KeyCapture::Outcome left_shift() { return capture.key_down(kShift, false, true); }
    KeyCapture::Outcome right_shift() { return capture.key_down(kShift, false, false); }
    // Keeps the chosen key and the modifiers between calls, so the order of presses within a test
    // matters. Each test or case starts with a new Keyboard.
    KeyCapture capture;
};

}  // namespace

TEST(KeyCapture, ShiftThenKeyGivesTheModifiedKey) {
    Keyboard k;
    // Before any key is pressed there is no table entry to point to, so callers have to check the
    // pointer before using it.
    EXPECT_EQ(k.capture.choice().key, nullptr);
    k.left_shift();
    EXPECT_EQ(k.capture.modifiers(), modifier::kLeftShift);
    const KeyCapture::Outcome o = k.press(0x41);
    EXPECT_EQ(o.name, KeyCapture::NameChange::shown);
    EXPECT_EQ(o.text, " A ");
    const KeyChoice choice = k.capture.choice();
    // Compares addresses: the choice points into KeyNameTable itself and is no copy. The index
    // therefore depends on the order of the table.
    EXPECT_EQ(choice.key, &KeyNameTable[34]);
    EXPECT_EQ(int(choice.vk), 0x41);
    EXPECT_EQ(int(choice.modifiers), 0x02);
}

// Each key down of a modifier flips its state and no key up is involved, so a modifier stays on
// after it is let go until it is pressed again.
TEST(KeyCapture, ModifiersToggleOneSideAtATime) {
    Keyboard k;
    k.left_shift();
    k.left_shift();
    EXPECT_EQ(k.capture.modifiers(), 0);

    k.press(kCtrl);
    EXPECT_EQ(k.capture.modifiers(), modifier::kLeftCtrl);
    k.press(kCtrl, true);  // the other side clears instead of switching
    EXPECT_EQ(k.capture.modifiers(), 0);
    k.press(kCtrl, true);
    EXPECT_EQ(k.capture.modifiers(), modifier::kRightCtrl);

    // Right Ctrl is still on from the step above. Shift and Alt are added without disturbing it,
    // which is why all three bits are expected.
    k.right_shift();
    k.press(kAlt, true);
    EXPECT_EQ(k.capture.modifiers(),
              modifier::kRightCtrl | modifier::kRightShift | modifier::kRightAlt);
}

// The extended bit separates keys that share a code: 0x2E with it is Delete, entry 22, and without
// it is the keypad key, entry 77. That is the entry 0x6E also reaches, so the keypad's decimal key
// gives one result whether it arrives as a digit-mode or a navigation code.
TEST(KeyCapture, AcceptsTheTableAndRefusesOthers) {
    const struct {
        const char* what;
        int vk;
        bool extended;
        int index;  // -1: refused
    } cases[] = {
        {"F1", 0x70, false, 79},           {"F12", 0x7B, false, 90},
        {"keypad 0", 0x60, false, 63},     {"keypad /", 0x6F, true, 78},
        {"keypad .", 0x6E, false, 77},     {"comma", 0xBC, false, 103},
        {"backquote", 0xC0, false, 93},    {"Enter", 0x0D, false, 2},
        {"Esc", 0x1B, false, 8},           {"right Windows key", 0x5C, true, 61},
        {"Delete", 0x2E, true, 22},        {"keypad Del", 0x2E, false, 77},
        {"keypad Home", 0x24, false, 70},  {"volume up", 0xAF, false, -1},
        {"browser back", 0xA6, false, -1}, {"media play", 0xB3, false, -1},
        {"F13", 0x7C, false, -1},          {"no code at all", 0, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Keyboard k;
        // With a key already chosen, a refused key has to clear that choice; a test starting from
        // nothing could not tell clearing from doing nothing.
        k.press(0x41);  // a key chosen before
        const KeyCapture::Outcome o = k.press(c.vk, c.extended);
        const KeyChoice choice = k.capture.choice();
        if (c.index < 0) {
            EXPECT_EQ(o.name, KeyCapture::NameChange::cleared);
            EXPECT_EQ(choice.key, nullptr);
            EXPECT_EQ(int(choice.vk), 0);
        } else {
            EXPECT_EQ(o.name, KeyCapture::NameChange::shown);
            EXPECT_EQ(choice.key, &KeyNameTable[size_t(c.index)]);
            // The code comes from the table entry, not from the key down. 0x2E and 0x6E both lead
            // to entry 77, so they must report the same code.
            EXPECT_EQ(int(choice.vk), int(KeyNameTable[size_t(c.index)].vk));
            EXPECT_EQ(o.text, KeyNameTable[size_t(c.index)].name);
        }
    }
}

// Modifiers pressed before or after the key, held or let go, light up and go with it.
TEST(KeyCapture, ModifiersBeforeOrAfterTheKeyGoWithIt) {
    Keyboard k;
    k.press(kCtrl);
    // The text is the key's name alone; the Ctrl already switched on is reported through
    // modifiers() and choice().
    EXPECT_EQ(k.press(0x41).text, " A ");
    const KeyCapture::Outcome after = k.right_shift();
    EXPECT_EQ(after.name, KeyCapture::NameChange::none);  // the name stays
    const KeyChoice choice = k.capture.choice();
    EXPECT_EQ(int(choice.vk), 0x41);
    EXPECT_EQ(int(choice.modifiers), modifier::kLeftCtrl | modifier::kRightShift);
}

// Capturing, every key is the popup's to choose; after it, the dialog's keys work the popup, any
// other key is chosen in place of the first, and a key still repeating from the capture does
// nothing.
TEST(KeyCapture, RouteOfEachKey) {
    // Local names hide the file's kShift and kCtrl, which have the same values.
    constexpr int kTab = 0x09, kEnter = 0x0D, kShift = 0x10, kCtrl = 0x11, kEsc = 0x1B,
                  kSpace = 0x20, kUp = 0x26, kA = 0x41;
    // Capturing outranks everything, even a repeated Esc. Otherwise a repeat is ignored, and Esc
    // cancels whether or not the field has the focus. Enter and Space start a new capture on the
    // field but go to the controls elsewhere. Tab and Shift also go to the controls, while Ctrl
    // and the arrow keys are chosen like ordinary keys.
    const struct {
        bool capturing;
        int vk;
        bool repeated, on_field;
        KeyRoute route;
    } cases[] = {
        {true, kEnter, false, true, KeyRoute::capture},
        {true, kEsc, false, true, KeyRoute::capture},
        {true, kTab, false, true, KeyRoute::capture},
        {true, kEsc, true, true, KeyRoute::capture},
        {false, kEsc, false, false, KeyRoute::cancel},
        {false, kEsc, true, false, KeyRoute::ignore},
        {false, kEnter, true, false, KeyRoute::ignore},
        {false, kEnter, false, false, KeyRoute::to_controls},
        {false, kSpace, false, false, KeyRoute::to_controls},
        {false, kTab, false, false, KeyRoute::to_controls},
        {false, kShift, false, false, KeyRoute::to_controls},
        {false, kA, false, false, KeyRoute::capture},
        {false, kUp, false, false, KeyRoute::capture},
        {false, kCtrl, false, false, KeyRoute::capture},
        {false, kA, true, false, KeyRoute::ignore},
        {false, kSpace, false, true, KeyRoute::capture_again},
        {false, kEnter, false, true, KeyRoute::capture_again},
        {false, kTab, false, true, KeyRoute::to_controls},
        {false, kEsc, false, true, KeyRoute::cancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(route_key(c.capturing, c.vk, c.repeated, c.on_field), c.route)
            << c.capturing << " " << c.vk << " " << c.repeated << " " << c.on_field;
}

// ---- slider arithmetic ---------------------------------------------------------------------

TEST(DpiSliders, SnapToTheirSteps) {
    // Each step is two positions wide, so only even positions are valid stops and an odd one moves
    // up to the next. On kDpiScale1 position 3 becomes 4, and 100 + 4 * 50 is 300 DPI. On
    // kDpiScale2 a position is worth 100 DPI from 200, so 15 becomes 16 and gives 1800. Positions
    // below the range go to 0.
    const struct {
        const DpiScale* scale;
        int moved_to;
        int position;
        int dpi;
    } cases[] = {
        {&kDpiScale1, 0, 0, 100},    {&kDpiScale1, 1, 2, 200},       {&kDpiScale1, 2, 2, 200},
        {&kDpiScale1, 3, 4, 300},    {&kDpiScale1, 237, 238, 12000}, {&kDpiScale1, 238, 238, 12000},
        {&kDpiScale1, -5, 0, 100},   {&kDpiScale2, 0, 0, 200},       {&kDpiScale2, 1, 2, 400},
        {&kDpiScale2, 15, 16, 1800}, {&kDpiScale2, 80, 80, 8200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale->prefix << " at " << c.moved_to);
        const DpiPosition at = snap_dpi(*c.scale, c.moved_to);
        EXPECT_EQ(at.position, c.position);
        EXPECT_EQ(at.dpi, c.dpi);
    }
}

// The buttons step from the value stored: one between two steps goes to the step on the side
// pressed, never to another value between steps.
TEST(DpiSliders, UpAndDownGoToTheNextStep) {
    // On kDpiScale1 450 lies between steps: up gives 500 at position 8, down gives 400 at position
    // 6. From a value on a step, 3200 moves a whole step to 3300. A value outside the range lands
    // on the nearest end whichever way it is stepped, so 99999 going down gives 12000, not 11900.
    const struct {
        const DpiScale* scale;
        int32_t from;
        int direction;
        int position;
        int dpi;
    } cases[] = {
        {&kDpiScale2, 200, -1, 0, 200},       {&kDpiScale2, 8200, 1, 80, 8200},
        {&kDpiScale2, 1600, 1, 16, 1800},     {&kDpiScale1, 100, -1, 0, 100},
        {&kDpiScale1, 12000, 1, 238, 12000},  {&kDpiScale1, 11900, 1, 238, 12000},
        {&kDpiScale1, 200, -1, 0, 100},       {&kDpiScale1, 3200, 1, 64, 3300},
        {&kDpiScale1, 450, 1, 8, 500},        {&kDpiScale1, 450, -1, 6, 400},
        {&kDpiScale1, 480, -1, 6, 400},       {&kDpiScale1, 410, 1, 8, 500},
        {&kDpiScale2, 450, 1, 4, 600},        {&kDpiScale2, 450, -1, 2, 400},
        {&kDpiScale1, 50, 1, 0, 100},         {&kDpiScale1, -5, -1, 0, 100},
        {&kDpiScale1, 99999, -1, 238, 12000}, {&kDpiScale1, 12050, -1, 238, 12000},
        {&kDpiScale2, 8300, 1, 80, 8200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.scale->prefix << " from " << c.from << " by " << c.direction);
        // Takes the stored DPI and not a slider position, since rounding to a position first would
        // lose which side of a step the value is on: 480 is shown at position 8, the place of 500,
        // yet stepping down must give 400.
        const DpiPosition at = step_dpi(*c.scale, c.from, c.direction);
        EXPECT_EQ(at.position, c.position);
        EXPECT_EQ(at.dpi, c.dpi);
    }
}

TEST(DpiSliders, StoredValuesPlaceTheSliderNearest) {
    // Unlike snapping, placing a stored value may use odd positions. On kDpiScale1, 470 is (470 -
    // 100) / 50 = 7.4, which rounds to 7, and 480 is 7.6, which rounds to 8. Values beyond either
    // end are held at that end.
    const struct {
        const DpiScale* scale;
        int32_t dpi;
        int position;
    } cases[] = {
        {&kDpiScale1, 150, 1},  // between 100 and 200, until it is moved
        {&kDpiScale1, 450, 7},     {&kDpiScale1, 470, 7},   {&kDpiScale1, 480, 8},
        {&kDpiScale1, 1600, 30},   {&kDpiScale1, 99, 0},    {&kDpiScale1, -5, 0},
        {&kDpiScale1, 99999, 238}, {&kDpiScale2, 1600, 14}, {&kDpiScale2, 0, 0},
        {&kDpiScale2, 590, 4},     {&kDpiScale2, 540, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale->prefix << " " << c.dpi);
        EXPECT_EQ(dpi_position(*c.scale, c.dpi), c.position);
    }
    // What a slider shows comes back as the same DPI.
    for (int dpi = 100; dpi <= 12000; dpi += 100)
        EXPECT_EQ(snap_dpi(kDpiScale1, dpi_position(kDpiScale1, dpi)).dpi, dpi);
    // Values on a step always land on an even position, which snapping leaves alone: 8200 goes to
    // position 80 and back to 8200.
    for (int dpi = 200; dpi <= 8200; dpi += 200)
        EXPECT_EQ(snap_dpi(kDpiScale2, dpi_position(kDpiScale2, dpi)).dpi, dpi);
}

TEST(LevelSliders, PositionsAndLevels) {
    // Two positions make one level and an odd position rounds up, so 17 gives 9 and 19 gives 10.
    const int levels[][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {17, 9}, {18, 9}, {19, 10}, {20, 10}};
    for (const auto& [position, level] : levels) EXPECT_EQ(level_from_position(position), level);
    // A level outside 0 to the maximum is not held at the nearest end: 11 of 10 goes to position
    // 0, or to the third argument when one is passed. A valid level is doubled, so 15 of 15 is 30.
    EXPECT_EQ(level_position(11, 10), 0);
    EXPECT_EQ(level_position(-1, 10), 0);
    EXPECT_EQ(level_position(15, 15), 30);
    EXPECT_EQ(level_position(12, 10, -1), -1);
    // The scale does not start at zero: level 0 already stands for 11 percent, and level 10 for
    // 31.
    EXPECT_EQ(lift_off_percent(0), 11);
    EXPECT_EQ(lift_off_percent(10), 31);
}
