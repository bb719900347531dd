#include "shell/command_line.h"

#include <exception>

#include "base/text.h"
#include "host/commands.h"
#include "host/feedback.h"
#include "io/answer.h"
#include "io/channel.h"
#include "base/nearest_names.h"
#include "shell/aliases.h"
#include "shell/break_watch.h"
#include "shell/builtin_commands.h"

namespace shell {

void CommandLine::run() {
  int endsInARow = 0;
  while (!quit_) {
    std::optional<std::string> typed = io::current().command("\nCommand: ");
    if (!typed) {
      // Ctrl-D at a terminal ends the session as QUIT does: a changed drawing
      // asks first, and Cancel goes back to "Command: ". Input that has
      // really gone (the terminal closed) ends it all the same.
      if (!interactive_ || ++endsInARow > 2) break;
      execute("QUIT");
      continue;
    }
    endsInARow = 0;
    // Ctrl-C or Esc at "Command: " (*cancel* in a script): nothing to cancel.
    if (io::isCancel(*typed)) continue;
    if (typed->empty()) {
      if (askToSave_ && !last_.empty()) execute(last_);
      continue;
    }
    execute(*typed);
  }
}

std::vector<std::string> CommandLine::commandNames() {
  std::vector<std::string> names;
  for (const Builtin& b : builtins()) names.emplace_back(b.name);
  for (const host::Command* c : host::allCommands()) names.push_back(c->localName);
  for (const Alias& a : aliases()) names.push_back(a.name);
  return names;
}

bool CommandLine::execute(std::string_view typed) {
  std::string name(base::trim(typed));
  argument_.clear();
  // "HELP LAYER": the one command that takes what follows it on its line.
  if (const size_t space = name.find(' '); space != std::string::npos) {
    const std::string first = name.substr(0, space);
    const std::optional<std::string> target = aliasedCommand(first);
    if (base::iequals(first, "HELP") || (target && base::iequals(*target, "HELP"))) {
      argument_ = base::trim(name.substr(space + 1));
      name = first;
    }
  }
  const Builtin* builtin = findBuiltin(name);
  const host::Command* command = builtin ? nullptr : host::findCommand(name);
  if (!builtin && !command)
    if (const std::optional<std::string> target = aliasedCommand(name)) {
      builtin = findBuiltin(*target);
      command = builtin ? nullptr : host::findCommand(*target);
    }
  if (!builtin && !command) {
    if (unknown_++ == 0) firstUnknown_ = name;
    if (stopOnUnknown_) quit_ = true;
    const std::vector<std::string> near = base::nearestNames(name, commandNames());
    if (!near.empty())
      host::printf("\nUnknown command \"%s\". Did you mean %s?", base::toUpper(name).c_str(), base::orList(near).c_str());
    else
      host::printf("\nUnknown command \"%s\".  Type HELP for the list of commands.", base::toUpper(name).c_str());
    return false;
  }
  last_ = name;
  const host::DocumentId doc = host::currentDocument();
  // What the command does to the drawing is one step of its undo. A command
  // that fails, or is broken off and ends there, puts everything back.
  cad::Drawing* journal = (!builtin || builtin->undoable) ? &host::currentDrawing() : nullptr;
  if (journal) journal->beginUndoStep(base::toUpper(builtin ? builtin->name : command->localName));
  BreakWatch watch(io::current());
  bool failed = false;
  {
    io::ScopedChannel watching(watch);
    // A command that fails unexpectedly ends with a message; the session goes on.
    try {
      if (builtin) builtin->run(*this);
      else command->run();
    } catch (const std::exception& e) {
      host::printf("\n%s failed: %s", base::toUpper(name).c_str(), e.what());
      failed = true;
    }
  }
  // Whether what the display shows may now differ from the drawing: a kept
  // step, a step put back (the display may have shown it half done), a
  // built-in that changes drawings outside the journal, another drawing.
  bool changed = builtin && builtin->changesDrawing && !builtin->undoable;
  if (journal && host::findDocument(doc) == journal) {
    if (failed || watch.cancelled()) {
      journal->cancelUndoStep();
      changed = true;
    } else {
      changed = journal->endUndoStep() || changed;
    }
  }
  if (changed || host::currentDocument() != doc) io::current().refresh();
  if ((builtin && builtin->changesDrawing) || command) {
    if (host::findDocument(doc)) markChanged(doc);
  }
  return true;
}

}  // namespace shell
