// `vestrel [DRAWING ...] [--script FILE] [--save OUT]`: the interactive host.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/file_check.h"
#include "host/session.h"
#include "io/channel.h"
#include "io/console_channel.h"
#include "io/directive.h"
#include "io/script_channel.h"
#include "shell/cli_hints.h"
#include "shell/command_line.h"
#include "shell/drawing_files.h"
#include "shell/host_main.h"
#include "shell/modules.h"
#include "shell/subcommands.h"

namespace shell {

namespace {

// Answers nullopt when base::whyNotReadable gives any reason or the stream will not open;
// otherwise the whole file as raw bytes, read in binary mode so line endings pass through
// untouched. An empty file gives an empty string, not nullopt.
std::optional<std::string> readFile(const std::string& path) {
  if (!base::whyNotReadable(path).empty()) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Loads the modules on construction and unloads them on destruction. Declared after `useSession`
// in hostMain, so it is destroyed first and the modules unload while the session is still current.
struct ModuleScope {
  ModuleScope() { loadModules(); }
  ~ModuleScope() { unloadModules(); }
};

}  // namespace

// Parses the command line, checks that --save can be written, picks one input channel, makes a
// session current, opens the drawings, runs the command loop, and finally turns a script's outcome
// and the save into the exit status.
int hostMain(std::span<char*> args) {
  CLI::App app{"Vestrel's CAD host: drawings, layers and the system's commands at a Command: prompt"};
  app.name("vestrel");
  std::vector<std::string> drawings;
  std::string scriptPath, savePath;
  app.add_option("drawings", drawings, "drawing files (DXF) to open; an empty drawing when none");
  app.add_option("--script", scriptPath, "run the commands and answers of FILE instead of asking at the terminal")
      ->option_text("FILE");
  app.add_option("--save", savePath, "when the session ends well, save the current drawing to OUT")
      ->option_text("OUT");
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    // Every parse error, help requests included, leaves through cliExit, whose answer is the exit
    // status.
    return cliExit(app, e);
  }

  // A session's result is only as good as the place it goes: say at once
  // when --save cannot be written, not after the script has run.
  if (!savePath.empty())
    if (const std::string why = base::whyNotWritable(savePath); !why.empty()) {
      std::fprintf(stderr, "vestrel: --save %s: cannot write there: %s\n", savePath.c_str(), why.c_str());
      return 2;
    }

  // Both channels live in this scope for the whole run, so `channel` stays valid as long as the
  // session uses it. Exactly one of them is emplaced.
  std::optional<io::ScriptChannel> script;
  std::optional<io::ConsoleChannel> console;
  io::Channel* channel = nullptr;
  if (!scriptPath.empty()) {
    std::optional<std::string> text = readFile(scriptPath);
    if (!text) {
      std::fprintf(stderr, "vestrel: cannot read the script %s: %s\n", scriptPath.c_str(),
                   base::whyNotReadable(scriptPath).c_str());
      return 2;
    }
    script.emplace(*text, scriptPath);
    script->setOutput(stdout);
    channel = &*script;
  } else {
    console.emplace(stdin, stdout);
    channel = &*console;
  }
  // The one session of this run, current on this thread until it ends.
  host::Session session;
  session.setChannel(channel);
  host::UseSession useSession(session);
  ModuleScope modules;

  // The first argument is true only for the console and the second only for a script.
  CommandLine commandLine(!script, script.has_value());
  if (console && console->interactive()) {
    commandLine.setInteractive(true);
    // The completion lists are lambdas, called at each completion, so they see the commands and
    // layers as they are at that moment.
    console->setCommandNames([] { return CommandLine::commandNames(); });
    console->setLayerNames([] {
      std::vector<std::string> names;
      for (const cad::Layer& l : std::as_const(host::currentDrawing()).layers()) names.push_back(l.name);
      return names;
    });
  }
  // A drawing that fails to open ends the run only under a script; at the console the loop moves
  // on to the next file.
  for (const std::string& path : drawings)
    if (!openDrawingFile(path) && script) {
      std::fprintf(stdout, "\n");
      std::fprintf(stderr, "vestrel: cannot open %s; the script does not run.\n", path.c_str());
      return 1;
    }
  // The result is discarded: the call is made only for its effect, after the files are opened and
  // before the banner and the command loop.
  host::currentDrawing();
  if (console && console->interactive())
    channel->print(versionText() +
                   ": ground-stability mapping over underground mine plans.\n"
                   "HELP lists the commands and their aliases, HELP NAME tells more about one; Tab completes "
                   "names,\nUp recalls earlier lines, Esc or Ctrl-C cancels a prompt, QUIT or Ctrl-D ends the "
                   "session.\n");
  commandLine.run();
  channel->print("\n");

  // The script checks run in order (channel failure, then unknown command, then command failure)
  // and only the first that applies is reported. Any of them returns before the save, so a failed
  // script never writes --save. A console session skips all three.
  if (script && script->failed()) {
    std::fprintf(stderr, "vestrel: %s\n", script->failure().c_str());
    return 1;
  }
  if (script && commandLine.unknownCommands() > 0) {
    const std::string& name = commandLine.firstUnknown();
    // The line number is the script's last line read, taken after the loop has stopped on the
    // unknown command.
    std::fprintf(stderr, "vestrel: %s:%zu: unknown command \"%s\"%s; the script stops.\n", scriptPath.c_str(),
                 script->lastLineNumber(), name.c_str(),
                 io::looksLikeDirective(name) ? " (a dialog directive, but no dialog is open at \"Command:\")" : "");
    return 1;
  }
  if (script && commandLine.failures() > 0) {
    std::fprintf(stderr, "vestrel: %s: %s\n", scriptPath.c_str(), commandLine.firstFailure().c_str());
    return 1;
  }
  // With a console or a script that ran through, the drawing is saved only now; a failed save
  // gives exit status 1.
  if (!savePath.empty() && !saveDrawing(commandLine, host::currentDrawing(), savePath)) {
    channel->print("\n");
    return 1;
  }
  if (!savePath.empty()) channel->print("\n");
  return 0;
}

}  // namespace shell
