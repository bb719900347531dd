// `vestrel index`: the stability index for batch studies, without a drawing.
//
//   vestrel index transform IN.grd -o OUT.grd --function F --tendency T
//                           [--lower L --upper U | --threshold T]
//   vestrel index combine PROJECT.prj -o OUT.grd
//
// The arithmetic is the factor transformation wizard's and the composite
// index dialog's own (index/factor_transform.h, index/stability_project.h).
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include <CLI/CLI.hpp>

#include "base/file_check.h"
#include "base/format.h"
#include "base/text.h"
#include "geom/point.h"
#include "grid/my_grid.h"
#include "host/feedback.h"
#include "index/factor_transform.h"
#include "index/stability_project.h"

namespace shell {

namespace {

// Message boxes of the grid readers and writers become lines on stderr.
class StderrBoxes final : public host::Feedback {
 public:
  // Writes the trimmed text to stderr and answers No to any Yes/No or Yes/No/Cancel box, OK to any
  // other. Every question the grid code asks is thus declined without waiting for input.
  int messageBox(std::string_view text, host::Buttons buttons, host::Icon) override {
    const std::string_view t = base::trim(text);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(t.size()), t.data());
    return buttons == host::Buttons::YesNo || buttons == host::Buttons::YesNoCancel ? host::kIdNo : host::kIdOk;
  }
  // Plain printed text from the grid code is dropped; only message boxes reach stderr.
  void print(std::string_view) override {}
};

bool writable(const std::string& out) {
  if (const std::string why = base::whyNotWritable(out); !why.empty()) {
    std::fprintf(stderr, "%s: cannot write here: %s\n", out.c_str(), why.c_str());
    return false;
  }
  return true;
}

// Uses the error_code overload, so a missing output file (the usual case) or any filesystem error
// gives false rather than throwing. Only an existing file reached through either spelling, such as
// a link or a relative path, counts as the same.
bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

// The bounds are optionals so that "not given" differs from any number. `describe` is set by the
// --description callback, so an explicitly empty description still replaces the default title.
struct TransformOptions {
  std::string in, out, function = "linear", tendency = "normal", description;
  std::optional<double> lower, upper, threshold;
  bool describe = false;
};

// Option checks come first (exit 2), then the in-place and writability checks, then loading,
// bounds and saving (exit 1). Each check returns before anything is written.
int transform(const TransformOptions& o) {
  stability::Transform t;
  const std::string fn = base::toLower(o.function), td = base::toLower(o.tendency);
  // Any name other than step or exponential falls back to Linear. The command line's IsMember
  // check already limits the input to the three names.
  t.function = fn == "step" ? stability::TransferFunction::Step
               : fn == "exponential" ? stability::TransferFunction::Exponential
                                     : stability::TransferFunction::Linear;
  t.tendency = td == "inverse" ? stability::Tendency::Inverse : stability::Tendency::Normal;
  const bool step = t.function == stability::TransferFunction::Step;
  // Both bound mismatches are caught before any file is touched.
  if (step && o.upper) {
    std::fprintf(stderr, "--upper: the step function has one bound; give --threshold (or --lower)\n");
    return 2;
  }
  if (!step && o.threshold) {
    std::fprintf(stderr, "--threshold: only the step function has a threshold; give --lower and --upper\n");
    return 2;
  }
  if (sameFile(o.in, o.out)) {
    std::fprintf(stderr, "%s: the output would replace the input grid; nothing written\n", o.out.c_str());
    return 1;
  }
  if (!writable(o.out)) return 1;
  grid::myGrid g;
  {
    StderrBoxes boxes;
    host::ScopedFeedback scope(boxes);
    if (!g.LoadGrd(o.in, true)) {
      std::fprintf(stderr, "%s: Invalid Grid input file!\n", o.in.c_str());
      return 1;
    }
  }
  double min = 0.0, max = 0.0;
  // MinMax answers false when no cell holds data, and then `min` and `max` are not used.
  if (!g.MinMax(min, max)) {
    std::fprintf(stderr, "%s: no grid cell holds data; nothing written\n", o.in.c_str());
    return 1;
  }
  // The wizard's bounds unless given: the cell range, or its middle for Step.
  if (step) {
    // For Step, lower and upper are the same number: --threshold wins over --lower, and MidValue
    // of the cell range applies only when neither is given.
    t.lower = t.upper = o.threshold ? *o.threshold : o.lower ? *o.lower : stability::MidValue(min, max);
  } else {
    // Each bound falls back separately. For example, cells from 2 to 10 with only --lower 4 give
    // lower 4 and upper 10.
    t.lower = o.lower.value_or(min);
    t.upper = o.upper.value_or(max);
  }
  // CLI11 can parse values such as inf or nan into the optionals, so they are rejected here.
  if (!std::isfinite(t.lower) || !std::isfinite(t.upper)) {
    std::fprintf(stderr, "the bounds must be finite numbers\n");
    return 2;
  }
  if (!stability::BoundsAccepted(t)) {
    // The extra hint is printed only when the range is flat and neither bound was given. In that
    // case both bounds came from the cell range and are equal.
    if (std::fabs(max - min) <= geom::kZero && !o.lower && !o.upper)
      std::fprintf(stderr, "%s: Value interval is very small! (every cell holds %f)\n", o.in.c_str(), min);
    std::fprintf(stderr, "Limit bound error: Upper limit has to greater than lower limit! (lower %f, upper %f); "
                 "nothing written\n", t.lower, t.upper);
    return 1;
  }
  // Uses the description when one was given, even an empty one. Otherwise a title "Slope" becomes
  // "Slope Index", and an empty title stays empty.
  g.SetTitle(o.describe ? o.description : g.Title().empty() ? std::string() : g.Title() + " Index");
  stability::TransformGrid(g, t);
  StderrBoxes boxes;
  // This scope lasts to the function's end, so any message box from SaveGrd also goes to stderr.
  host::ScopedFeedback scope(boxes);
  if (!g.SaveGrd(o.out)) return 1;
  std::printf("Index has been saved to grid file< %s >\n", o.out.c_str());
  if (step)
    std::printf("%s, %s, threshold %f\n", fn.c_str(), td.c_str(), t.lower);
  else
    std::printf("%s, %s, lower %f, upper %f\n", fn.c_str(), td.c_str(), t.lower, t.upper);
  return 0;
}

// Reading, completeness, trailing lines, emptiness and every weighting are all checked before any
// grid is summed, so a bad project writes nothing.
int combine(const std::string& prj, const std::string& out) {
  if (!writable(out)) return 1;
  stability::ProjectFile project;
  int error = 0;
  if (!stability::ReadProjectFile(prj, project, error)) {
    // `error` is printed both as a number and through std::strerror.
    std::fprintf(stderr, "File could not be opened: %d (%s: %s)\n", error, prj.c_str(), std::strerror(error));
    return 1;
  }
  if (!project.complete) {
    std::fprintf(stderr, "%s: the project ends after %zu of its %d entries; nothing written\n", prj.c_str(),
                 project.entries.size(), project.declared);
    return 1;
  }
  if (project.extraLines > 0) {
    std::fprintf(stderr, "%s: %d lines follow the project's %d entries; nothing written\n", prj.c_str(),
                 project.extraLines, project.declared);
    return 1;
  }
  if (project.entries.empty()) {
    std::fprintf(stderr, "%s: the project has no factors; nothing written\n", prj.c_str());
    return 1;
  }
  for (size_t k = 0; k < project.entries.size(); ++k) {
    const stability::ProjectEntry& e = project.entries[k];
    if (!stability::WeightingAccepted(e.weighting)) {
      std::fprintf(stderr, "%s:%zu: Weighting Factor must larger than zero! (factor %s, weighting \"%s\")\n",
                   prj.c_str(), 5 + 4 * k, e.name.c_str(), e.weighting.c_str());
      return 1;
    }
  }
  // The project's name as given (the composite's title holds it, as the
  // dialog's holds the name its file dialog answered).
  const std::string& name = prj;
  StderrBoxes boxes;
  host::ScopedFeedback scope(boxes);
  grid::myGrid composite;
  double total = 0.0;
  std::string failure;
  // Fills `composite` and the summed weight `total`. On failure it leaves a message in `failure`
  // and nothing is saved.
  if (!stability::SumWeightedGrids(project.entries, name, composite, total, failure)) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
  }
  // The composite is finished with the summed weight before it is saved.
  stability::FinishComposite(composite, total);
  if (!composite.SaveGrd(out)) return 1;
  std::printf("Final Index saved to grid file: %s\n", out.c_str());
  std::printf("%zu factors, total weight %g\n", project.entries.size(), total);
  return 0;
}

}  // namespace

int indexMain(std::span<char*> args) {
  CLI::App app{"The stability index: factor grids turned into indices (0 to 100) and combined with weights.",
               "vestrel index"};
  // Exactly one subcommand must be given, so a run that is not `transform` is `combine`.
  app.require_subcommand(1);
  TransformOptions t;
  CLI::App* tr = app.add_subcommand("transform", "Turn a factor grid into an index grid (0 to 100).");
  tr->add_option("IN", t.in, "factor grid (.grd)")->required();
  tr->add_option("-o,--output", t.out, "index grid to write (.grd)")->required();
  // IsMember ignores case here, and transform lowercases the names again before comparing them.
  tr->add_option("--function", t.function, "linear (default), step or exponential (the square of linear)")
      ->check(CLI::IsMember({"linear", "step", "exponential"}, CLI::ignore_case));
  tr->add_option("--tendency", t.tendency,
                 "normal (default): the index rises with the value; inverse: it falls")
      ->check(CLI::IsMember({"normal", "inverse"}, CLI::ignore_case));
  tr->add_option("--lower", t.lower, "lower bound (default: the lowest cell value)");
  tr->add_option("--upper", t.upper, "upper bound (default: the highest cell value)");
  tr->add_option("--threshold", t.threshold, "the step's threshold (default: the middle of the cell range)");
  tr->add_option("--description", t.description, "title of the index grid (default: the input's title + \" Index\")")
      ->each([&t](const std::string&) { t.describe = true; });
  std::string prj, out;
  CLI::App* co = app.add_subcommand("combine", "Combine a project's index grids into the composite stability index.");
  co->add_option("PROJECT", prj, "index project (.prj) as the Stability Index Generation dialog saves it")
      ->required();
  co->add_option("-o,--output", out, "composite index grid to write (.grd)")->required();
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::ParseError& e) {
    // app.exit prints the help or the error. An answer of 0 (as for --help) stays 0, and anything
    // else becomes 2.
    const int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (tr->parsed()) return transform(t);
  return combine(prj, out);
}

}  // namespace shell
