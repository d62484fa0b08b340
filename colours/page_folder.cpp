// The colours folder in the main window: the colour buttons of the profile bars, the LED switch
// and the colour setting window they open. Its controls sit on the buttons folder's pages.
#include "host/page_folder.h"

#include "colours/colour_page.h"

namespace kv::colours {

host::PageFolder page_folder() {
    return {{}, host::pages_of<ColourPage>};
}

}  // namespace kv::colours
