/*
 * Holds the table of host commands, looks commands up by name and runs HELP. With no argument,
 * helpCommand prints the built-ins in table order, then the commands registered at run time, then
 * the aliases packed into rows. With a name, helpOn resolves it in a fixed order: alias (only when
 * the name is no command itself), built-in, registered command, the system's command table, and
 * finally suggested near names. The long help comes from commandHelp under the resolved name.
 */
#include "shell/builtin_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/command_table.h"
#include "base/format.h"
#include "base/text.h"
#include "host/commands.h"
#include "host/feedback.h"
#include "base/nearest_names.h"
#include "shell/aliases.h"
#include "shell/command_help.h"
#include "ui/settings.h"
#include "shell/command_line.h"

namespace shell {

namespace {

// Add a built-in command with one line here.
const Builtin kBuiltins[] = {
    {"NEW", "start a new, empty drawing", newCommand, false},
    {"OPEN", "open a drawing file (DXF)", openCommand, false},
    {"SAVE", "save the current drawing", saveCommand, false},
    {"SAVEAS", "save the current drawing under a new name", saveAsCommand, false},
    {"CLOSE", "close the current drawing", closeCommand, false},
    {"QUIT", "end the session", quitCommand, false},
    {"LAYER", "list, make, set, turn on/off, freeze/thaw, lock/unlock layers", layerCommand, true},
    {"LINE", "draw lines through points", lineCommand, true},
    {"PLINE", "draw a polyline through points", plineCommand, true},
    {"POINT", "draw a point", pointCommand, true},
    {"RECTANG", "draw a rectangle by two corners", rectangCommand, true},
    {"ERASE", "erase selected objects", eraseCommand, true},
    {"LIST", "show what selected objects are", listCommand, false},
    {"ZOOM", "show the drawing's extents, a window, or the previous view", zoomCommand, false},
    {"REDRAW", "remove temporary graphics", redrawCommand, false},
    {"RENDER", "write the current view to a picture file (PNG or SVG)", renderCommand, false},
    {"GETVAR", "show a system variable", getVarCommand, false},
    {"SETVAR", "set a system variable", setVarCommand, true},
    {"UNDO", "undo the last commands (a number of them, or one)", undoCommand, true, false},
    {"U", "undo the last command", uCommand, true, false},
    {"REDO", "redo what the last UNDO or U undid", redoCommand, true, false},
    {"MENU", "show the menu bar and run an item of a menu", menuCommand, true},
    {"HELP", "list every command and alias, or tell more about one (HELP NAME)", helpCommand, false},
};

}  // namespace

// The span views the static array, so it keeps the table's order and stays valid for the whole
// run.
std::span<const Builtin> builtins() { return kBuiltins; }

// Linear scan that ignores case; a name listed twice would only ever find its first entry.
const Builtin* findBuiltin(std::string_view name) {
  for (const Builtin& b : kBuiltins)
    if (base::iequals(b.name, name)) return &b;
  return nullptr;
}

namespace {

// The entry of the system's command table named `name` (any case), or null.
const app::CommandEntry* systemCommand(const std::string& name) {
  // Catches commands that the system's table knows but that were never registered in this session.
  for (const app::CommandEntry& e : app::commandTable())
    if (base::iequals(e.localName, name)) return &e;
  return nullptr;
}

// HELP NAME: the command's line and its long help, with its aliases.
void helpOn(const std::string& typed) {
  std::string name = typed;
  // An alias is resolved only when the typed word is not itself a command, so an alias never hides
  // a command of the same name. For example, "HELP PL" finds no command PL and becomes PLINE.
  if (!findBuiltin(name) && !host::findCommand(name))
    if (std::optional<std::string> target = aliasedCommand(name)) name = *target;
  std::string line;
  if (const Builtin* b = findBuiltin(name)) {
    name = std::string(b->name);
    line = std::string(b->help);
  } else if (const host::Command* c = host::findCommand(name)) {
    name = c->localName;
    line = c->help;
  } else if (const app::CommandEntry* e = systemCommand(name)) {
    // A command of the system's table that this session has not registered:
    // its help still tells what it is, and says it cannot be run here.
    name = e->localName;
    line = "not loaded in this session.";
  } else {
    // Near names are drawn from every name the command line accepts; when none come close, the
    // message points to plain HELP instead.
    const std::vector<std::string> near = base::nearestNames(typed, CommandLine::commandNames());
    host::printf("\nNo command is named \"%s\".%s", base::toUpper(typed).c_str(),
                 near.empty() ? "  Type HELP for the list of commands."
                              : (" Did you mean " + base::orList(near) + "?").c_str());
    return;
  }
  // The resolved name is printed, so "HELP l" prints "LINE: draw lines through points".
  host::printf("\n%s: %s", base::toUpper(name).c_str(), line.c_str());
  // Long help is looked up under the resolved name and printed only when an entry exists.
  if (std::string_view more = commandHelp(name); !more.empty()) host::print("\n" + std::string(more));
  std::vector<std::string> names;
  // Every alias, from the host or the user, whose command equals the name ignoring case is listed,
  // in aliases()' sorted order.
  for (const Alias& a : aliases())
    if (base::iequals(a.command, name)) names.push_back(a.name);
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  if (!list.empty()) host::print("\nAliases: " + list);
}

}  // namespace

void helpCommand(CommandLine& cl) {
  if (!cl.argument().empty()) {
    helpOn(cl.argument());
    return;
  }
  host::print("\nHost commands:");
  for (const Builtin& b : kBuiltins) {
    const std::string name(b.name), help(b.help);
    // Names are padded to 22 columns so that the help texts line up.
    host::printf("\n  %-22s %s", name.c_str(), help.c_str());
  }
  std::vector<const host::Command*> registered = host::allCommands();
  if (!registered.empty()) {
    host::print("\nApplication commands:");
    for (const host::Command* c : registered) host::printf("\n  %-22s %s", c->localName.c_str(), c->help.c_str());
  }
  host::print("\nAliases (add your own under \"aliases\" in " + ui::Settings::defaultPath() + "):");
  std::string row;
  for (const Alias& a : aliases()) {
    std::string item = base::cformat("%-5s %-12s", a.name.c_str(), a.command.c_str());
    // A row is flushed before it would pass 76 characters. Short names give 18-character items
    // plus two spaces: 0, 20 and 40 each take another item, but 60+18=78 does not, so three items
    // fit per row.
    if (row.size() + item.size() > 76) {
      host::print("\n  " + row);
      row.clear();
    }
    row += item + "  ";
  }
  // The trim drops the two trailing spaces left after the last item.
  if (!row.empty()) host::print("\n  " + std::string(base::trim(row)));
  host::print("\nCommand names may be typed in any case.  HELP NAME tells more about one command.");
}

}  // namespace shell
