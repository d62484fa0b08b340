/*
 * Builds the pop-up tree from the function catalogue and the working macros: three titled
 * sub-menus, each followed by a line, then the top-level rows. An entry carries nothing but its
 * text and a command id, so the id alone tells the owner window what was chosen. Texts come from
 * tables read by position, which makes the order of those tables part of the menu's logic.
 */
#include "buttons/function_menu.h"

#include "buttons/button_functions.h"
#include "texts/text_tables.h"
#include "ui/popup_menu.h"
#include "ui/utf8_text.h"

namespace kv::buttons {

using profiles::MenuGroup;

namespace {

QString text_of(const texts::LocalizedText& row, uint8_t language) {
    const std::string_view text = texts::localized(row, language);
    return ui::from_utf8(text);
}

// One row index reads both tables, so kFunctionNames must keep the order and length of
// FunctionCatalogue. Otherwise an entry would show the name of one function and send the id of
// another.
void add_rows(ui::PopupMenu& menu, MenuGroup group, uint8_t language) {
    for (size_t row = 0; row < profiles::FunctionCatalogue.size(); ++row)
        if (profiles::FunctionCatalogue[row].group == group)
            menu.addItem(text_of(texts::kFunctionNames[row], language),
                         profiles::FunctionCatalogue[row].command_id);
}

}  // namespace

ui::PopupMenu* build_function_menu(ui::Window& owner, const profiles::MacroSet& macros,
                                   uint8_t language, const QFont& font) {
    auto* menu = new ui::PopupMenu(&owner);
    menu->setMenuWidth(kFunctionMenuWidth);
    menu->setBkColor(kFunctionMenuColour);

    // The order here is the order on screen, and it also picks the title: entry 1, the game
    // functions, takes kFunctionMenuTitles[1].
    const struct {
        MenuGroup group;
        int id;
    } sub_menus[] = {{MenuGroup::mouse_function, command::kMouseFunctionMenu},
                     {MenuGroup::game_function, command::kGameFunctionMenu},
                     {MenuGroup::macro, command::kMacroMenu}};
    for (size_t title = 0; title < std::size(sub_menus); ++title) {
        ui::PopupMenu* sub = menu->addSubMenu(text_of(texts::kFunctionMenuTitles[title], language),
                                              sub_menus[title].id);
        menu->addLine();
        if (sub_menus[title].group != MenuGroup::macro) {
            add_rows(*sub, sub_menus[title].group, language);
            continue;
        }
        const int count = profiles::usable_macro_count(macros);
        // An empty set still shows one (empty) entry, which changes nothing when chosen.
        if (count == 0) sub->addItem(QString(), command::kFirstMacro);
        // The macro's index travels in the id: index 2 sends kFirstMacro + 2. Reordering the
        // entries without their ids would assign the wrong macro.
        for (int index = 0; index < count; ++index) {
            sub->addItem(QString::fromUtf8(macro_name(macros, index)),
                         command::kFirstMacro + index);
            sub->addLine();
        }
    }
    add_rows(*menu, MenuGroup::top_level, language);
    menu->setMenuFont(font);
    return menu;
}

}  // namespace kv::buttons
