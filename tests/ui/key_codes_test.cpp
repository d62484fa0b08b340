// Qt keys to Windows virtual-key codes, side codes and the extended bit.
#include "ui/key_codes.h"

#include <gtest/gtest.h>

namespace kv::ui {
namespace {

TEST(UiKeyCodes, Table) {
    const Qt::KeyboardModifiers none, keypad = Qt::KeypadModifier, shift = Qt::ShiftModifier;
    // One row per key press: the Qt key, its modifiers and the native key code go in, and the
    // expected fields are the virtual-key code, the side code and the extended bit, in that order.
    // Braces fill them by position, so a new row must keep this order.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        // The native code tells left from right where Qt reports the same key: Key_Shift with
        // 0xffe1 expects side code 0xA0, with 0xffe2 it expects 0xA1. Rows with 0 give no such
        // hint, and Key_Alt then expects the left code 0xA4.
        quint32 native;
        VirtualKey expected;
    } cases[] = {
        {Qt::Key_A, none, 0, {0x41, 0, false}},
        {Qt::Key_Exclam, shift, 0, {0x31, 0, false}},  // Shift+1
        {Qt::Key_F12, none, 0, {0x7B, 0, false}},
        {Qt::Key_Return, none, 0, {0x0D, 0, false}},
        {Qt::Key_Enter, keypad, 0, {0x0D, 0, true}},
        {Qt::Key_5, keypad, 0, {0x65, 0, false}},
        {Qt::Key_Slash, keypad, 0, {0x6F, 0, true}},
        {Qt::Key_Home, none, 0, {0x24, 0, true}},
        {Qt::Key_Home, keypad, 0, {0x24, 0, false}},  // keypad 7 without NumLock
        {Qt::Key_Delete, none, 0, {0x2E, 0, true}},
        {Qt::Key_Shift, none, 0xffe1, {0x10, 0xA0, false}},
        {Qt::Key_Shift, none, 0xffe2, {0x10, 0xA1, false}},
        {Qt::Key_Control, none, 0xffe3, {0x11, 0xA2, false}},
        {Qt::Key_Control, none, 0xffe4, {0x11, 0xA3, true}},
        {Qt::Key_Alt, none, 0, {0x12, 0xA4, false}},
        {Qt::Key_AltGr, none, 0, {0x12, 0xA5, true}},
        {Qt::Key_Meta, none, 0xffeb, {0x5B, 0, true}},  // Super_L, as Qt names it on X11
        {Qt::Key_Meta, none, 0xffec, {0x5C, 0, true}},  // Super_R
        {Qt::Key_Super_R, none, 0, {0x5C, 0, true}},
        {Qt::Key_BracketLeft, none, 0, {0xDB, 0, false}},
        {Qt::Key_Question, shift, 0, {0xBF, 0, false}},
        {Qt::Key_Escape, none, 0, {0x1B, 0, false}},
        {Qt::Key_VolumeUp, none, 0, {0, 0, false}},  // no code: not in the program's key table
    };
    // The checks don't stop at a failure, so one run shows every wrong row; the key, printed in
    // hex, tells which row it was.
    for (const auto& c : cases) {
        const VirtualKey vk = virtualKeyFor(c.key, c.mods, c.native);
        EXPECT_EQ(vk.code, c.expected.code) << std::hex << c.key;
        EXPECT_EQ(vk.sideCode, c.expected.sideCode) << std::hex << c.key;
        EXPECT_EQ(vk.extended, c.expected.extended) << std::hex << c.key;
    }
}

}  // namespace
}  // namespace kv::ui
