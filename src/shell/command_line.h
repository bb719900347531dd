// The interactive host: the "Command: " loop that runs the built-in host
// commands and the commands registered in the host's command stack, on the
// drawings of the session, through the current interaction channel.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/session.h"

namespace shell {

class CommandLine {
 public:
  // askToSave (a person at a terminal): CLOSE and QUIT ask before a changed
  // drawing is dropped, and Enter at "Command: " repeats the last command;
  // a script keeps its own account with --save, and its empty lines do
  // nothing there.
  // stopOnUnknown: a command name that names none ends the run (a script
  // must not go on to read its answers as commands).
  explicit CommandLine(bool askToSave = false, bool stopOnUnknown = false)
      : askToSave_(askToSave), stopOnUnknown_(stopOnUnknown) {}

  // A person types at a terminal, where Ctrl-D is a key: at "Command: " it
  // asks about changed drawings and quits, as QUIT does.
  void setInteractive(bool interactive) { interactive_ = interactive; }

  // Asks for commands until QUIT or the end of input.
  void run();
  // Runs the command typed as `name` (any case; a built-in first, then the
  // command stack). False, with a complaint printed, when there is none.
  bool execute(std::string_view name);

  // What followed the command's name on its line (HELP LAYER), "" when nothing.
  const std::string& argument() const { return argument_; }
  // Every name a person may type at "Command: ": the host's commands, the
  // registered ones and the aliases.
  static std::vector<std::string> commandNames();

  // QUIT was given.
  bool quitting() const { return quit_; }
  void quit() { quit_ = true; }
  // The command names typed that named no command.
  int unknownCommands() const { return unknown_; }
  // The first of them, as typed ("" when none).
  const std::string& firstUnknown() const { return firstUnknown_; }

  // A command that failed where a script must not go on as if it worked (a
  // save that could not be written): the run ends with a non-zero status.
  void noteFailure(std::string message) {
    if (failures_++ == 0) firstFailure_ = std::move(message);
  }
  int failures() const { return failures_; }
  const std::string& firstFailure() const { return firstFailure_; }

  // Whether the drawing changed since it was opened or saved.
  void markChanged(host::DocumentId id) { changed_.insert(id); }
  void markSaved(host::DocumentId id) { changed_.erase(id); }
  bool changed(host::DocumentId id) const { return changed_.count(id) != 0; }
  bool askToSave() const { return askToSave_; }

 private:
  bool askToSave_;
  bool stopOnUnknown_;
  bool interactive_ = false;
  bool quit_ = false;
  int unknown_ = 0;
  std::string firstUnknown_;
  int failures_ = 0;
  std::string firstFailure_;
  std::string last_;  // the last command run
  std::string argument_;
  std::set<host::DocumentId> changed_;
};

}  // namespace shell
