// The rules dialog: which on-board profile each program gets (typed, or picked from the programs
// running now), the profile for every other program, and the names of the mouse's profiles. OK
// writes the rules and the names, each file atomically; a file that cannot be read is said so,
// its part of the dialog stays shut and the file is never written over. Cancel, the close
// button, Escape and Alt+F4 write nothing.
#pragma once

#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "agent/profile_names.h"
#include "agent/rules.h"
#include "host/popup_frame.h"
#include "platform/program_identity.h"

namespace kv::app {

// The executables' file names of `running`, each once, in alphabetical order; what has no file
// a rule could name is left out.
std::vector<std::string> running_program_names(
    const std::vector<platform::ProgramIdentity>& running);

class CRulesDialogWnd final : public host::PopupFrame {
  public:
    static constexpr int kLayoutId = 238;
    QString window_class() const override { return QStringLiteral("RulesDialogWnd"); }

    struct Files {
        std::filesystem::path rules;
        std::filesystem::path names;
        // The names' section of the mouse ("251f:1016"); empty while no mouse is known, and then
        // no names can be given.
        std::string mouse;
    };
    using RunningPrograms = std::function<std::vector<std::string>()>;
    // After OK wrote the files.
    using Saved = std::function<void()>;

    CRulesDialogWnd(host::AppContext& app, ui::Control* owner, Files files, RunningPrograms running,
                    Saved saved = {});

    // Opens on these instead of the files' (a picture of the window); OK then writes nothing.
    void open_on(agent::Rules rules, agent::FiveNames names);

    // What the dialog holds now.
    const agent::Rules& rules() const { return m_rules; }
    QString error_text() const;

  protected:
    void set_up() override;
    void onNotify(const ui::Notification& n) override;
    bool onMessage(const ui::Message& m) override;
    void dismissed() override;

  private:
    void read_files();
    void show_texts();
    void show_running();
    void show_rules(int select_row = -1);
    void fill_profile_combos();
    void enable_parts();
    void add_rule();
    void remove_rule();
    void ok();
    void cancel();
    void say(const QString& error);
    // The names as typed; an error said and nothing when one cannot be a name.
    std::optional<agent::FiveNames> typed_names();
    // "Profile 2: Aim", with the name as typed now.
    QString profile_label(int number);

    Files m_files;
    RunningPrograms m_running;
    Saved m_saved;
    agent::Rules m_rules;
    agent::FiveNames m_names;
    bool m_example = false;
    bool m_rules_readable = true;
    bool m_names_readable = true;
    QString m_read_errors;
};

}  // namespace kv::app
