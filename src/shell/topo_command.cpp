// `vestrel topo FILE.tmp -o OUT.grd`: the overburden stress model on an
// input file; writes the report FILE.out and the seam stress as a grid
// file. Progress goes to stderr and Ctrl-C cancels the run.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "base/atomic_file.h"
#include "base/file_check.h"
#include "base/format.h"
#include "base/text.h"
#include "model/influence.h"
#include "model/topo_input_file.h"
#include "model/topo_model_dat.h"
#include "shell/engine_terminal.h"

namespace shell {

namespace {

// Lengths of the model file back to the seam grid's units (feet models are
// written in inches).
double lengthFactor(int unitCode) { return unitCode == 1 ? 1.0 / 12.0 : 1.0; }

// The result grid in the seam grid's units (feet models are written in
// inches).
std::string resultGrid(const model::CTopoModelDat& m) {
  const model::TopoInput& in = m.input();
  const double f = lengthFactor(in.unitCode);
  return model::TopoResultGridText(m, in.seamX * f, in.seamY * f, in.width * f);
}

// The stress unit of the result grid: psi for the inch and foot systems,
// Pascals for the metric ones (their results are listed in Pascals).
const char* stressUnit(int unitCode) { return unitCode <= 1 ? "psi" : "Pa"; }

// The model's report beside its input: ".tmp" (any case) becomes ".out",
// any other name gets ".out" appended.
std::string reportPath(const std::string& input) {
  const std::string lower = base::toLower(input);
  return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".tmp") == 0 ? input.substr(0, input.size() - 4) + ".out"
                                                                              : input + ".out";
}

}  // namespace

int topoMain(std::span<char*> args) {
  CLI::App app{"Run the overburden (topographic) stress model on an input file (.tmp) and save the seam stress grid.",
               "vestrel topo"};
  std::string file, out;
  app.add_option("FILE", file, "overburden model input file (.tmp); the report goes beside it (.out)")->required();
  app.add_option("-o,--output", out, "result grid file (.grd)")->required();
  int threads = 0;
  app.add_option("--threads", threads, "threads for the engine (default: VESTREL_THREADS, else the machine's cores)")
      ->check(CLI::Range(1, 4096));
  std::string solver = "sor";
  app.add_option("--solver", solver,
                 "how the surface load is solved: sor, the over-relaxation sweeps (default), or multigrid")
      ->check(CLI::IsMember({"multigrid", "sor"}));
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }

  // Both ends are checked before a run that can take minutes: a missing
  // input or a place the results cannot go is said at once, in words.
  if (const std::string why = base::whyNotReadable(file); !why.empty()) {
    // The model's own message, then what it means.
    std::fprintf(stderr, "Error in Opening Input File - RI1a\nvestrel topo: cannot open %s: %s\n", file.c_str(),
                 why.c_str());
    return 1;
  }
  for (const std::string& target : {out, reportPath(file)})
    if (const std::string why = base::whyNotWritable(target); !why.empty()) {
      std::fprintf(stderr, "vestrel topo: cannot write %s: %s; nothing was computed\n", target.c_str(), why.c_str());
      return 1;
    }

  model::setEngineThreads(engineThreadsWanted(threads));
  TerminalEngineFeedback fb("topo");
  model::ReadResult<model::TopoInput> input = model::ReadTopoInput(file, &fb);
  if (!input) {
    if (!input.error().message.empty()) fb.message(input.error().message);
    std::fprintf(stderr, "The Input File was not the Correct Format - OFO1\n");
    return 1;
  }
  model::CTopoModelDat m(std::move(*input));
  m.SetFeedback(&fb);
  m.SetSolver(solver == "sor" ? model::TopoSolver::Sor : model::TopoSolver::Multigrid);
  std::printf("The Input was Successfully Read\n");
  if (!m.PrintTopoEcho()) {
    std::fprintf(stderr, "Could not Write the Output File - OFO2\n");
    return 1;
  }
  std::fflush(stdout);
  if (!m.RunTopoModel()) {
    std::fprintf(stderr, "TopoModel was finished unsuccessfully!\n");
    return 1;
  }
  base::AtomicFile grid(out);
  grid.write(resultGrid(m));
  if (!grid.commit()) {
    std::fprintf(stderr, "File <%s> could not be opened to write! (%s)\n", out.c_str(), grid.whyFailed().c_str());
    return 1;
  }
  std::printf("TopoStress are save to %s\n", out.c_str());
  std::printf("The overburden stress grid (stresses in %s) was saved to %s.\n", stressUnit(m.input().unitCode), out.c_str());
  std::printf("TopoModel was finished successfully!\n");
  return 0;
}

}  // namespace shell
