// The language switch and what follows the language in the main window: its
// default font, the language combo, and a few positions next to pictures whose
// words differ in length.
#pragma once

#include <cstdint>
#include <functional>

#include "host/app_context.h"

namespace kv::ui {
class PaintManager;
}

namespace kv::app {

// The main window's default font becomes the language's layout font (Russian keeps the current
// one).
void apply_language_font(ui::PaintManager& main);

// Fills `selectlanguagecmb` when it is empty and selects language_index.
void fill_language_combo(ui::PaintManager& main);

// The widths and positions of the macro page, the lift-off button and both profile bars.
void apply_language_layout(ui::PaintManager& main, uint8_t language);

// On "itemselect" of `selectlanguagecmb`. Sets the skin folder for the chosen language; when it
// is another language: language_index, font, "lang" in config.ini, skin reload in every window,
// then `refresh` (show the shown profile again, fill the macro event list), then the layout.
// Returns true when the language changed.
bool switch_language(ui::PaintManager& main, host::AppContext& app,
                     const std::function<void()>& refresh);

// The skin folder of a language beside the program.
std::filesystem::path skin_folder(const host::AppContext& app, uint8_t language);
// Every window's pictures come from the language's skin folder, the user's own copies of them
// (the recoloured profile pictures) first.
void use_skin_folder(const host::AppContext& app, uint8_t language);

// The language "lang" of config.ini stands for (English when absent or out of range).
uint8_t stored_language(const host::AppContext& app);
// Writes "lang" ("00".."04") on the file worker (a failure is said; the run goes on).
void store_language(host::AppContext& app, uint8_t language);

}  // namespace kv::app
