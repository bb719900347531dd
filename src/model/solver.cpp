// The seam solver: steps, the over-relaxation of each seam, the coupling
// between seams and with the free surface on averaged meshes, and the
// off-seam displacements.
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <ctime>
#include <vector>

#include "base/format.h"
#include "base/text_lines.h"
#include "model/format_scanner.h"
#include "model/influence.h"
#include "model/model_dat.h"

namespace model {

namespace {
// Wall-clock seconds, used only for the reported timings and the profile sums.
std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }
// A level of 0..3 reads two parts of kLevelTable. Its entry at level + 4 is the most sweeps a
// solve pass may need for the level to end; its entry at level is the factor by which
// displacements are averaged.
int threshold(int level) { return kLevelTable[level + 4]; }
int factor(int level) { return kLevelTable[level]; }
}  // namespace

void CModelDat::report(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  report_.vprintf(fmt, args);
  va_end(args);
}

void CModelDat::progressText(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  fb_->setText(base::vcformat(fmt, args));
  va_end(args);
  fb_->pump();
}

// Called on every way out of a run, including a failed initialisation; codes_ is not among the
// released arrays.
void CModelDat::releaseArrays() {
  disp_.release();
  coarse_.release();
  total_.release();
  overburden_.release();
  surface_.release();
  multiSeam_.release();
  offSeam_.release();
}

int CModelDat::InitializeModel() {
  // Only disp_ has the ring 0..nx+1 x 0..ny+1, because the boundary conditions and sweeps read it;
  // the stress arrays cover the interior only. Any failed allocation releases what was made and
  // returns 1.
  if (!dcubix(disp_, 1, in_.nSeams, 0, in_.nx + 1, 0, in_.ny + 1, *fb_) ||
      !dmatrix(coarse_, 1, in_.nx, 1, in_.ny, *fb_) || !dcubix(total_, 1, in_.nSeams, 1, in_.nx, 1, in_.ny, *fb_) ||
      !dcubix(overburden_, 1, in_.nSeams, 1, in_.nx, 1, in_.ny, *fb_) ||
      !dcubix(surface_, 1, in_.nSeams, 1, in_.nx, 1, in_.ny, *fb_) ||
      !dcubix(multiSeam_, 1, in_.nSeams, 1, in_.nx, 1, in_.ny, *fb_)) {
    releaseArrays();
    return 1;
  }
  // codes_ is allocated only when empty, so codes already in place stay until ReadStepCodes
  // overwrites them.
  if (codes_.empty() && !ccubix(codes_, 1, in_.nSeams, 1, in_.nx, 1, in_.ny, *fb_)) {
    releaseArrays();
    return 1;
  }
  const float t2 = in_.laminationThickness * in_.laminationThickness;
  const float span = 1.0f - in_.hostPoisson * in_.hostPoisson;
  // t² / (12 (1 - ν²)), square-rooted: for t = 1 and ν = 0.25 that is sqrt(1 / 11.25), about
  // 0.298.
  lamination_ = static_cast<float>(std::sqrt(static_cast<double>(t2) / (12.0 * static_cast<double>(span))));
  for (auto& p : profile) p = ProfileRecord{};
  for (int s = 1; s <= in_.nSeams; ++s) {
    inSituStress_ = -(in_.density * in_.seamZ[s]);
    disp_[s].fill(0.0);
    total_[s].fill(0.0);
    surface_[s].fill(0.0);
    multiSeam_[s].fill(0.0);
    // With topographic loading the overburden starts at zero; otherwise each seam starts at its
    // own in-situ stress, minus density times seam z.
    overburden_[s].fill(in_.topographic == 1 ? 0.0 : static_cast<double>(inSituStress_));
  }
  return 0;
}

int CModelDat::ReadStepCodes(int step) {
  std::string text;
  bool ok = base::readTextFile(stepFilePath(workDir_, step).string(), text);
  FormatScanner in(text);
  // A failed file read leaves ok false, so the loops do nothing and RC2 is shown. Rows are read
  // from y = ny down to 1 with x ascending, one character per element, skipping whitespace after
  // each. Codes read before a failure stay in codes_.
  for (int s = 1; ok && s <= in_.nSeams; ++s) {
    report("Reading in material codes for Step %i, Seam %i\n\n", step, s);
    for (int y = in_.ny; ok && y >= 1; --y)
      for (int x = 1; ok && x <= in_.nx; ++x) {
        char c;
        ok = in.next(c);
        in.skipSpace();
        if (ok) codes_[s](x, y) = c;
      }
  }
  if (ok) return 0;
  fb_->message("Error reading the fine mesh codes - RC2\n");
  return 1;
}

void CModelDat::ApplyBoundaryConditions(Matrix<double>& u) {
  // Flag 1 copies the adjacent interior row or column into that side of the ring; any other value
  // leaves that side as it is. Later sides overwrite corners: with flags 2 and 3 set, u(0, 0)
  // takes u(0, 1) and then u(1, 0), which already holds u(1, 1).
  if (in_.boundary[0] == 1)
    for (int x = 0; x <= in_.nx + 1; ++x) u(x, in_.ny + 1) = u(x, in_.ny);
  if (in_.boundary[1] == 1)
    for (int y = 0; y <= in_.ny + 1; ++y) u(in_.nx + 1, y) = u(in_.nx, y);
  if (in_.boundary[2] == 1)
    for (int x = 0; x <= in_.nx + 1; ++x) u(x, 0) = u(x, 1);
  if (in_.boundary[3] == 1)
    for (int y = 0; y <= in_.ny + 1; ++y) u(0, y) = u(1, y);
}

int CModelDat::SolveSeamSOR(int s) {
  fb_->setCaption("SOR Iterating");
  fb_->setRange(0, 100);
  fb_->setPos(0);
  // a and c stay fixed for the seam; c folds the spacing squared and 2 / (lamination_ times
  // modulus) into the relaxation factor a.
  const double a = in_.omega / 4.0;
  const float g = 2.0f / (lamination_ * in_.hostModulus);
  const double c = static_cast<double>(g) * (static_cast<double>(in_.width) * in_.width) * a;
  double change = in_.criterion + 1.0;
  int k = 1;
  while (std::fabs(change) > in_.criterion && k <= in_.maxIterations) {
    fb_->pump();
    if (fb_->cancelled()) {
      cancel = 1;
      return -1;
    }
    // Stresses are taken from the displacements before each sweep, then the ring is set from the
    // boundary flags, so the sweep reads both.
    if (ComputeElementStresses(disp_[s], total_[s], codes_[s], in_.thickness[s]) != 0) return -1;
    ApplyBoundaryConditions(disp_[s]);
    const SweepChange ch =
        sorSweep(disp_[s], in_.nx, in_.ny, a, in_.omega, c, total_[s], &overburden_[s], &surface_[s], &multiSeam_[s]);
    change = ch.change;
    if (!std::isfinite(change)) {
      fb_->message(base::cformat("The Solution Diverged (Seam %i, Sweep %i) - SOR2", s, k));
      return -1;
    }
    if (k % 100 == 0) {
      // The product is formed in long long so k * 100 cannot overflow; sweep 300 of 1000 shows 30.
      fb_->setPos(static_cast<int>(static_cast<long long>(k) * 100 / in_.maxIterations));
      fb_->setText(base::cformat("iteration number = %i, maximum displacement = %13.9lg\n", k, change));
      report("iteration number = %i, maximum displacement = %13.9lg\n", k, change);
      report("X grid location = %i, Y grid location = %i\n\n", ch.x, ch.y);
    }
    if (k == in_.maxIterations) {
      fb_->message("Maximum Number of Iterations Reached - SOR1");
      return -1;
    }
    ++k;
  }
  fb_->setCaption("");
  fb_->setPos(100);
  // Final stresses come from the converged displacements. k - 1 is the sweep count: 7 when the
  // seventh sweep converged and k became 8.
  if (ComputeElementStresses(disp_[s], total_[s], codes_[s], in_.thickness[s]) != 0) return -1;
  return k - 1;
}

void CModelDat::AverageToCoarse(int s, int f) {
  coarse_.fill(0.0);
  // Coarse cell (x + f - 1) / f collects f x f fine cells: for f = 2, fine 1 and 2 go to coarse 1,
  // and fine 3 and 4 to coarse 2.
  for (int x = 1; x <= in_.nx; ++x)
    for (int y = 1; y <= in_.ny; ++y) coarse_((x + f - 1) / f, (y + f - 1) / f) += disp_[s](x, y);
  const double area = static_cast<double>(f) * f;
  // The divide runs over the whole fine extent; cells beyond the coarse extent hold 0 from the
  // fill.
  for (int x = 1; x <= in_.nx; ++x)
    for (int y = 1; y <= in_.ny; ++y) coarse_(x, y) /= area;
}

void CModelDat::PropagateStress(const Matrix<double>& source, int ncx, int ncy, double ws, double xs, double ys,
                                Matrix<double>& target, int tnx, int tny, double w, double xt, double yt, double d,
                                bool mirror, const char* caption) {
  const CellGrid src{ncx, ncy, ws, xs, ys}, tgt{tnx, tny, w, xt, yt};
  const Overburden ob{in_.hostModulus, lamination_};
  LongWork work{*fb_, cancel, caption};
  // The Reference method uses the direct routine; any other passes fftUse(method_) and the shared
  // kernels_ to propagateStress. LongWork carries the feedback, cancel flag and caption, and
  // callers test cancel afterwards.
  if (method_ == InfluenceMethod::Reference)
    propagateStressReference(source, src, target, tgt, d, mirror, ob, work);
  else
    propagateStress(source, src, target, tgt, d, mirror, ob, work, fftUse(method_), &kernels_);
}

void CModelDat::RemoteDisplacement(const Matrix<double>& u, int snx, int sny, double w, double xs, double ys, double d,
                                   bool mirror) {
  // Chooses the routine as PropagateStress does, with the target always the off-seam grid and the
  // result going to offSeam_.
  const CellGrid src{snx, sny, w, xs, ys}, tgt{in_.offNx, in_.offNy, in_.offWidth, in_.offX, in_.offY};
  const Overburden ob{in_.hostModulus, lamination_};
  LongWork work{*fb_, cancel, "Off-Seam displacements"};
  if (method_ == InfluenceMethod::Reference)
    remoteDisplacementReference(u, src, offSeam_, tgt, d, mirror, ob, work);
  else
    remoteDisplacement(u, src, offSeam_, tgt, d, mirror, ob, work, fftUse(method_), &kernels_);
}

int CModelDat::runFirstPass(int step) {
  // Each seam is solved alone, before any coupling stresses exist, and its counts are booked under
  // level 3.
  for (int s = 1; s <= in_.nSeams; ++s) {
    progressText("Entering SOR - Step %i, Seam %i, Level %i", step, s, 3);
    report("Entering SOR - Step %i, Seam %i, Level %i\n\n", step, s, 3);
    const std::int64_t t0 = now();
    const int it = SolveSeamSOR(s);
    if (it < 0) return 1;
    const std::int64_t secs = now() - t0;
    profile[s].loops[3] += 1;
    profile[s].sorIterations[3] += static_cast<std::uint32_t>(it);
    profile[s].sorSeconds[3] += secs;
    report("SOR took %i iterations %li secs to converge - Step %i, Seam %i, Level %i\n\n", it, static_cast<long>(secs),
           step, s, 3);
  }
  return 0;
}

// The seam-to-seam and surface stresses at one level, from the seams'
// current displacements averaged by the level's factor.
int CModelDat::couplePass(int step, int level) {
  const int f = factor(level);
  coarseNx_ = in_.nx / f;
  coarseNy_ = in_.ny / f;
  coarseWidth_ = static_cast<float>(f) * in_.width;
  for (int s = 1; s <= in_.nSeams; ++s) {
    // The coupling stresses are zeroed once per pass and then built up over all source seams.
    surface_[s].fill(0.0);
    multiSeam_[s].fill(0.0);
  }
  for (int s1 = 1; s1 <= in_.nSeams; ++s1) {
    AverageToCoarse(s1, f);
    for (int s2 = 1; s2 <= in_.nSeams; ++s2) {
      if (s2 == s1) continue;
      progressText("Calculating Multi-Seam Stresses-  %i -> %i, Level %i", s1, s2, level);
      report("Calculating Interseam Stresses - Step %i, Seam %i on Seam %i, Level %i\n\n", step, s1, s2, level);
      const std::int64_t t0 = now();
      // Seam to seam uses the difference of the seam z values and no mirror. The surface loop
      // below uses their sum with a mirror, and includes the source seam itself.
      PropagateStress(coarse_, coarseNx_, coarseNy_, coarseWidth_, in_.seamX[s1], in_.seamY[s1], multiSeam_[s2], in_.nx,
                      in_.ny, in_.width, in_.seamX[s2], in_.seamY[s2],
                      static_cast<double>(in_.seamZ[s1]) - in_.seamZ[s2], false);
      if (cancel) return 1;
      const std::int64_t secs = now() - t0;
      profile[s1].interseamSeconds[level] += secs;
      report("Interseam Stress Calculation - Step %i, Seam %i on Seam %i, Level %i took %li secs.\n\n", step, s1, s2,
             level, static_cast<long>(secs));
    }
    if (in_.surfaceEffects != 1) continue;
    for (int s2 = 1; s2 <= in_.nSeams; ++s2) {
      fb_->setCaption("Mirror-Image Stresses");
      progressText("Calculating Mirror-Image Stresses, %i -> %i", s1, s2);
      report("Calculating Mirror-Image Stresses - Step %i, Seam %i on Seam %i, Level %i\n\n", step, s1, s2, level);
      const std::int64_t t0 = now();
      PropagateStress(coarse_, coarseNx_, coarseNy_, coarseWidth_, in_.seamX[s1], in_.seamY[s1], surface_[s2], in_.nx,
                      in_.ny, in_.width, in_.seamX[s2], in_.seamY[s2],
                      static_cast<double>(in_.seamZ[s1]) + in_.seamZ[s2], true);
      if (cancel) return 1;
      const std::int64_t secs = now() - t0;
      profile[s1].surfaceSeconds[level] += secs;
      report("Mirror Stress Calculation - Step %i, Seam %i on Seam %i, Level %i took %li secs.\n\n", step, s1, s2,
             level, static_cast<long>(secs));
    }
  }
  return 0;
}

// Every seam solved once more under its current stresses; `largest` is the
// most sweeps any seam needed.
int CModelDat::solvePass(int step, int level, int& largest) {
  fb_->setCaption("Calculating Seam Displacements");
  progressText("Calculating Seam Displacements ...");
  largest = 0;
  for (int s = 1; s <= in_.nSeams; ++s) {
    report("Entering SOR - Step %i, Seam %i, Level %i\n\n", step, s, level);
    progressText("Calculating Seam %i Displacements", s);
    const std::int64_t t0 = now();
    const int it = SolveSeamSOR(s);
    if (it < 0) return 1;
    const std::int64_t secs = now() - t0;
    profile[s].loops[level] += 1;
    profile[s].sorIterations[level] += static_cast<std::uint32_t>(it);
    profile[s].sorSeconds[level] += secs;
    report("SOR took %i iterations %li secs to converge - Step %i, Seam %i, Level %i\n\n", it, static_cast<long>(secs),
           step, s, level);
    largest = std::max(largest, it);
  }
  return 0;
}

// The first pass and the coupling levels of one step.
int CModelDat::solveStep(int step) {
  if (runFirstPass(step) != 0) return 1;
  // 1001 makes the first pass at level 3 couple.
  int m = 1001;
  for (int level = 3;;) {
    // A level repeats until a solve pass needs no more sweeps than its threshold; coupling is
    // skipped with one seam and no surface effects, or once the last pass needed at most one
    // sweep.
    do {
      progressText("Solving for external stresses stabilize -- Step %d, Level %d", step, level);
      if (m > 1 && (in_.nSeams >= 2 || in_.surfaceEffects == 1))
        if (couplePass(step, level) != 0) return 1;
      if (solvePass(step, level, m) != 0) return 1;
    } while (m > threshold(level));
    if (level == 0) break;
    --level;
    // Setting m above the new threshold makes the first pass of that level couple whenever the
    // threshold is at least 1.
    m = threshold(level) + 1;
  }
  return 0;
}

int CModelDat::runStep(int step) {
  for (ClosedElements& c : closed_) c.clear();
  if (ReadStepCodes(step) != 0) return 1;
  const int rc = solveStep(step);
  // The open elements that closed during the step (each named once as it
  // closed), also when the step failed.
  for (int s = 1; s <= in_.nSeams; ++s)
    if (closed_[s].count > 0)
      fb_->console(base::cformat("%i elements closed - Step %i, Seam %i\n", closed_[s].count, step, s));
  if (rc != 0) return rc;
  if (PrintStepProfile(step) != 0 || WriteSeamResults(step) != 0) return 1;
  if (in_.offSeam == 1) {
    fb_->setCaption("Off-Seam displacements");
    progressText("Calculating Off-Seam displacements ...");
    // The off-seam matrix is made on step 1 and kept for later steps; releaseArrays frees it when
    // the run finishes.
    if (step == 1 && !dmatrix(offSeam_, 1, in_.offNx, 1, in_.offNy, *fb_)) return 1;
    const std::int64_t t0 = now();
    if (OffSeamDisplacements(step) != 0) return 1;
    const std::int64_t secs = now() - t0;
    report("Time for Off-Seam Disp. Calc. for Step %i was %li secs.\n\n", step, static_cast<long>(secs));
    profile[0].offSeamSeconds += secs;
  }
  return 0;
}

RunResult CModelDat::RunModel() {
  log_.first.clear();
  pending_.clear();
  fb_->create("Ferrok in Progress ...");
  cancel = 0;
  const std::int64_t start = now();
  progressText("Initializing Data");
  std::vector<std::string> files;
  // Every exit goes through finish. A non-empty note from settleResults or a failed report close
  // turns success into failure; then the feedback is closed, arrays are released and the result is
  // built with error number 1.
  auto finish = [&](bool ok) {
    std::string note = settleResults(ok);
    if (!note.empty() && ok) ok = false;
    if (report_.isOpen() && !report_.close() && ok) {
      fb_->message("Error in Opening Output File - M1\n");
      ok = false;
    }
    fb_->destroy();
    releaseArrays();
    RunResult r = outcome(ok, 1, files);
    r.note = std::move(note);
    return r;
  };
  if (InitializeModel() != 0) return finish(false);
  if (!report_.open(outputPath(".out").string())) {
    fb_->message("Error in Opening Output File - M1\n");
    return finish(false);
  }
  // The report is listed once it is open. The seam and off-seam result files are listed before any
  // step runs, so a failed run's result still names them.
  files.push_back(outputPath(".out").string());
  report("Running on %i threads\n\n", engineThreads());
  if (in_.topographic == 1) {
    progressText("Topographic stress calculation");
    const std::int64_t t0 = now();
    if (TopographicStress() != 0) return finish(false);
    const std::int64_t secs = now() - t0;
    report("Total Time for Topographic Stress Calculations was %i secs.\n\n", static_cast<int>(secs));
    profile[0].topographicSeconds = secs;
  }
  for (int s = 1; s <= in_.nSeams; ++s) files.push_back(outputPath(base::cformat(".f%d", s)).string());
  if (in_.offSeam == 1) files.push_back(outputPath(".off").string());
  for (int k = 1; k <= in_.nSteps; ++k)
    if (runStep(k) != 0) return finish(false);
  PrintFinalProfile();
  report("Total program running time was %li secs\n\n", static_cast<long>(now() - start));
  return finish(true);
}

int CModelDat::OffSeamDisplacements(int step) {
  // offSeam_ is zeroed once, then each seam adds its direct and, with surface effects, its
  // mirrored displacements, the mirror at depth -z minus the off-seam z. A cancel stops the loop
  // and skips the write.
  offSeam_.fill(0.0);
  for (int s = 1; s <= in_.nSeams && !cancel; ++s) {
    RemoteDisplacement(disp_[s], in_.nx, in_.ny, in_.width, in_.seamX[s], in_.seamY[s],
                       static_cast<double>(in_.seamZ[s]) - in_.offZ, false);
    if (in_.surfaceEffects == 1 && !cancel)
      RemoteDisplacement(disp_[s], in_.nx, in_.ny, in_.width, in_.seamX[s], in_.seamY[s],
                         -static_cast<double>(in_.seamZ[s]) - in_.offZ, true);
  }
  if (cancel) return 1;
  return WriteOffSeamResults(step);
}

}  // namespace model
