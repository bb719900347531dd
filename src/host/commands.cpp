/*
 * Holds the current session's commands as owned objects in a per-session vector and looks them up
 * by global or local name, ignoring case. Because each Command sits behind a unique_ptr, pointers
 * from findCommand and allCommands survive later additions, but not the removal of that command.
 */
#include "host/commands.h"

#include <algorithm>
#include <memory>

#include "base/text.h"
#include "host/session.h"

namespace host {

namespace {

// The session's commands, in the order registered.
struct CommandStack {
  std::vector<std::unique_ptr<Command>> commands;
};

std::vector<std::unique_ptr<Command>>& stack() { return currentSession().data<CommandStack>().commands; }

bool named(const Command& c, std::string_view name) {
  return base::iequals(c.globalName, name) || base::iequals(c.localName, name);
}

}  // namespace

bool addCommand(Command command) {
  if (command.globalName.empty() || command.localName.empty()) return false;
  // Each new name is checked against both names of every command, so a global name that matches an
  // existing local name is refused too.
  if (findCommand(command.globalName) || findCommand(command.localName)) return false;
  stack().push_back(std::make_unique<Command>(std::move(command)));
  return true;
}

bool removeCommand(std::string_view group, std::string_view globalName) {
  auto& s = stack();
  auto it = std::find_if(s.begin(), s.end(), [&](const auto& c) {
    // Both group and global name must match, ignoring case; only the first match is erased.
    return base::iequals(c->group, group) && base::iequals(c->globalName, globalName);
  });
  if (it == s.end()) return false;
  s.erase(it);
  return true;
}

int removeGroup(std::string_view group) {
  auto& s = stack();
  const auto before = s.size();
  std::erase_if(s, [&](const auto& c) { return base::iequals(c->group, group); });
  // The count is the difference in size, so it is zero when the group has no commands.
  return static_cast<int>(before - s.size());
}

const Command* findCommand(std::string_view name) {
  for (const auto& c : stack())
    if (named(*c, name)) return c.get();
  return nullptr;
}

std::vector<const Command*> allCommands() {
  std::vector<const Command*> out;
  for (const auto& c : stack()) out.push_back(c.get());
  return out;
}

}  // namespace host
