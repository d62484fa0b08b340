/*
 * Carries a language number into everything in the main window that depends on it: skin folders,
 * default font, language combo, button widths, control positions and the text of the rules button.
 * Two tables pair control names with pointers to members of a language's record, so one loop
 * serves whichever language is asked for, and a third table holds the coordinates of the profile
 * bars. switch_language runs the whole chain when the user picks an entry. The functions share
 * texts::language_index, which has to change before the steps that read it.
 */
#include "app/languages.h"

#include <QString>
#include <array>
#include <string>
#include <string_view>

#include "profiles/settings_file.h"
#include "texts/localized_text.h"
#include "texts/skin_words.h"
#include "ui/accessible_control.h"
#include "ui/combo.h"
#include "ui/list.h"
#include "ui/paint_manager.h"

namespace kv::app {

namespace {

using texts::kLanguageCount;

inline constexpr const char* kLanguageCombo = "selectlanguagecmb";

// The buttons as wide as their pictures in the language's skin (its file's X-Kestro-Widths).
struct WidthEntry {
    const char* control;
    // A pointer to a member, not a width: the row says which width to read, and the language is
    // chosen when the table is walked.
    texts::WidthOf width;
};
constexpr std::array<WidthEntry, 4> kWidthEntries = {{
    {"macro_record_btn", &texts::LanguageWidths::macro_record},
    {"insert_delay_time_btn", &texts::LanguageWidths::insert_delay},
    {"edit_delay_time_btn", &texts::LanguageWidths::edit_delay},
    {"pad_liftofdistance_btn", &texts::LanguageWidths::lift_off},
}};

// The controls placed by the language's words beside them (its file's X-Kestro-Positions).
struct PositionEntry {
    const char* control;
    texts::PositionOf position;
};
constexpr std::array<PositionEntry, 4> kPositionEntries = {{
    {"default_delay_time_edit", &texts::LanguagePositions::default_delay_edit},
    {"insert_delay_time_edit", &texts::LanguagePositions::insert_delay_edit},
    {"edit_delay_time_edit", &texts::LanguagePositions::edit_delay_edit},
    {"pad_liftofdistance_btn", &texts::LanguagePositions::lift_off_button},
}};

// clang-format off
// The save and default buttons of each profile bar, by profile: the first pair for default
// pictures as wide as English's (both Chinese skins too), the second for wider ones (German and
// Russian).
struct ProfileBarRow {
    // Each string reads left, top, right, bottom. In the first row the save button is 71 wide in
    // both pairs (128 - 57 and 115 - 44), while the default button grows from 71 to 96 (203 - 132
    // and 215 - 119). The save button moves 13 to the left, so the gap of 4 stays.
    const char* save_narrow;
    const char* default_narrow;
    const char* save_wide;
    const char* default_wide;
};
constexpr std::array<ProfileBarRow, 5> kProfileBar = {{
    {" 57,100,128,132", "132,100,203,132", " 44,100,115,132", "119,100,215,132"},
    {"237,100,308,132", "313,100,384,132", "225,100,296,132", "300,100,396,132"},
    {"418,100,489,132", "494,100,565,132", "406,100,477,132", "481,100,577,132"},
    {"600,100,671,132", "676,100,747,132", "587,100,658,132", "662,100,758,132"},
    {"781,100,852,132", "857,100,928,132", "770,100,841,132", "844,100,940,132"},
}};
// clang-format on

// Both profile bars: the main control page's buttons, then the performance page's.
constexpr std::array<const char*, 2> kProfileBarPrefixes = {"profile", "kprofile"};

// The wide bar is for default pictures wider than English's (German's and Russian's; a new
// language's by its X-Kestro-Widths).
bool uses_wide_profile_bar(uint8_t language) {
    // Strictly greater: English itself and a language with an equal width get the narrow bar. The
    // index is not checked here, so the caller passes a number that has been through
    // valid_language.
    return texts::Languages[language].widths.profile_default >
           texts::Languages[0].widths.profile_default;
}

// A number outside the table becomes 0, English. The parameter is an int so that a combo's -1
// arrives as a negative number instead of wrapping to 255.
uint8_t valid_language(int language) {
    return language >= 1 && language < int(kLanguageCount) ? uint8_t(language) : 0;
}

void set_if_present(ui::PaintManager& main, const QString& control, const char* attribute,
                    std::string_view value) {
    // A control that the loaded layout lacks is skipped. The length goes along with the data
    // because a string_view need not end in a zero.
    if (ui::Control* c = main.find(control))
        c->setAttribute(attribute, QString::fromUtf8(value.data(), qsizetype(value.size())));
}

QString to_qstring(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace

std::filesystem::path skin_folder(const host::AppContext& app, uint8_t language) {
    return app.folders.skins / std::string(texts::Languages[valid_language(language)].skin_folder);
}

void use_skin_folder(const host::AppContext& app, uint8_t language) {
    // Both folders are set through static calls, not on one window's manager. The two paths end in
    // the same skin folder name, which keeps the user's pictures of one language apart from those
    // of another.
    ui::PaintManager::setSkinFolder(to_qstring(skin_folder(app, language)));
    const std::string_view skin = texts::Languages[valid_language(language)].skin_folder;
    ui::PaintManager::setUserSkinFolder(
        to_qstring(app.folders.user_pictures() / std::string(skin)));
}

uint8_t stored_language(const host::AppContext& app) {
    return texts::language_from_stored(
        profiles::read_setting(app.settings_file(), profiles::kLanguageKey));
}

void store_language(host::AppContext& app, uint8_t language) {
    app.store_setting(profiles::kLanguageKey, language);
}

void apply_language_font(ui::PaintManager& main) {
    // Reads the shared index and takes no language parameter, so switch_language has to set
    // language_index before it calls this.
    const int layout_font = texts::Languages[valid_language(texts::language_index)].layout_font;
    if (layout_font < 0) return;  // Russian keeps whatever the window uses now
    // An id without a font leaves the default font as it is.
    if (auto spec = main.fontSpec(layout_font)) main.setDefaultFont(*spec);
}

void fill_language_combo(ui::PaintManager& main) {
    auto* combo = main.find<ui::Combo>(kLanguageCombo);
    // A combo that already has entries is left alone, so a second call neither doubles the list
    // nor moves the selection.
    if (!combo || combo->count() > 0) return;
    combo->setAttribute("itemfont", "4");
    combo->setAttribute("dropbox", "0,600");
    // Entries are added in table order, which makes an entry's position the language's number.
    // switch_language relies on this when it reads currentIndex as a language.
    for (const texts::LanguageInfo& language : texts::Languages) {
        auto* item = new ui::ListLabelElement;
        item->setAttribute("text", QString::fromUtf8(language.combo_text.data(),
                                                     qsizetype(language.combo_text.size())));
        combo->add(item);
    }
    combo->setAttribute("itemhottextcolor", "#FFFF3C3C");
    combo->selectItem(texts::language_index);
}

void apply_language_layout(ui::PaintManager& main, uint8_t language) {
    // Replaces the parameter itself, so that everything below, the unchecked index in
    // uses_wide_profile_bar included, works with a number inside the table.
    language = valid_language(language);
    const texts::LanguageWidths& widths = texts::Languages[language].widths;
    for (const WidthEntry& entry : kWidthEntries)
        if (ui::Control* c = main.find(entry.control))
            c->setAttribute("width", QString::number(widths.*entry.width));
    const texts::LanguagePositions& positions = texts::Languages[language].positions;
    for (const PositionEntry& entry : kPositionEntries)
        set_if_present(main, entry.control, "pos", positions.*entry.position);

    // The way to the rules dialog is live text: the skins draw no word for it.
    if (ui::Control* rules = main.find(QStringLiteral("rules_dialog_btn"))) {
        const std::string_view words = texts::skin_word(texts::SkinWord::Rules, language);
        rules->setText(QString::fromUtf8(words.data(), qsizetype(words.size())));
    }

    const bool wide = uses_wide_profile_bar(language);
    for (size_t p = 0; p < kProfileBar.size(); ++p) {
        const ProfileBarRow& row = kProfileBar[p];
        for (const char* prefix : kProfileBarPrefixes) {
            // p counts from 0 and the control names from 1: p = 2 with "kprofile" gives
            // "kprofile3savebtn" and "kprofile3defaultbtn", both placed from the third row. The
            // two bars share their coordinates.
            const QString base = QString("%1%2").arg(prefix).arg(p + 1);
            set_if_present(main, base + "savebtn", "pos", wide ? row.save_wide : row.save_narrow);
            set_if_present(main, base + "defaultbtn", "pos",
                           wide ? row.default_wide : row.default_narrow);
        }
    }
}

bool switch_language(ui::PaintManager& main, host::AppContext& app,
                     const std::function<void()>& refresh) {
    auto* combo = main.find<ui::Combo>(kLanguageCombo);
    // Without the test for a negative index, valid_language would take "nothing selected" for a
    // choice of English.
    if (!combo || combo->count() == 0 || combo->currentIndex() < 0) return false;
    const uint8_t chosen = valid_language(combo->currentIndex());

    // Done before the comparison: picking the current language again still sets its folders, and
    // only the steps below are skipped.
    use_skin_folder(app, chosen);
    if (chosen == texts::language_index) return false;

    // The controls' names for assistive technology are the language's words too.
    const ui::AccessibleNames named = ui::shownAccessibleNames();
    // Has to come after the names were collected and before the font, which is looked up by this
    // index.
    texts::language_index = chosen;
    apply_language_font(main);
    store_language(app, chosen);
    // Comes after use_skin_folder, so the pictures are read from the new language's folders.
    ui::PaintManager::reloadAllImages();
    if (refresh) refresh();
    // Runs after refresh, so the widths and positions of the new language are written last.
    apply_language_layout(main, chosen);
    ui::announceRenamed(named);
    return true;
}

}  // namespace kv::app
