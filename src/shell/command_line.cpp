#include "shell/command_line.h"

#include <exception>

#include "base/text.h"
#include "host/commands.h"
#include "host/feedback.h"
#include "io/channel.h"
#include "shell/builtin_commands.h"

namespace shell {

void CommandLine::run() {
  while (!quit_) {
    std::optional<std::string> typed = io::current().command("\nCommand: ");
    if (!typed) break;
    if (typed->empty()) {
      if (askToSave_ && !last_.empty()) execute(last_);
      continue;
    }
    execute(*typed);
  }
}

bool CommandLine::execute(std::string_view typed) {
  std::string name(base::trim(typed));
  const Builtin* builtin = findBuiltin(name);
  const host::Command* command = builtin ? nullptr : host::findCommand(name);
  if (!builtin && !command) {
    if (unknown_++ == 0) firstUnknown_ = name;
    if (stopOnUnknown_) quit_ = true;
    host::printf("\nUnknown command \"%s\".  Type HELP for the list of commands.", base::toUpper(name).c_str());
    return false;
  }
  last_ = name;
  const host::DocumentId doc = host::currentDocument();
  // A command that fails unexpectedly ends with a message; the session goes on.
  try {
    if (builtin) builtin->run(*this);
    else command->run();
  } catch (const std::exception& e) {
    host::printf("\n%s failed: %s", base::toUpper(name).c_str(), e.what());
  }
  if ((builtin && builtin->changesDrawing) || command) {
    if (host::findDocument(doc)) markChanged(doc);
  }
  return true;
}

}  // namespace shell
