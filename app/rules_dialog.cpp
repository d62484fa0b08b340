/*
 * Runs the popup that edits which program brings which profile, the default profile and the names
 * of the five profiles. set_up loads both files, or takes what open_on gave, and fills the
 * controls. Add and Remove change only m_rules in memory and redraw the list, whose rows keep the
 * order of m_rules.rules, so that a row number is also a rule's index. ok checks the names and
 * then writes the files. Each file has its own readable flag: a broken one locks the controls that
 * belong to it and is not written. popup_open is set from set_up until the dialog is left.
 */
#include "app/rules_dialog.h"

#include <algorithm>
#include <set>

#include "agent/rules_file.h"
#include "texts/text_tables.h"
#include "ui/button.h"
#include "ui/combo.h"
#include "ui/edit.h"
#include "ui/key_codes.h"
#include "ui/list.h"
#include "ui/utf8_text.h"

namespace kv::app {

namespace {

const QString kProgramEdit = QStringLiteral("rules_program_edit");
const QString kProfileCombo = QStringLiteral("rules_profile_combo");
const QString kRunningList = QStringLiteral("rules_running_list");
const QString kRulesList = QStringLiteral("rules_list");
const QString kDefaultCombo = QStringLiteral("rules_default_combo");
const QString kErrorLabel = QStringLiteral("rules_error_label");
constexpr int kRowHeight = 20;

QString switching_text(size_t row) {
    return ui::from_utf8(texts::localized(texts::kProfileSwitchingTexts[row]));
}
QString dialog_text(size_t row) {
    return ui::from_utf8(texts::localized(texts::kRulesDialogTexts[row]));
}
// Takes the profile's number and not an index: 2 gives "rules_name2_edit", whose text belongs in
// names[1].
QString name_edit(int number) {
    return QStringLiteral("rules_name%1_edit").arg(number);
}

void add_row(ui::Container& list, const QString& text) {
    auto* row = new ui::ListLabelElement;
    row->applyAttributeList(QStringLiteral("height=\"%1\"").arg(kRowHeight));
    row->setText(text);
    row->setToolTip(text);
    list.add(row);
}

}  // namespace

// The set drops duplicates and sorts: two running copies of one program, or programs of the same
// file name in different folders, give a single entry.
std::vector<std::string> running_program_names(
    const std::vector<platform::ProgramIdentity>& running) {
    std::set<std::string> names;
    for (const platform::ProgramIdentity& program : running) {
        // Only the file name is kept, and the mark of a replaced file is still on it: "game
        // (deleted)" has 14 characters, and cutting the 10 of the mark leaves "game".
        std::string name = std::filesystem::path(program.executable).filename().string();
        // A program whose file was replaced while it runs (an update) is still that program.
        if (const std::string_view gone = " (deleted)"; name.ends_with(gone))
            name.resize(name.size() - gone.size());
        // Anonymous memory run as a program has no file a rule could name.
        if (!name.empty() && !name.starts_with("memfd:")) names.insert(name);
    }
    return {names.begin(), names.end()};
}

// Only stores what it is given. The files are first read in set_up, which leaves room to call
// open_on in between.
CRulesDialogWnd::CRulesDialogWnd(host::AppContext& app, ui::Control* owner, Files files,
                                 RunningPrograms running, Saved saved)
    : PopupFrame(app, owner, 0, kLayoutId),
      m_files(std::move(files)),
      m_running(std::move(running)),
      m_saved(std::move(saved)) {
    setObjectName(QStringLiteral("RulesDialogWnd"));
}

// Must come before set_up, which then skips reading the files. With m_example set, ok neither
// writes a file nor calls m_saved.
void CRulesDialogWnd::open_on(agent::Rules rules, agent::FiveNames names) {
    m_example = true;
    m_rules = std::move(rules);
    m_names = std::move(names);
}

QString CRulesDialogWnd::error_text() const {
    const ui::Control* label = const_cast<CRulesDialogWnd*>(this)->manager().find(kErrorLabel);
    // isVisibleTo tells whether the label would show once the dialog does, so this also answers
    // before the dialog is on the screen.
    return label && label->isVisibleTo(const_cast<CRulesDialogWnd*>(this)) ? label->text()
                                                                           : QString();
}

void CRulesDialogWnd::set_up() {
    if (!m_example) read_files();
    show_texts();
    // The name fields are filled before the combos and the rules list, because profile_label takes
    // the names from these fields and not from m_names.
    for (int number = 1; number <= 5; ++number)
        if (auto* edit = manager().find<ui::Edit>(name_edit(number))) {
            edit->setMaxChars(int(agent::kMaxNameCharacters));
            edit->setText(QString::fromStdString(m_names[size_t(number - 1)]));
        }
    fill_profile_combos();
    if (auto* combo = manager().find<ui::Combo>(kProfileCombo)) combo->selectItem(0, false);
    show_running();
    show_rules();
    enable_parts();
    // An empty message still shows what read_files found wrong.
    say({});
    // The program's field is disabled when the rules could not be read, so it gets the keyboard
    // only when they could.
    if (auto* edit = manager().find<ui::Edit>(kProgramEdit); edit && m_rules_readable)
        edit->focusText();
    // While this is set, the tray does not move the window to another profile.
    m_app.popup_open = 1;
}

// Runs again from ok when a file turns out broken, so it rebuilds the errors, both flags, the
// rules and the names from nothing.
void CRulesDialogWnd::read_files() {
    m_read_errors.clear();
    const agent::RulesLoad rules = agent::load_rules(m_files.rules);
    m_rules_readable = rules.ok;
    // Rules that cannot be read become an empty set for display only: the flag above keeps ok from
    // writing it over the file.
    m_rules = rules.ok ? rules.rules : agent::Rules{};
    // Path and error go into one arg call, which fills both places in a single pass; with chained
    // calls a "%2" inside the path would be taken for a place to fill.
    if (!rules.ok)
        m_read_errors += dialog_text(texts::rules_dialog::kUnreadable)
                             .arg(QString::fromStdString(m_files.rules.string()),
                                  QString::fromStdString(rules.error));
    const agent::NamesLoad names = agent::load_profile_names(m_files.names);
    m_names_readable = names.ok;
    m_names = {};
    // Without a known mouse the names stay empty, and enable_parts makes their fields read-only.
    if (names.ok && !m_files.mouse.empty())
        for (int number = 1; number <= 5; ++number)
            m_names[size_t(number - 1)] = names.names.name(m_files.mouse, number);
    if (!names.ok) {
        if (!m_read_errors.isEmpty()) m_read_errors += QLatin1Char('\n');
        m_read_errors += dialog_text(texts::rules_dialog::kUnreadable)
                             .arg(QString::fromStdString(m_files.names.string()),
                                  QString::fromStdString(names.error));
    }
}

void CRulesDialogWnd::show_texts() {
    // The heading of the rules list shares its text with the tray's menu entry; character 0x2026,
    // the ellipsis that suits a menu, is taken out for it.
    const struct {
        const char* control;
        QString text;
    } words[] = {
        {"rules_title_label", switching_text(texts::switching::kDialogTitle)},
        {"rules_program_label", switching_text(texts::switching::kProgram)},
        {"rules_add_btn", switching_text(texts::switching::kAdd)},
        {"rules_running_label", switching_text(texts::switching::kRunningPrograms)},
        {"rules_rules_label", switching_text(texts::switching::kRulesEntry).remove(QChar(0x2026))},
        {"rules_remove_btn", switching_text(texts::switching::kRemove)},
        {"rules_default_label", switching_text(texts::switching::kDefault)},
        {"rules_names_label", switching_text(texts::switching::kNames)},
    };
    for (const auto& word : words)
        if (ui::Control* c = manager().find(word.control)) c->setText(word.text);
}

// Uses the name as it stands in the field, saved or not: number 2 with " Aim " typed gives
// "Profile 2: Aim".
QString CRulesDialogWnd::profile_label(int number) {
    QString label = switching_text(texts::switching::kProfileN).arg(number);
    const auto* edit = manager().find<ui::Edit>(name_edit(number));
    const QString name = edit ? edit->text().trimmed() : QString();
    if (!name.isEmpty()) label += QStringLiteral(": ") + name;
    return label;
}

void CRulesDialogWnd::fill_profile_combos() {
    if (auto* combo = manager().find<ui::Combo>(kProfileCombo)) {
        // Read before the items are removed, so that the choice survives the new labels. With
        // nothing chosen the index is -1, which becomes the first item.
        const int chosen = std::max(combo->currentIndex(), 0);
        combo->removeAll();
        for (int number = 1; number <= 5; ++number) {
            auto* item = new ui::ListLabelElement;
            item->setText(profile_label(number));
            combo->add(item);
        }
        combo->selectItem(chosen, false);
    }
    // Item 0 stands for no default, so item n is profile n and the stored number serves directly
    // as the item. The choice is taken from m_rules and not from the combo: a caller must first
    // store a choice the user has just made, or it is lost here.
    if (auto* combo = manager().find<ui::Combo>(kDefaultCombo)) {
        combo->removeAll();
        auto* none = new ui::ListLabelElement;
        none->setText(switching_text(texts::switching::kNoDefault));
        combo->add(none);
        for (int number = 1; number <= 5; ++number) {
            auto* item = new ui::ListLabelElement;
            item->setText(profile_label(number));
            combo->add(item);
        }
        combo->selectItem(m_rules.default_profile.value_or(0), false);
    }
}

void CRulesDialogWnd::show_running() {
    auto* list = manager().find<ui::List>(kRunningList);
    if (!list) return;
    const ui::Container::LayoutHold hold(list);
    list->selectItem(-1, false);
    list->removeAll();
    // Without a source of running programs the list stays empty; names can still be typed.
    if (!m_running) return;
    // Asked once per set_up, so a program started while the dialog is open does not appear in the
    // list.
    for (const std::string& name : m_running()) add_row(*list, QString::fromStdString(name));
}

void CRulesDialogWnd::show_rules(int select_row) {
    auto* list = manager().find<ui::List>(kRulesList);
    if (!list) return;
    {
        // The inner block ends the hold once all rows are in and before a row is selected below.
        const ui::Container::LayoutHold hold(list);
        list->selectItem(-1, false);
        list->removeAll();
        for (const agent::Rule& rule : m_rules.rules)
            add_row(*list, QString::fromStdString(rule.program) + QStringLiteral("  →  ") +
                               profile_label(rule.profile));
    }
    list->selectItem(select_row, false);
    // The selection decides whether Remove can be used, so the controls are brought up to date
    // after it.
    enable_parts();
}

// Works everything out from the readable flags, the mouse and the selected rule, so it can be
// called after any change to them.
void CRulesDialogWnd::enable_parts() {
    for (const QString& name : {kProgramEdit, kProfileCombo, QStringLiteral("rules_add_btn"),
                                kRunningList, kRulesList, kDefaultCombo})
        if (ui::Control* c = manager().find(name)) c->setEnabled(m_rules_readable);
    const auto* rules = manager().find<ui::List>(kRulesList);
    if (ui::Control* remove = manager().find("rules_remove_btn"))
        remove->setEnabled(m_rules_readable && rules && rules->currentIndex() >= 0);
    // Names are stored per mouse, so typing them needs a known mouse as well as a readable file.
    // The fields become read-only rather than disabled, so their text can still be selected.
    const bool names = m_names_readable && !m_files.mouse.empty();
    for (int number = 1; number <= 5; ++number)
        if (auto* edit = manager().find<ui::Edit>(name_edit(number))) edit->setReadOnly(!names);
}

// Puts together up to three parts, each on a new line: the errors of reading, the note that no
// mouse is known, and the error passed in. Calling it with an empty text removes only the last
// part, and hides the label when the others are empty too.
void CRulesDialogWnd::say(const QString& error) {
    QString text = m_read_errors;
    if (m_names_readable && m_files.mouse.empty() && !m_example) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += dialog_text(texts::rules_dialog::kNoMouse);
    }
    if (!error.isEmpty()) text = text.isEmpty() ? error : text + QLatin1Char('\n') + error;
    if (ui::Control* label = manager().find(kErrorLabel)) {
        label->setText(text);
        label->setShown(!text.isEmpty());
    }
}

void CRulesDialogWnd::add_rule() {
    auto* edit = manager().find<ui::Edit>(kProgramEdit);
    auto* combo = manager().find<ui::Combo>(kProfileCombo);
    // Tested here as well as by disabling the button, since the Enter key also leads here without
    // it.
    if (!m_rules_readable || !edit || !combo) return;
    // Blanks around a typed or pasted name are no part of it.
    const QString program = edit->text().trimmed();
    // An empty field is no error: nothing is added and nothing is said.
    if (program.isEmpty()) return;
    const std::string wanted = program.toStdString();
    // A name that cannot be used stays in the field, so the user can correct it instead of typing
    // it again.
    if (const std::string problem = agent::program_problem(wanted); !problem.empty()) {
        say(dialog_text(texts::rules_dialog::kBadProgram)
                .arg(program, QString::fromStdString(problem)));
        return;
    }
    // Items count from 0 and profiles from 1: item 2 gives profile 3. With nothing chosen, -1 is
    // raised to 0 and gives profile 1.
    agent::set_rule(m_rules, wanted, std::clamp(combo->currentIndex(), 0, 4) + 1);
    // The rule is looked up by its name because a program that already had one need not end up in
    // the last row.
    const auto at = std::find_if(m_rules.rules.begin(), m_rules.rules.end(),
                                 [&](const agent::Rule& r) { return r.program == wanted; });
    show_rules(int(at - m_rules.rules.begin()));
    edit->setText({});
    say({});
}

void CRulesDialogWnd::remove_rule() {
    auto* list = manager().find<ui::List>(kRulesList);
    if (!m_rules_readable || !list) return;
    const int row = list->currentIndex();
    // The row is used as an index into the rules, so it has to lie within them.
    if (row < 0 || row >= int(m_rules.rules.size())) return;
    agent::remove_rule(m_rules, m_rules.rules[size_t(row)].program);
    // Selects the rule that moved up into the gap, or the new last one: with three rules, removing
    // row 1 selects row 1 and removing row 2 selects row 1. Removing the only rule gives -1, which
    // selects nothing.
    show_rules(std::min(row, int(m_rules.rules.size()) - 1));
}

// Stops at the first name that cannot be used, after telling the user its number. m_names is left
// alone, since ok compares the result with it to see whether anything changed.
std::optional<agent::FiveNames> CRulesDialogWnd::typed_names() {
    agent::FiveNames names;
    for (int number = 1; number <= 5; ++number) {
        const auto* edit = manager().find<ui::Edit>(name_edit(number));
        const QString typed = edit ? edit->text().trimmed() : QString();
        const std::string name = typed.toStdString();
        if (const std::string problem = agent::name_problem(name); !problem.empty()) {
            say(dialog_text(texts::rules_dialog::kBadName)
                    .arg(QString::number(number), QString::fromStdString(problem)));
            return std::nullopt;
        }
        names[size_t(number - 1)] = name;
    }
    return names;
}

void CRulesDialogWnd::ok() {
    // Once the dialog has been answered, a second key or click must not write the files again.
    if (answered()) return;
    // Checked before anything is written, so a bad name leaves both files as they were.
    const std::optional<agent::FiveNames> names = typed_names();
    if (!names) return;
    if (auto* combo = manager().find<ui::Combo>(kDefaultCombo); combo && m_rules_readable) {
        const int item = combo->currentIndex();
        // The reverse of fill_profile_combos: item 3 is profile 3, item 0 means no default.
        m_rules.default_profile = item >= 1 && item <= 5 ? std::optional<int>(item) : std::nullopt;
    }
    if (!m_example) {
        std::string error;
        // Each file is read again just before it is written: one broken meanwhile is kept too.
        if (m_rules_readable) {
            const agent::RulesLoad now = agent::load_rules(m_files.rules);
            if (!now.ok) {
                m_rules_readable = false;
                // Takes up the error of the file as it is now, and the dialog stays open to show
                // it.
                read_files();
                enable_parts();
                return say({});
            }
            // Compared with the file just read, so unchanged rules are not written. If the names
            // fail after the rules were saved, the next press of OK finds the rules equal and goes
            // straight on to the names.
            if (now.rules != m_rules && !agent::save_rules(m_files.rules, m_rules, error))
                return say(
                    dialog_text(texts::rules_dialog::kUnsaved).arg(QString::fromStdString(error)));
        }
        if (m_names_readable && !m_files.mouse.empty() && *names != m_names) {
            // The names just read are the base of what is written; only the five of this mouse are
            // replaced in them.
            agent::NamesLoad now = agent::load_profile_names(m_files.names);
            if (!now.ok) {
                read_files();
                enable_parts();
                return say({});
            }
            // Other mice's names stay as they are.
            for (int number = 1; number <= 5; ++number)
                now.names.set_name(m_files.mouse, number, (*names)[size_t(number - 1)]);
            if (!agent::save_profile_names(m_files.names, now.names, error))
                return say(
                    dialog_text(texts::rules_dialog::kUnsaved).arg(QString::fromStdString(error)));
        }
    }
    // Reached only when no write failed. The returns above leave the dialog open, and the flag has
    // to stay set as long as it is.
    m_app.popup_open = 0;
    // Runs after the writes, so a listener that reads the files again gets the new contents. It
    // runs even when nothing had changed.
    if (m_saved && !m_example) m_saved();
    answer("rules_dialog_ok");
}

// Changes not yet written exist only in this dialog, so leaving it needs no undoing.
void CRulesDialogWnd::cancel() {
    if (answered()) return;
    m_app.popup_open = 0;
    answer("rules_dialog_cancel");
}

void CRulesDialogWnd::dismissed() {
    m_app.popup_open = 0;
    // The same message as cancel gives, so an owner need not tell the two ways of leaving apart.
    if (owner()) owner()->post("rules_dialog_cancel");
}

void CRulesDialogWnd::onNotify(const ui::Notification& n) {
    const QString name = n.sender ? n.sender->name() : QString();
    if (n.type == QLatin1String("itemclick")) {
        auto* running = manager().find<ui::List>(kRunningList);
        // rowOf is negative for a row of another list, so a click on a rule does not touch the
        // program's field.
        if (running && running->rowOf(n.sender) >= 0) {
            const int row = running->rowOf(n.sender);
            if (auto* edit = manager().find<ui::Edit>(kProgramEdit)) {
                // Only fills the field; the rule is made by Add, once the user has chosen the
                // profile.
                edit->setText(running->itemAt(row)->text());
                edit->focusText();
            }
        }
        enable_parts();  // a rule chosen: Remove can take it
        return;
    }
    if (n.type == QLatin1String("itemselect")) {
        enable_parts();
        return;
    }
    if (n.type == QLatin1String("edit_return") && name.startsWith(QLatin1String("rules_name"))) {
        // The names as typed show in the rules and the combos at once.
        auto* rules = manager().find<ui::List>(kRulesList);
        // Remembered because show_rules builds the list anew and would lose the selection.
        const int row = rules ? rules->currentIndex() : -1;
        // Stored first, since fill_profile_combos sets the default combo from m_rules and would
        // otherwise put back the earlier choice.
        if (auto* combo = manager().find<ui::Combo>(kDefaultCombo); combo && m_rules_readable)
            m_rules.default_profile = combo->currentIndex() >= 1
                                          ? std::optional<int>(combo->currentIndex())
                                          : std::nullopt;
        fill_profile_combos();
        show_rules(row);
        return;
    }
    if (n.type != QLatin1String("click")) return;
    if (name == QLatin1String("rules_add_btn")) add_rule();
    if (name == QLatin1String("rules_remove_btn")) remove_rule();
    if (name == QLatin1String("rules_ok_btn")) ok();
    if (name == QLatin1String("rules_cancel_btn") || name == QLatin1String("rules_close_btn"))
        cancel();
}

bool CRulesDialogWnd::onMessage(const ui::Message& m) {
    if (m.type != ui::Message::Type::KeyDown) return false;
    if (m.virtualKey == ui::kVkEscape) {
        cancel();
        return true;
    }
    if (m.virtualKey != ui::kVkReturn) return false;
    // Enter presses the button the keyboard is on; in the program's field it adds the rule; on a
    // list it is the list's.
    QWidget* focus = focusWidget();  // this window's, whether or not it is active
    // On a list Enter picks the row under the keys, as on any list: a running program goes
    // into the program's field.
    if (qobject_cast<ui::List*>(focus)) return false;
    // Tested before the program's field and before OK, so that Enter on Cancel cancels instead of
    // saving.
    if (auto* button = qobject_cast<ui::Button*>(focus)) {
        button->activate();
        return true;
    }
    auto* edit = manager().find<ui::Edit>(kProgramEdit);
    // The keyboard is on a widget inside the field, so the test asks for an ancestor and not for
    // the field itself. With nothing typed, Enter goes on to OK.
    if (edit && focus && edit->isAncestorOf(focus) && !edit->text().trimmed().isEmpty()) {
        add_rule();
        return true;
    }
    ok();
    return true;
}

}  // namespace kv::app
