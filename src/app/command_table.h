// The module's command table: every command it registers with the host, in
// registration order. All are modal and in the group "TORVVestrel"; a
// command's global name is its local name with a leading underscore.
//
// A command whose handler is null is not built yet and is not registered.
// To add one, put its handler (a function taking and answering nothing, that
// does what the command does at the host's command line) into its entry in
// command_table.cpp.
#pragma once

#include <span>

namespace app {

inline constexpr const char* kCommandGroup = "TORVVestrel";
inline constexpr int kModal = 1;

using CommandHandler = void (*)();

struct CommandEntry {
  const char* group;
  const char* globalName;
  const char* localName;
  int flags;
  CommandHandler handler;  // null: not built yet
};

// The 31 entries, in registration order.
std::span<const CommandEntry> commandTable();

}  // namespace app
