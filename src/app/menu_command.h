// Working from the menu bar at the command line: the host's MENU command
// shows the bar, lets the person open a menu and choose an item, and runs
// the item's macro.
#pragma once

#include <optional>
#include <string>

#include "app/host_menus.h"

namespace app {

// Prints the menu bar, asks "\nMenu: " (a menu's name, '&' and case aside),
// lists its items numbered in order (submenu items indented under their
// submenu, with their help texts) and asks "\nItem number: ". Answers the
// command the chosen item's macro runs, or nothing (Enter, a cancel, a name
// or number that names nothing, which is said).
std::optional<std::string> chooseMenuCommand(HostMenus& menus);

}  // namespace app
