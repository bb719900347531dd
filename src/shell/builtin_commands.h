// The host's own commands at "Command: " (NEW, OPEN, LAYER, ERASE, ...).
//
// One table, one line per command; the functions live beside the commands
// they belong to (file_commands.cpp, layer_command.cpp, ...).
#pragma once

#include <span>
#include <string_view>

namespace shell {

class CommandLine;

struct Builtin {
  std::string_view name;
  std::string_view help;
  void (*run)(CommandLine&);
  bool changesDrawing;  // running it may change the current drawing
  // What it changes is one step of the drawing's undo (UNDO itself is not).
  bool undoable = changesDrawing;
};

// Every built-in command, in the order HELP lists them.
std::span<const Builtin> builtins();
// The built-in named `name` (any case), or nullptr.
const Builtin* findBuiltin(std::string_view name);

// The commands (each defined in the file of its group).
void newCommand(CommandLine&);
void openCommand(CommandLine&);
void saveCommand(CommandLine&);
void saveAsCommand(CommandLine&);
void closeCommand(CommandLine&);
void quitCommand(CommandLine&);
void layerCommand(CommandLine&);
void lineCommand(CommandLine&);
void plineCommand(CommandLine&);
void pointCommand(CommandLine&);
void rectangCommand(CommandLine&);
void eraseCommand(CommandLine&);
void listCommand(CommandLine&);
void zoomCommand(CommandLine&);
void redrawCommand(CommandLine&);
void getVarCommand(CommandLine&);
void setVarCommand(CommandLine&);
void helpCommand(CommandLine&);
void menuCommand(CommandLine&);
void renderCommand(CommandLine&);
void undoCommand(CommandLine&);
void uCommand(CommandLine&);
void redoCommand(CommandLine&);

}  // namespace shell
