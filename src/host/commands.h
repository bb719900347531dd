// The host's command stack: the commands a person can type at "Command:".
//
// Each session has its own stack; the calls below work on the current
// session's (see session.h).
//
// A command is registered under a group with a global name and a local name
// and runs a function. Lookup ignores case and accepts either name.
// Modules register their commands when loaded and remove them when unloaded.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Command flags as the host takes them.
inline constexpr int kCmdModal = 1;
inline constexpr int kCmdTransparent = 2;

struct Command {
  std::string group;
  std::string globalName;
  std::string localName;
  int flags = kCmdModal;
  std::function<void()> run;
  std::string help;  // one line shown by HELP (may be empty)
};

// Adds a command. False (nothing added) when its global or local name is
// already registered in any group, or when a name is empty.
bool addCommand(Command command);
// Removes the command of that group and global name; false when missing.
bool removeCommand(std::string_view group, std::string_view globalName);
// Removes every command of the group; answers how many.
int removeGroup(std::string_view group);

// The command whose global or local name is `name` (any case), or nullptr.
const Command* findCommand(std::string_view name);
// Every registered command, in the order registered.
std::vector<const Command*> allCommands();

}  // namespace host
