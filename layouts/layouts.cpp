// Registration of the compiled layout resources.
#include "layouts/layouts.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE names a global function, so it must be expanded outside any namespace.
static void registerLayoutResources() {
    Q_INIT_RESOURCE(layouts);
}

namespace kv::layouts {

void init() {
    static const bool registered = (registerLayoutResources(), true);
    (void)registered;
}

}  // namespace kv::layouts
