/*
 * Builds the mouse event menu and turns the command ids it sends back into a button and an action.
 * Both directions rely on the same numbering: three consecutive ids for each row of kSubMenus.
 */
#include "macros/mouse_event_menu.h"

#include "texts/text_tables.h"
#include "ui/popup_menu.h"
#include "ui/utf8_text.h"
#include "ui/window.h"

namespace kv::macros {

namespace {

// The sub-menus in menu order, with the id each has and the button each inserts.
constexpr struct {
    int id;
    MouseName name;
} kSubMenus[] = {
    {2100, MouseName::left},    {2101, MouseName::right},    {2102, MouseName::middle},
    {2103, MouseName::forward}, {2104, MouseName::backward},
};

}  // namespace

// The offset from the first id splits into row and action: 2207 is offset 7, so row 2 (middle) and
// action 1 (down). The range check keeps the row inside the five entries; sub-menu ids such as
// 2100 give nullopt.
std::optional<MouseEventChoice> mouse_event_choice(int command) {
    if (command < kFirstMouseEventCommand || command > kLastMouseEventCommand) return std::nullopt;
    const int row = command - kFirstMouseEventCommand;
    return MouseEventChoice{kSubMenus[row / 3].name,
                            static_cast<MouseEventChoice::Action>(row % 3)};
}

ui::PopupMenu* open_mouse_event_menu(ui::Window& owner, const QPoint& screen_point) {
    auto* menu = new ui::PopupMenu(&owner);
    menu->setMenuWidth(240);
    menu->setBkColor(0xFF202020);
    const int font_index = texts::Languages[texts::language_index].layout_font;
    menu->setMenuFont(owner.manager().font(font_index));
    for (size_t i = 0; i < std::size(kSubMenus); ++i) {
        ui::PopupMenu* sub = menu->addSubMenu(
            ui::from_utf8(texts::localized(texts::kMouseEventMenuTitles[i])), kSubMenus[i].id);
        // The items must stay in the order up, down, click, matching the values of Action, and the
        // titles in the order of kSubMenus.
        const int first = kFirstMouseEventCommand + int(i) * 3;
        sub->addItem(ui::from_utf8(texts::localized(texts::kMacroRowWords[texts::kUpSuffix])),
                     first);
        sub->addItem(ui::from_utf8(texts::localized(texts::kMacroRowWords[texts::kDownSuffix])),
                     first + 1);
        sub->addItem(ui::from_utf8(texts::localized(texts::kMacroRowWords[texts::kClickWord])),
                     first + 2);
        menu->addLine();
    }
    menu->open(screen_point);
    return menu;
}

}  // namespace kv::macros
