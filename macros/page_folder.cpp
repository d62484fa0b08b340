// The macros folder in the main window: the macro manager page, which also opens the play
// options of a button.
#include "host/page_folder.h"

#include "macros/macro_page.h"

namespace kv::macros {

host::PageFolder page_folder() {
    return {{{"PelkaMacro", "PelkaMacroManageUI", 211, false, "macromanagebtn", "Macro Manager"}},
            host::pages_of<MacroPage>};
}

}  // namespace kv::macros
