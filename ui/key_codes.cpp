// Qt key to Windows virtual-key translation.
#include "ui/key_codes.h"

namespace kv::ui {

namespace {

// X11 keysyms of the right-hand modifiers; anything else counts as the left one.
constexpr quint32 kShiftR = 0xffe2, kControlR = 0xffe4, kAltR = 0xffea, kIsoLevel3Shift = 0xfe03;
// Qt reports both Windows keys as Meta where they drive the Meta modifier.
constexpr quint32 kMetaR = 0xffe8, kSuperR = 0xffec;

// Returns 0 for keys without a keypad code of their own, such as Home or the arrows, which tells
// virtualKeyFor() to go on to the main table. Digits are computed: Key_5 gives 0x65.
int keypadCode(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
    switch (key) {
        case Qt::Key_Asterisk:
            return 0x6A;
        case Qt::Key_Plus:
            return 0x6B;
        case Qt::Key_Minus:
            return 0x6D;
        case Qt::Key_Period:
        case Qt::Key_Comma:
        case Qt::Key_Delete:
            return 0x6E;
        case Qt::Key_Slash:
            return 0x6F;
        // The same code as the main Return key; the extended flag set in virtualKeyFor() tells the
        // keypad Enter apart.
        case Qt::Key_Enter:
        case Qt::Key_Return:
            return 0x0D;
        default:
            return 0;
    }
}

// Shifted characters of a US keyboard back to the key that produces them.
int unshifted(int key) {
    // Has to run before mainCode(), whose table lists only unshifted characters: Key_Exclam would
    // give 0 there, but becomes Key_1 here. Keys that are not listed pass through unchanged.
    switch (key) {
        case Qt::Key_Exclam:
            return Qt::Key_1;
        case Qt::Key_At:
            return Qt::Key_2;
        case Qt::Key_NumberSign:
            return Qt::Key_3;
        case Qt::Key_Dollar:
            return Qt::Key_4;
        case Qt::Key_Percent:
            return Qt::Key_5;
        case Qt::Key_AsciiCircum:
            return Qt::Key_6;
        case Qt::Key_Ampersand:
            return Qt::Key_7;
        // Here the asterisk means Shift+8. The keypad's own asterisk never gets this far, because
        // keypadCode() has already answered with 0x6A; the plus sign below works the same way.
        case Qt::Key_Asterisk:
            return Qt::Key_8;
        case Qt::Key_ParenLeft:
            return Qt::Key_9;
        case Qt::Key_ParenRight:
            return Qt::Key_0;
        case Qt::Key_Underscore:
            return Qt::Key_Minus;
        case Qt::Key_Plus:
            return Qt::Key_Equal;
        case Qt::Key_BraceLeft:
            return Qt::Key_BracketLeft;
        case Qt::Key_BraceRight:
            return Qt::Key_BracketRight;
        case Qt::Key_Bar:
            return Qt::Key_Backslash;
        case Qt::Key_Colon:
            return Qt::Key_Semicolon;
        case Qt::Key_QuoteDbl:
            return Qt::Key_Apostrophe;
        case Qt::Key_Less:
            return Qt::Key_Comma;
        case Qt::Key_Greater:
            return Qt::Key_Period;
        case Qt::Key_Question:
            return Qt::Key_Slash;
        case Qt::Key_AsciiTilde:
            return Qt::Key_QuoteLeft;
        // Qt reports Shift+Tab as a key of its own, while the virtual-key code is that of plain
        // Tab.
        case Qt::Key_Backtab:
            return Qt::Key_Tab;
        default:
            return key;
    }
}

// Expects a key that has been through unshifted() and returns 0 when there is no matching code.
// Left and right modifiers share one code here; virtualKeyFor() works out the side.
int mainCode(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // Qt uses the same codes as the virtual keys here
    // The function keys are consecutive on both sides: F5 gives 0x70 + 4 = 0x74, and F24 gives
    // 0x87.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace:
            return 0x08;
        case Qt::Key_Tab:
            return 0x09;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 0x0D;
        case Qt::Key_Shift:
            return 0x10;
        case Qt::Key_Control:
            return 0x11;
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
            return 0x12;
        case Qt::Key_Pause:
            return 0x13;
        case Qt::Key_CapsLock:
            return 0x14;
        case Qt::Key_Escape:
            return 0x1B;
        case Qt::Key_Space:
            return 0x20;
        case Qt::Key_PageUp:
            return 0x21;
        case Qt::Key_PageDown:
            return 0x22;
        case Qt::Key_End:
            return 0x23;
        case Qt::Key_Home:
            return 0x24;
        case Qt::Key_Left:
            return 0x25;
        case Qt::Key_Up:
            return 0x26;
        case Qt::Key_Right:
            return 0x27;
        case Qt::Key_Down:
            return 0x28;
        case Qt::Key_Select:
            return 0x29;
        case Qt::Key_Execute:
            return 0x2B;
        case Qt::Key_Print:
            return 0x2C;
        case Qt::Key_Insert:
            return 0x2D;
        case Qt::Key_Delete:
            return 0x2E;
        case Qt::Key_Help:
            return 0x2F;
        // Key_Meta does not tell the side, so it starts as the left key; virtualKeyFor() changes
        // it to 0x5C when the keysym is a right-hand one.
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
            return 0x5B;
        case Qt::Key_Super_R:
            return 0x5C;
        case Qt::Key_Menu:
            return 0x5D;
        case Qt::Key_NumLock:
            return 0x90;
        case Qt::Key_ScrollLock:
            return 0x91;
        case Qt::Key_Semicolon:
            return 0xBA;
        case Qt::Key_Equal:
            return 0xBB;
        case Qt::Key_Comma:
            return 0xBC;
        case Qt::Key_Minus:
            return 0xBD;
        case Qt::Key_Period:
            return 0xBE;
        case Qt::Key_Slash:
            return 0xBF;
        case Qt::Key_QuoteLeft:
            return 0xC0;
        case Qt::Key_BracketLeft:
            return 0xDB;
        case Qt::Key_Backslash:
            return 0xDC;
        case Qt::Key_BracketRight:
            return 0xDD;
        case Qt::Key_Apostrophe:
            return 0xDE;
        default:
            return 0;
    }
}

// Keys that Windows flags as extended when they do not come from the keypad.
bool isExtendedNavigation(int code) {
    // The range 0x21 to 0x28 covers Page Up, Page Down, End, Home and the four arrows. The single
    // codes are Insert, Delete, Print, Num Lock, both Windows keys and Menu.
    return (code >= 0x21 && code <= 0x28) || code == 0x2D || code == 0x2E || code == 0x2C ||
           code == 0x90 || code == 0x5B || code == 0x5C || code == 0x5D;
}

}  // namespace

// Tries the keypad table first when the modifier is set, then the main table, and finally settles
// the side of a modifier key. A key found in neither table comes back with code 0 and extended
// false.
VirtualKey virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey) {
    VirtualKey result;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (keypad) {
        result.code = keypadCode(qtKey);
        // The two keypad keys that carry the extended bit. Every other keypad key leaves it false,
        // also when the lookup goes on to the main table.
        result.extended = (qtKey == Qt::Key_Enter || qtKey == Qt::Key_Slash);
        if (result.code) return result;
    }
    result.code = mainCode(unshifted(qtKey));
    // Separates the two sets of navigation keys: Home on its own key gives 0x24 with extended
    // true, while Home on the keypad gives 0x24 with extended false.
    if (!keypad) result.extended = isExtendedNavigation(result.code);
    switch (result.code) {
        case 0x10:
            // The two Shift keys differ only in sideCode; extended stays false for both, unlike
            // Ctrl and Alt below.
            result.sideCode = nativeVirtualKey == kShiftR ? 0xA1 : 0xA0;
            break;
        case 0x11:
            result.extended = nativeVirtualKey == kControlR;
            result.sideCode = result.extended ? 0xA3 : 0xA2;
            break;
        case 0x12:
            // The right Alt key can show up as Qt's AltGr key or as either of two keysyms; each of
            // them leads to 0xA5 and the extended bit.
            result.extended = qtKey == Qt::Key_AltGr || nativeVirtualKey == kAltR ||
                              nativeVirtualKey == kIsoLevel3Shift;
            result.sideCode = result.extended ? 0xA5 : 0xA4;
            break;
        case 0x5B:
            // Key_Super_R already arrives as 0x5C from mainCode(). The extended flag was set above
            // and holds for both codes, so only the code changes.
            if (nativeVirtualKey == kSuperR || nativeVirtualKey == kMetaR) result.code = 0x5C;
            break;
        default:
            break;
    }
    return result;
}

}  // namespace kv::ui
