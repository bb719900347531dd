// The laminated overburden's influence sums and its over-relaxation sweep,
// shared by the seam model and the overburden stress model.
//
// Each sum has a plain reference form (the loop as the model defines it)
// and a fast form: the kernel is separable into a term per X offset and one
// per Y offset, so it is tabulated once per call, and target rows are shared
// out over the cores. Every target value still adds its sources in the
// reference order, so results are the same from run to run and agree with
// the reference to rounding (1e-12 relative).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/append_file.h"
#include "model/engine_arrays.h"
#include "model/engine_feedback.h"
#include "model/lattice_convolution.h"

namespace model {

// The overburden: host modulus E and lamination parameter lambda.
struct Overburden {
  float modulus = 0;
  float lambda = 0;
};

// A regular grid of square cells: cells 1..nx x 1..ny of `cells`, cell
// width and the global position of the grid's origin (corner of cell 1,1).
struct CellGrid {
  int nx = 0, ny = 0;
  double width = 0, x0 = 0, y0 = 0;
};

// Progress and cancel of a long sum: shown on `fb` with `caption`; a cancel
// seen there sets `cancel` to 1 and ends the sum early.
struct LongWork {
  EngineFeedback& fb;
  int& cancel;
  const char* caption;
};

// Adds to target[1..nx][1..ny] the vertical stress that the closures
// source[1..ncx][1..ncy] induce at vertical distance d, with the cut-off of
// ten distances. Mirror mode uses the negated closures (the image seam).
void propagateStressReference(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target,
                              const CellGrid& tgt, double d, bool mirror, const Overburden& ob, LongWork work);
void propagateStressFast(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target, const CellGrid& tgt,
                         double d, bool mirror, const Overburden& ob, LongWork work);

// Spectra of the kernels that FFT sums have used, kept for the calls that
// follow (a run uses the same few kernels over and over). Bounded: the
// oldest are dropped first.
class KernelCache {
 public:
  std::shared_ptr<const LatticeConvolution> find(const std::vector<double>& key) const;
  void add(std::vector<double> key, std::shared_ptr<const LatticeConvolution> conv);
  void clear() { entries_.clear(); }

 private:
  std::deque<std::pair<std::vector<double>, std::shared_ptr<const LatticeConvolution>>> entries_;
};

// When the FFT forms are used.
enum class FftUse {
  Never,        // the separable sums only
  WhenCheaper,  // when they apply and cost less than the separable sum
  Always,       // whenever they apply
};

// The sum of propagateStressReference as a convolution by FFT. It applies
// when the source cell width is a whole multiple of the target's and the
// cut-off window is the same offset range for every source; otherwise (or
// when `use` finds it dearer) the separable sum runs instead. Answers true
// when the FFT form ran.
bool propagateStress(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target, const CellGrid& tgt,
                     double d, bool mirror, const Overburden& ob, LongWork work, FftUse use, KernelCache* cache);

// Adds to off[1..nxo][1..nyo] the displacement that the closures
// u[1..nx][1..ny] cause at vertical distance d (signed), with no cut-off.
void remoteDisplacementReference(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                                 double d, bool mirror, const Overburden& ob, LongWork work);
void remoteDisplacementFast(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                            double d, bool mirror, const Overburden& ob, LongWork work);
// As propagateStress for the displacements: the FFT form applies when one
// cell width is a whole multiple of the other.
bool remoteDisplacement(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                        double d, bool mirror, const Overburden& ob, LongWork work, FftUse use, KernelCache* cache);

// The number of threads the engine's parallel loops use: `n`, or the cores
// the machine has when `n` is 0 or less (the default). Results do not
// depend on the thread count.
void setEngineThreads(int n);
int engineThreads();
// Sets the calling thread's parallel loops to engineThreads() threads, no
// fewer (the runtime is not left to size them to the load average).
void useEngineThreads();

// Largest change of one sweep (signed) and where it happened.
struct SweepChange {
  double change = 0;
  int x = 0, y = 0;
};

// One Gauss-Seidel over-relaxation sweep over u[1..nx][1..ny] (u has a ring
// 0..nx+1 x 0..ny+1 that is read, not written):
//   u' = a (four neighbours) + (1 - omega) u - c rhs(x, y)
// with rhs(x, y) = total - overburden - surface - multiseam (seam form) or
// the load (topographic form, the other planes null).
SweepChange sorSweep(Matrix<double>& u, int nx, int ny, double a, double omega, double c, const Matrix<double>& total,
                     const Matrix<double>* overburden, const Matrix<double>* surface, const Matrix<double>* multiseam);

}  // namespace model

namespace model {

// Controls of an over-relaxation solution.
struct SorControl {
  float omega = 0;
  float criterion = 0;
  int maxIterations = 0;
};

// Solves the overburden's response to a surface load: sweeps of sorSweep
// over u[1..nx][1..ny] (ring kept at 0) with the load in place of the stress
// difference, while the largest change exceeds the criterion and the sweep
// limit is not passed. Every 100 sweeps the progress moves and two lines go
// to `report` (may be null); at the end "Topographic SOR took %i
// iterations to converge\n\n". With `testCancel` the cancel state is read
// before every sweep; a cancel sets `cancel` and answers -1; a diverging
// solution (non-numbers) answers -2 after its message; a solution still
// changing by more than the criterion at the sweep limit answers -3 after
// its message (SOR3: the last change, the criterion, not converged), which
// also goes to the report. Otherwise answers the number of sweeps.
// The SOR3 message of a solution that stopped at `sweeps` still changing
// by `change` against `criterion`.
std::string notConvergedMessage(int sweeps, double change, double criterion);

int solveLoadSor(Matrix<double>& u, const Matrix<double>& load, int nx, int ny, double width, const SorControl& ctl,
                 const Overburden& ob, base::AppendFile* report, bool testCancel, LongWork work);

// The same solution by multigrid (solvePoissonMultigrid), to a hundredth
// of the criterion: the cancel state is read before every cycle (-1), a
// non-number answers -2 and a solution not converged in 200 cycles -3,
// each after its message. The report gets a line per cycle and "Topographic
// multigrid took %i cycles to converge\n\n"; answers the cycles.
int solveLoadMultigrid(Matrix<double>& u, const Matrix<double>& load, int nx, int ny, double width,
                       const SorControl& ctl, const Overburden& ob, base::AppendFile* report, LongWork work);
}  // namespace model
