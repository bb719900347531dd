#include "shell/builtin_commands.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/text.h"
#include "host/commands.h"
#include "host/feedback.h"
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
    {"MENU", "show the menu bar and run an item of a menu", menuCommand, true},
    {"HELP", "list every command", helpCommand, false},
};

}  // namespace

std::span<const Builtin> builtins() { return kBuiltins; }

const Builtin* findBuiltin(std::string_view name) {
  for (const Builtin& b : kBuiltins)
    if (base::iequals(b.name, name)) return &b;
  return nullptr;
}

void helpCommand(CommandLine&) {
  host::print("\nHost commands:");
  for (const Builtin& b : kBuiltins) {
    const std::string name(b.name), help(b.help);
    host::printf("\n  %-22s %s", name.c_str(), help.c_str());
  }
  std::vector<const host::Command*> registered = host::allCommands();
  if (!registered.empty()) {
    host::print("\nApplication commands:");
    for (const host::Command* c : registered) host::printf("\n  %-22s %s", c->localName.c_str(), c->help.c_str());
  }
  host::print("\nCommand names may be typed in any case.");
}

}  // namespace shell
