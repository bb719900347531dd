// Sums over source cells of a kernel that depends only on the offset
// between source and target, computed as one convolution by fast Fourier
// transform (KISS FFT, double precision).
//
// Both grids lie on one lattice: source a (1..ns) at lattice position
// a * rs, target i (1..nt) at i * rt, so the kernel is a function of the
// whole offset m = i * rt - a * rs (per axis). The kernel is transformed
// once when the convolution is built; apply() then costs two transforms.
// The transform length covers every offset that occurs, so nothing wraps
// around, and the plan is fixed by the sizes alone: the same input gives
// the same bytes on every run and every thread count.
#pragma once

#include <complex>
#include <functional>
#include <vector>

#include "model/engine_arrays.h"

namespace model {

struct LatticeAxis {
  int ns = 0, rs = 1;    // source cells and their lattice step
  int nt = 0, rt = 1;    // target cells and their lattice step
  long lo = 0, hi = -1;  // kernel offsets that count (the cut-off), within those that occur
  long first = 0;        // smallest offset that occurs: rt - ns * rs
  int size = 0;          // transform length
};

// The axis of ns sources (step rs) and nt targets (step rt) with the kernel
// cut to offsets [cutLo, cutHi]. False when the transform would be longer
// than `maxSize`.
bool makeLatticeAxis(int ns, int rs, int nt, int rt, long cutLo, long cutHi, int maxSize, LatticeAxis& ax);

// The smallest length >= n whose only prime factors are 2, 3 and 5.
int smoothLength(int n);

class LatticeConvolution {
 public:
  // kernel(mx, my) for the offsets within the axes' [lo, hi].
  LatticeConvolution(const LatticeAxis& ax, const LatticeAxis& ay, const std::function<double(long, long)>& kernel);

  // target(i, j) += scale * sum over (a, b) of kernel(i rt - a rs, j rt - b rs) * source(a, b),
  // for source[1..ns][1..ns_y] and target[1..nt][1..nt_y].
  void apply(const Matrix<double>& source, Matrix<double>& target, double scale) const;

  // Values held (for keeping a cache within bounds).
  std::size_t values() const { return spectrum_.size(); }

 private:
  LatticeAxis ax_, ay_;
  std::vector<std::complex<double>> spectrum_;  // [x][y], size ax_.size x ay_.size
};

}  // namespace model
