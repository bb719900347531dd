// `vestrel ferrok FILE.inp`: runs the laminated stress model on an input
// file. The report, the seam result files and the step code files are
// written in the current folder; progress goes to stderr and Ctrl-C
// cancels the run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "base/file_check.h"
#include "base/format.h"
#include "model/influence.h"
#include "model/model_dat.h"
#include "shell/cli_hints.h"
#include "shell/engine_terminal.h"

namespace shell {

int ferrokMain(std::span<char*> args) {
  CLI::App app{"Run the laminated stress model (Ferrok) on a model input file; results go to the current folder.",
               "vestrel ferrok"};
  std::string file;
  app.add_option("FILE", file, "model input file (.inp)")->required();
  int threads = 0;
  app.add_option("--threads", threads, "threads for the engine (default: VESTREL_THREADS, else the machine's cores)")
      ->check(CLI::Range(1, 4096));
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = cliExit(app, e);
    return code == 0 ? 0 : 2;
  }

  model::setEngineThreads(engineThreadsWanted(threads));
  const std::filesystem::path path(file);
  // Said before the run: a missing input, or a folder the results cannot
  // be written to.
  if (const std::string why = base::whyNotReadable(file); !why.empty()) {
    // The model's own message, then what it means.
    std::fprintf(stderr, "Error in Opening Input File - RI1a\nvestrel ferrok: cannot open %s: %s\n", file.c_str(),
                 why.c_str());
    return 1;
  }
  const std::string report = path.stem().string() + ".out";
  if (const std::string why = base::whyNotWritable(report); !why.empty()) {
    std::fprintf(stderr, "vestrel ferrok: cannot write the results here (%s): %s; nothing was computed\n",
                 report.c_str(), why.c_str());
    return 1;
  }
  TerminalEngineFeedback fb("ferrok");
  model::ReadResult<model::ModelInput> input = model::ReadInputFile(path.string());
  if (!input) {
    fb.message(input.error().message);
    // A step file that cannot be written is not a fault of the input.
    if (input.error().code != "RI10c") std::fprintf(stderr, "The Input File was not the Correct Format - OFO1\n");
    return 1;
  }
  model::CModelDat m(std::move(*input));
  m.SetFeedback(&fb);
  m.SetInputPath(path.string());
  m.SetInputFileName(path.filename().string());
  m.SetInputTitle(path.stem().string());
  std::printf("The Input File was Successfully Read\n");
  if (!m.PrintInputEcho()) {
    std::fprintf(stderr, "Could not Write the Output File - OFO2\n");
    return 1;
  }
  std::fflush(stdout);
  if (const model::RunResult run = m.RunModel(); !run) {
    std::fprintf(stderr, "Ferrok was finished unsuccessfully!\n");
    // What became of the result files, as information for the user.
    if (!run.note.empty()) std::printf("%s\n", run.note.c_str());
    return 1;
  }
  std::string done = "Ferrok was finished successfully!\nResults were saved to File(s):";
  for (int s = 1; s <= m.NumberOfSeams(); ++s)
    done += base::cformat("\n\t<%s.f%d> for Seam %d", m.InputTitle().c_str(), s, s);
  done += "\nTo transfer results to stability grid files:\n\t Stability Model -> Transfer Ferrok/Mulsim Results";
  std::printf("%s\n", done.c_str());
  return 0;
}

}  // namespace shell
