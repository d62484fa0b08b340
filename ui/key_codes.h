// Translation of Qt key events into Windows virtual-key codes, the side-specific
// modifier codes and the extended-key bit, which the program's key tables use.
#pragma once

#include <Qt>
#include <cstdint>

namespace kv::ui {

// The virtual-key codes the windows answer themselves: Enter is OK, Escape closes.
inline constexpr int kVkReturn = 0x0D;
inline constexpr int kVkEscape = 0x1B;

struct VirtualKey {
    int code = 0;           // 0 when the key has no virtual-key code
    int sideCode = 0;       // 0xA0..0xA5 for left/right Shift, Ctrl, Alt; 0 otherwise
    bool extended = false;  // the extended-key bit of the key data
};

// `nativeVirtualKey` is the platform keysym when known (X11), 0 otherwise.
VirtualKey virtualKeyFor(int qtKey, Qt::KeyboardModifiers modifiers, quint32 nativeVirtualKey);

}  // namespace kv::ui
