// What the program's controls are called for assistive technology, in the chosen language.
// The skins draw the words into pictures; the names come from the same word table the skins
// are drawn from, picked by the control's layout name.
#pragma once

#include "ui/accessible_control.h"

namespace kv::profiles {
struct ProfileStore;
}

namespace kv::app {

// The facts of one control; `store`, when given, tells the profile pictures' LED colours.
ui::AccessibleFacts accessible_facts(const ui::Control& control,
                                     const profiles::ProfileStore* store);

// Installs the toolkit's accessibility with these names. `store` lives as long as the program.
void install_accessible_names(const profiles::ProfileStore* store);

}  // namespace kv::app
