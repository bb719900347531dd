// What the browser page shows besides the drawing: the menu bar and the
// colour palette, as JSON text.
#pragma once

#include <string>
#include <vector>

#include "app/host_menus.h"

namespace shell {

// The menus on the bar, in order, and the names the command line takes:
//   {"bar": [{"name": "Vestrel", "items": [{"kind": "command"|"separator"|"submenu",
//             "caption", "command", "help", "items": [...]}]}],
//    "commands": ["LINE", ...]}
// Captions without their access-key '&'; "command" is what choosing the item
// runs at the command line.
std::string menuJson(const app::HostMenus& menus, const std::vector<std::string>& commands);

// The colours of indexes 0 .. 255 as "#rrggbb" (0, by block, shown as 7's).
std::string paletteJson();

}  // namespace shell
