// Command aliases, as CAD users type them: L for LINE, PL for PLINE, ...
//
// The host's table comes first; the user's settings file extends it (and may
// give one of its names another command):
//
//   {"aliases": {"GU": "torv_gridUtility", "C": "CLOSE"}}
//
// An alias never hides a command of the same name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Alias {
  std::string name;     // as typed, upper case
  std::string command;  // the command it runs, as given
};

// The host's own aliases, then the user's, sorted by name.
std::vector<Alias> aliases();
// The command `typed` (any case) is an alias of, or nothing.
std::optional<std::string> aliasedCommand(std::string_view typed);

}  // namespace shell
