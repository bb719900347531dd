/*
 * Reads and checks the overburden input into a TopoInput, then runs it through CTopoModelDat. The
 * constructor derives the lamination factor and moves the heights into topoLoad. PrintTopoEcho
 * writes the report. RunTopoModel turns topoLoad into loads in place, solves them for surface
 * displacements and spreads those onto the seam on top of the datum stress. WriteTopoStress then
 * emits seamStress as grid nodes. Both runs clear log_.first first, so each RunResult carries only
 * that call's first message.
 */
#include "model/topo_model_dat.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/append_file.h"
#include "base/atomic_file.h"
#include "base/format.h"
#include "base/text.h"
#include "model/influence.h"
#include "model/report_text.h"

namespace model {

std::string topoReportPath(const std::string& path) {
  // The suffix test runs on a lowercased copy, but the cut is taken from `path` itself. So
  // "Run.TMP" becomes "Run.out", and "run.dat" becomes "run.dat.out".
  return base::endsWith(base::toLower(path), ".tmp") ? path.substr(0, path.size() - 4) + ".out" : path + ".out";
}

ReadResult<TopoInput> ReadTopoInput(const std::string& path, EngineFeedback* fb) {
  EngineFeedback quiet;
  // Without a caller's feedback, allocation reports go to a local sink and are lost; the error
  // number still comes back.
  EngineFeedback& allocFb = fb ? *fb : quiet;
  InputReader r(path);
  if (!r.load()) return r.openError(1, "Error in Opening Input File - RI1a\n");
  TopoInput in;
  in.path = path;
  if (!r.title(in.title)) return r.error(1, "Error in Reading Title - RI1a\n");

  if (r.scan("%f, %f, %f, %i\n", &in.poisson, &in.modulus, &in.laminationThickness, &in.unitCode) < 4)
    return r.error(2, "Error reading the host properties - RI2a\n");
  // Codes of 4 or more are refused before negative ones, each with its own message.
  if (in.unitCode >= 4) return r.error(2, "Can Only Specify a Unit Number up to 4 - RI2c\n");
  if (in.unitCode < 0) return r.error(2, "Unit Code Out of Range in Input File - PU1\n");
  if (!finite({in.poisson, in.modulus, in.laminationThickness}))
    return r.error(2, "The Host Properties must be Finite Numbers - RI2e\n");
  if (std::string e = rockError(in.poisson, in.modulus, in.laminationThickness); !e.empty())
    return r.error(2, std::move(e));

  if (r.scan("%12f, %3i, %3i,%12f\n", &in.width, &in.nx, &in.ny, &in.density) < 4)
    return r.error(5, "Error reading the general grid information - RI5a\n");
  if (!finite({in.width, in.density}))
    return r.error(5, "The Element Width and Overburden Density must be Finite Numbers - RI5f\n");
  if (std::string e = meshError(in.nx, in.ny, in.width); !e.empty()) return r.error(5, std::move(e));

  if (r.scan("%f, %f\n", &in.seamX, &in.seamY) < 2)
    return r.error(6, "Error reading the seam coordinate information - RI6\n");
  if (!finite({in.seamX, in.seamY}))
    return r.error(6, "The Coordinates of the Seam Origin must be Finite Numbers - RI6d\n");
  if (r.scan("%12f, %12f, %7i\n", &in.omega, &in.criterion, &in.maxIterations) < 3)
    return r.error(7, "Error reading the program control parameters - RI7a\n");
  if (std::string e = controlError(in.omega, in.criterion, in.maxIterations); !e.empty())
    return r.error(7, std::move(e));
  if (r.scan("%f, %i, %i, %f, %f, %f\n", &in.topoWidth, &in.topoNx, &in.topoNy, &in.topoX, &in.topoY, &in.datum) < 6)
    return r.error(2, "Error Reading the Topographic Header Line - RTI2a\n");
  if (!finite({in.topoWidth, in.topoX, in.topoY, in.datum}))
    return r.error(2, "The Topographic Grid Details must be Finite Numbers - RTI2d\n");
  // Unlike the grid file, there is no total to cross-check, so only the counts' sign is tested.
  if (in.topoNx <= 0 || in.topoNy <= 0) return r.error(2, "Inconsistent Data in the Topographic Header Line - RTI2b\n");
  // The stress is taken at the datum depth and spread over that distance.
  if (!(in.datum > 0)) return r.error(2, "The Topographic Datum Must Lie Above the Seam - RTI2c\n");

  // Every height needs a line of its own: a grid larger than the file can
  // hold is refused before anything is allocated.
  r.mark();
  // The product is taken in unsigned long long, so two positive int counts cannot overflow. For
  // example, a 100 x 100 grid needs 10000 lines left after the mark.
  if (static_cast<unsigned long long>(in.topoNx) * static_cast<unsigned long long>(in.topoNy) > r.scanner().linesLeft())
    return r.error(3, "Error reading the Topographic Grid Stress - RTI3\n");
  // The empty message is deliberate: the allocation failure has already been reported on allocFb.
  if (!dmatrix(in.heights, 1, in.topoNx, 1, in.topoNy, allocFb)) return r.error(3, "");
  for (int x = 1; x <= in.topoNx; ++x)
    for (int y = 1; y <= in.topoNy; ++y) {
      // One height a line, read whole: the system writes them with "%f",
      // which can take more than twelve characters.
      if (r.scan("%lf\n", &in.heights(x, y)) < 1)
        return r.error(3, "Error reading the Topographic Grid Stress - RTI3\n");
      // Each height is checked as it is read, and the message names the cell with the same 1-based
      // indices as the loop.
      if (!std::isfinite(in.heights(x, y)))
        return r.error(3, base::cformat("The Topographic Height of Cell %i,%i is not a Finite Number - RTI3b\n", x, y));
    }
  return in;
}

// reportPath_ is declared after in_, so in_.path is already moved in when topoReportPath reads it.
CTopoModelDat::CTopoModelDat(TopoInput input) : in_(std::move(input)), reportPath_(topoReportPath(in_.path)) {
  // Messages sent through fb_ reach log_, whose sink stays the null feedback until SetFeedback
  // replaces it.
  log_.to = &nullFeedback_;
  const float t2 = in_.laminationThickness * in_.laminationThickness;
  const float span = 1.0f - in_.poisson * in_.poisson;
  // lamination = sqrt(t² / (12 (1 − ν²))), with the products taken in float and the quotient in
  // double. For example, t = 12 and ν = 0.25 give 144 / 11.25 = 12.8, and its root is about 3.578.
  lamination = static_cast<float>(std::sqrt(static_cast<double>(t2) / (12.0 * static_cast<double>(span))));
  // The heights are kept only in topoLoad; in_.heights is left moved-from.
  topoLoad = std::move(in_.heights);
}

RunResult CTopoModelDat::outcome(bool ok, int number, std::vector<std::string> files) {
  // A non-zero cancel at the time of the call marks the result as cancelled.
  return RunResult::of(ok, cancel != 0, number, log_.first, std::move(files));
}

RunResult CTopoModelDat::PrintTopoEcho() {
  log_.first.clear();
  std::string out = echoHead(in_.title.c_str(), in_.poisson, in_.modulus, in_.laminationThickness);
  out += base::cformat("  SYSTEM OF UNITS       - %i\n", in_.unitCode);
  out += "\n";
  out += unitEnteredLine(in_.unitCode);
  out += unitConsistentLine(in_.unitCode);
  out += "  GENERAL MODEL DATA\n\n";
  out += base::cformat("  WIDTH OF ELEMENTS               -- %f\n", in_.width);
  out += base::cformat("  NO. OF ELEMENTS ALONG X AXIS    -- %i\n", in_.nx);
  out += base::cformat("  NO. OF ELEMENTS ALONG Y AXIS    -- %i\n", in_.ny);
  out += base::cformat("  DENSITY OF OVERBURDEN           -- %f\n", in_.density);
  out += "\n";
  out += "  GLOBAL COORDINATES OF LOCAL ORIGINS AND SEAM THICKNESSES\n";
  out += "  SEAM NO.         X           Y           Z     THICKNESS\n";
  out += base::cformat("%12.2f%12.2f\n", in_.seamX, in_.seamY);
  out += "\n";
  out += "  PROGRAM FLOW CONTROL PARAMETERS\n\n";
  out += base::cformat("  OVER RELAXATION FACTOR          -- %f\n", in_.omega);
  out += base::cformat("  MAXIMUM NO. OF ITERATIONS       -- %i\n", in_.maxIterations);
  out += base::cformat("  STRESS CONVERGENCE CRITERION    -- %f\n", in_.criterion);
  out += "\n";
  out += topographyDetails(in_.topoX, in_.topoY, in_.datum, in_.topoWidth, in_.topoNx, in_.topoNy);
  // writeEcho's non-zero return becomes the result number. The report path is listed even when
  // writing failed.
  const int rc = writeEcho(reportPath_, out, *fb_);
  return outcome(rc == 0, rc, {reportPath_});
}

RunResult CTopoModelDat::RunTopoModel() {
  log_.first.clear();
  fb_->create("Overburden Stress in Progress ...");
  fb_->setText("Topographic Stress Calculation");
  // Reset here so that a cancel from an earlier call does not stop this run.
  cancel = 0;
  base::AppendFile report;
  if (!report.open(reportPath_)) {
    // errno is saved before any other call can change it, and EIO stands in when it is zero so
    // strerror always has a reason to give.
    const int error = errno;
    fb_->message("Error in Opening Output File - TS1\n");
    tellWhyNotWritten(reportPath_, std::strerror(error != 0 ? error : EIO), *fb_);
    fb_->destroy();
    return outcome(false, 1, {});
  }
  report.printf("Running on %i threads\n\n", engineThreads());
  // Every path after the report opens ends here: it closes the report and destroys the progress
  // window. A close failure turns success into failure, but is not reported again on a run that
  // has already failed.
  auto finish = [&](bool ok) {
    if (!report.close() && ok) {
      const int error = errno;
      fb_->message("Error in Opening Output File - TS1\n");
      tellWhyNotWritten(reportPath_, std::strerror(error != 0 ? error : EIO), *fb_);
      ok = false;
    }
    fb_->destroy();
    return outcome(ok, 1, {reportPath_});
  };
  // topoDisp has a border ring 0..n+1 around the grid, which the sweeps read as neighbours. The
  // fill below holds that ring at zero.
  if (!dmatrix(seamStress, 1, in_.nx, 1, in_.ny, *fb_) ||
      !dmatrix(topoDisp, 0, in_.topoNx + 1, 0, in_.topoNy + 1, *fb_))
    return finish(false);
  for (int x = 1; x <= in_.topoNx; ++x)
    for (int y = 1; y <= in_.topoNy; ++y) topoLoad(x, y) = (topoLoad(x, y) - in_.datum) * in_.density;
  topoDisp.fill(0.0);
  const Overburden ob{in_.modulus, lamination};
  const SorControl ctl{in_.omega, in_.criterion, in_.maxIterations};
  const int sweeps = solver_ == TopoSolver::Multigrid
                         ? solveLoadMultigrid(topoDisp, topoLoad, in_.topoNx, in_.topoNy, in_.topoWidth, ctl, ob,
                                              &report, LongWork{*fb_, cancel, "Multigrid Solving"})
                         : solveLoadSor(topoDisp, topoLoad, in_.topoNx, in_.topoNy, in_.topoWidth, ctl, ob, &report,
                                        true, LongWork{*fb_, cancel, "Successive Over Relaxation Iterating"});
  // Only these two counts end in failure here. Any other negative count skips the spreading, and
  // the run then finishes according to cancel.
  if (sweeps == -2 || sweeps == -3) return finish(false);
  if (sweeps >= 0) {
    fb_->console(solver_ == TopoSolver::Multigrid
                     ? base::cformat("\nTopographic multigrid took %i cycles to converge", sweeps)
                     : base::cformat("\nTopographic SOR took %i iterations to converge", sweeps));
    fb_->setText("Propogating Topographic Stress to Seam");
    // The uniform stress at the datum depth, which the spreading then builds on.
    seamStress.fill(static_cast<double>(in_.density) * in_.datum);
    report.write("Propogating the topo. disp. to seam stresses\n\n");
    // The seam grid sits at 0,0 because topoX and topoY are already relative to it.
    const CellGrid src{in_.topoNx, in_.topoNy, in_.topoWidth, in_.topoX, in_.topoY},
        tgt{in_.nx, in_.ny, in_.width, 0.0, 0.0};
    const LongWork work{*fb_, cancel, "Stress Propogating to Seam"};
    if (method_ == InfluenceMethod::Reference)
      propagateStressReference(topoDisp, src, seamStress, tgt, in_.datum, false, ob, work);
    else
      propagateStress(topoDisp, src, seamStress, tgt, in_.datum, false, ob, work, fftUse(method_), nullptr);
  }
  // Checked after both the solve and the spread, so a cancel during either step ends the run as a
  // failure.
  if (cancel) {
    report.write("Operations are canceled by user\n\n");
    return finish(false);
  }
  return finish(true);
}

void CTopoModelDat::WriteTopoStress(std::string& out) const {
  // Rows run with y outer; each row gets an extra copy of its last value, and the last row is then
  // written once more. For example, nx = 2 and ny = 1 give s11, s21, s21, s11, s21, s21: the six
  // nodes of a 3 x 2 grid.
  for (int y = 1; y <= in_.ny; ++y) {
    for (int x = 1; x <= in_.nx; ++x) out += base::cformat("\n%f", seamStress(x, y));
    out += base::cformat("\n%f", seamStress(in_.nx, y));
  }
  for (int x = 1; x <= in_.nx; ++x) out += base::cformat("\n%f", seamStress(x, in_.ny));
  out += base::cformat("\n%f", seamStress(in_.nx, in_.ny));
}

}  // namespace model
