// MENU: working from the host's menu bar at the command line.
#include "app/host_menus.h"
#include "app/menu_command.h"
#include "shell/builtin_commands.h"
#include "shell/command_line.h"

namespace shell {

void menuCommand(CommandLine& line) {
  if (std::optional<std::string> command = app::chooseMenuCommand(app::hostMenus())) line.execute(*command);
}

}  // namespace shell
