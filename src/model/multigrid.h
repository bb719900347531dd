// The overburden's response to a surface load solved by multigrid: the
// same five-point equations the over-relaxation sweeps solve,
//   4 u(x, y) - (four neighbours) = f(x, y),  u = 0 on the ring,
// by conjugate gradients preconditioned with one multigrid V-cycle
// (Gauss-Seidel smoothing forward before and backward after, full
// weighting, bilinear interpolation), so the preconditioner is symmetric
// on any mesh size. Sequential and deterministic.
#pragma once

#include <functional>

#include "model/engine_arrays.h"

namespace model {

struct MultigridOutcome {
  int cycles = 0;         // conjugate-gradient steps taken
  double lastChange = 0;  // largest change of u in the last step
  bool converged = false;
  bool cancelled = false;
};

// Solves for u[1..nx][1..ny] (u has a ring 0..nx+1 x 0..ny+1, kept at 0;
// its interior is the starting guess) with f[1..nx][1..ny]. Stops when a
// step changes no value by more than `tolerance`, or after `maxCycles`.
// `cancelled` is asked before every step; `progress` gets the step number
// and its largest change.
MultigridOutcome solvePoissonMultigrid(Matrix<double>& u, const Matrix<double>& f, int nx, int ny, double tolerance,
                                       int maxCycles, const std::function<bool()>& cancelled,
                                       const std::function<void(int, double)>& progress);

}  // namespace model
