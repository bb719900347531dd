// UNDO, U and REDO: stepping through the current drawing's undo journal. Each
// command run at "Command: " is one step (see CommandLine::execute).
#include <optional>
#include <string>

#include "host/display.h"
#include "host/feedback.h"
#include "host/prompts.h"
#include "host/session.h"
#include "shell/builtin_commands.h"

namespace shell {

namespace {

std::string drawingName(const cad::Drawing& d) { return d.vars().getText("DWGNAME"); }

// Undoes up to `count` steps of the current drawing, naming each.
void undoSteps(int count) {
  cad::Drawing& d = host::currentDrawing();
  if (d.undoDepth() == 0) {
    host::printf("\nNothing to undo in %s.", drawingName(d).c_str());
    return;
  }
  for (int k = 0; k < count; ++k) {
    std::optional<std::string> name = d.undoStep();
    if (!name) break;
    host::printf("\nUndone: %s", name->c_str());
  }
  if (d.undoDepth() == 0) host::print("\nEverything has been undone.");
  host::RefreshDisplay();
}

}  // namespace

void undoCommand(CommandLine&) {
  host::Input n = host::GetInteger("\nEnter the number of operations to undo <1>: ", host::kNoZero | host::kNoNegative);
  if (n.status == host::InputStatus::Cancel) return;
  undoSteps(n.status == host::InputStatus::Ok ? static_cast<int>(n.value) : 1);
}

void uCommand(CommandLine&) { undoSteps(1); }

void redoCommand(CommandLine&) {
  cad::Drawing& d = host::currentDrawing();
  std::optional<std::string> name = d.redoStep();
  if (!name) {
    host::print("\nNothing to redo.");
    return;
  }
  host::printf("\nRedone: %s", name->c_str());
  host::RefreshDisplay();
}

}  // namespace shell
