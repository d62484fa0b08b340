// What the tests of the program's modules share: the main window built from the program's
// layouts, the context the modules work on (in a temporary program folder, with recording
// desktop services), the virtual mouse behind the real device library, and a skin of plain
// coloured pictures whose colour tells which picture a control shows.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "emulator/mouse_state.h"
#include "host/app_context.h"
#include "host/main_state.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/notices.h"
#include "ui/window.h"

namespace kv::test {

// The virtual mouse's state file, in a folder of this process.
const std::filesystem::path& state_file();
// The mice the device library finds from now on; an empty list means no mouse.
void attach_mice(const std::vector<emu::MouseState>& mice);
std::vector<emu::MouseState> attached_mice();

struct AppFixture {
    // `with_library`: bind the shipped device library (the virtual mouse answers behind it);
    // without it every device call fails, as with a library that lacks its exports.
    explicit AppFixture(bool with_library = false);
    ~AppFixture();

    ui::PaintManager& main() { return window.manager(); }
    // Lets the device jobs handed out so far run and their finishes follow; false when they
    // have not all finished within `timeout_ms`.
    bool settle(int timeout_ms = 30'000);
    std::filesystem::path profile_folder() const { return app.folders.data / "profile"; }
    // The text of config.ini, empty when there is none.
    std::string settings_text() const;
    void write_settings(const std::string& text) const;

    QTemporaryDir folder;
    platform::RecordedNotices notices;
    platform::RecordedLinks links;
    platform::MemoryPointerSettings pointer;
    host::AppContext app;
    host::MainState state;
    ui::Window window;
};

// Writes every profile picture (ProfileNN-1..7.png, the save, default and colour buttons) into
// `folder`, each filled with its own colour, and a recolouring mask that marks nothing.
void write_test_skin(const std::filesystem::path& folder);
// The test skin's picture that a control shows in its middle, as drawn now, told by its colour;
// the colour itself when it is none of them.
QString shown_picture(ui::Control* control);

}  // namespace kv::test
