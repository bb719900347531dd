/*
 * Merges the host's alias table with the "aliases" section of the user's settings and looks typed
 * words up in the merged list. Every call to aliases() rebuilds the list from the settings, so
 * edits to the settings count on the next lookup.
 */
#include "shell/aliases.h"

#include <algorithm>

#include "base/text.h"
#include "ui/settings.h"

namespace shell {

namespace {

// The host's aliases (add one with a line here).
const Alias kAliases[] = {
    {"L", "LINE"},      {"PL", "PLINE"},   {"PO", "POINT"},  {"REC", "RECTANG"}, {"E", "ERASE"},
    {"LI", "LIST"},     {"LS", "LIST"},    {"LA", "LAYER"},  {"Z", "ZOOM"},      {"RE", "REDRAW"},
    {"R", "REDRAW"},    {"EXIT", "QUIT"},  {"?", "HELP"},    {"SET", "SETVAR"},  {"MN", "MENU"},
};

}  // namespace

std::vector<Alias> aliases() {
  std::vector<Alias> out(std::begin(kAliases), std::end(kAliases));
  for (const auto& [name, command] : ui::settings().texts("aliases")) {
    std::string key = base::toUpper(base::trim(name));
    std::string target(base::trim(command));
    // Blank keys or commands are dropped, and so is any key containing a space, since it could
    // never be typed as one word.
    if (key.empty() || target.empty() || key.find(' ') != std::string::npos) continue;
    auto same = std::find_if(out.begin(), out.end(), [&](const Alias& a) { return a.name == key; });
    // A user key equal to a host name, such as "L", replaces that entry's command instead of
    // adding a second "L".
    if (same != out.end()) same->command = target;
    else out.push_back({key, target});
  }
  // Sorting by name sets the order HELP prints and the order lookups try.
  std::sort(out.begin(), out.end(), [](const Alias& a, const Alias& b) { return a.name < b.name; });
  return out;
}

std::optional<std::string> aliasedCommand(std::string_view typed) {
  for (const Alias& a : aliases())
    if (base::iequals(a.name, base::trim(typed))) return a.command;
  return std::nullopt;
}

}  // namespace shell
