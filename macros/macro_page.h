// The macro manager page: the list of macros and the events of the selected one; new,
// rename, delete, import and export; recording from raw input (or, where the input devices
// cannot be read, from this window's own keys and mouse); inserting and changing delays and
// mouse events; and the play options of a macro given to a button.
#pragma once

#include <QPoint>
#include <filesystem>
#include <memory>

#include "host/page.h"
#include "host/page_host.h"
#include "macros/event_list.h"
#include "macros/macro_recorder.h"
#include "macros/name_list.h"
#include "platform/qt/file_dialogs.h"
#include "platform/raw_input.h"
#include "texts/localized_text.h"

namespace kv::macros {

class MacroPage final : public host::Page {
  public:
    static constexpr int kBlinkTimer = 13;
    static constexpr int kBlinkMs = 600;

    // The desktop's file dialogs and every keyboard and mouse of the machine.
    explicit MacroPage(host::PageHost& host);
    // Tests hand in their own dialogs and input.
    MacroPage(host::PageHost& host, std::unique_ptr<platform::FileDialogs> dialogs,
              std::unique_ptr<platform::RawInputSource> input);
    ~MacroPage() override;

    host::PageRoutes routes() const override;
    void set_up() override;
    void notify(const ui::Notification& n) override;
    void command(int id) override;
    void timer(int id) override;
    void raw_input(const host::RawInput& input) override;
    bool filter_input(const ui::Message& m) override;
    void show_profile(int index) override;
    void language_switched() override;
    void add_screenshots(host::Screenshots& shots) override;

    // Opens the play options for the button being assigned (the host's open_play_options).
    bool open_play_options(ui::Control* owner, int macro_number) override;

    int current_macro() const { return m_current_macro; }
    // True while recording takes this window's own input because the devices cannot be read.
    bool recording_from_window() const { return m_from_window; }

  private:
    profiles::MacroSet& set();
    profiles::MacroRecord& macro() { return set().macros[m_current_macro]; }
    // The page's only writes to the profiles, through the profile editor: the working set into
    // the shown profile, and the play mode chosen for a button.
    void store();
    void store_play_mode(int profile, int button, int32_t macro_repeat);
    void write_fixed_file();
    // Writes the working set to `path` on the file worker; a failure is told the user when
    // `user_waits`, else only said on standard error.
    void write_set_to(const std::filesystem::path& path, bool user_waits);
    void show_set();
    void select_macro(int slot);
    void inform(const char* text);
    void inform(const texts::LocalizedText& text);
    // True when the current macro has room for `events` more; else the user is told.
    bool has_room(int events);

    void new_macro();
    void rename_macro();
    void end_rename(const ui::Notification& n);
    void delete_macro();
    void import_macros();
    void export_macros();
    void delay_options_changed(const QString& sender);
    void insert_delay();
    void edit_delay();
    void insert_mouse_event(int command);
    void delete_event();

    void start_recording();
    void stop_recording();
    void record(const host::RawInput& input, bool over_stop_button);
    void append_recorded(const std::vector<RecordedEvent>& events);
    void record_window_input(const ui::Message& m);

    host::PageHost& m_host;
    std::unique_ptr<platform::FileDialogs> m_dialogs;
    std::unique_ptr<platform::RawInputSource> m_input;
    NameList m_names;
    EventList m_events;
    MacroRecorder m_recorder;
    uint8_t m_current_macro = 0;
    int m_blink = 0;
    bool m_from_window = false;
    bool m_told_why = false;
    int m_wheel_rest = 0;  // wheel movement of this window short of a whole step
    QPoint m_last_cursor{-1, -1};
};

}  // namespace kv::macros
