// The program's XML layouts, compiled into its resources.
#pragma once

namespace kv::layouts {

// Registers the layouts with Qt's resource system. Call once before the first layout is
// built: the linker keeps the resource data of a static library only when it is referenced.
// Registers once, however often called.
void init();

}  // namespace kv::layouts
