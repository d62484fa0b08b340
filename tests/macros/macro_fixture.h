// The main window of the program with the macro page on it, offscreen, in a temporary program
// folder: file dialogs answered by a script, notices recorded, raw input from scripted devices
// (or from none, so recording falls back to the window's own input), and optionally the
// virtual mouse behind the shipped device library.
#pragma once

#include <QTemporaryDir>
#include <filesystem>
#include <memory>

#include "app/main_window.h"
#include "host/app_context.h"
#include "macros/macro_page.h"
#include "platform/pointer_settings_memory.h"
#include "platform/qt/file_dialogs.h"
#include "platform/qt/notices.h"

namespace kv::test {

const std::filesystem::path& mouse_state_file();

struct MacroFixture {
    // `input` null: a source that can read no device.
    explicit MacroFixture(std::unique_ptr<platform::RawInputSource> input = nullptr,
                          bool with_library = false);
    ~MacroFixture();

    ui::PaintManager& controls() { return window->manager(); }
    profiles::MacroSet& set() { return app.store->macro_set; }
    profiles::ProfileRecord& profile(int index) { return app.store->profiles[index]; }
    // Sends "click" from the named control, as the toolkit does.
    void click(const QString& name);
    void set_text(const QString& name, const QString& text);
    // The display texts of the event list's rows.
    QStringList event_rows();
    QStringList name_rows();
    // Adds `count` macros through the new button.
    void add_macros(int count);
    // Selects macro `row` by clicking its row in the name list.
    void select_macro(int row);
    void select_event(int row);
    // Waits until every job, file writes included, has run and its finish with it.
    bool settle(int timeout_ms = 30'000);

    QTemporaryDir folder;
    platform::RecordedNotices notices;
    platform::RecordedLinks links;
    platform::MemoryPointerSettings pointer;
    host::AppContext app;
    std::unique_ptr<app::CPelkaMainWnd> window;
    platform::ScriptedFileDialogs* dialogs = nullptr;
    macros::MacroPage* page = nullptr;
};

}  // namespace kv::test
