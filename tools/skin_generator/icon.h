// The program's desktop icon, drawn in the skin's colours.
#pragma once

#include <QImage>

namespace kv::skin {

// A square icon `size` pixels wide, with a transparent background around its tile.
QImage drawIcon(int size);

}  // namespace kv::skin
