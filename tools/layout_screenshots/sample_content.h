// What the program would put into the windows, so that screenshots show real texts:
// button functions, DPI values, version texts, list rows, combo items, and the positions
// that change with the language.
#pragma once

#include "ui/window.h"

namespace kv::screenshots {

// Language order of the skins: English, traditional Chinese, simplified Chinese, German, Russian.
constexpr int kLanguageCount = 5;
QString skinFolder(int language);
QString languageCode(int language);

void fillMainWindow(kv::ui::Window& window, int language);
void fillPopup(kv::ui::Window& window, int layout, int language);

}  // namespace kv::screenshots
