/*
 * Evaluates an offset-only kernel sum as a circular convolution on one lattice, transforming the
 * kernel once in the constructor and the source per apply(). Each 2D transform is done as
 * transforms of rows along y and then of columns along x, shared over OpenMP threads. Only rows
 * that hold data are transformed forward in y, and only rows that targets read are transformed
 * back in y, because the other rows are zero or unused.
 */
#include "model/lattice_convolution.h"

#include <omp.h>

#include <algorithm>
#include <kissfft/kissfft.hh>

namespace model {

namespace {

using Cpx = std::complex<double>;

// One-dimensional transforms of length n, forward and inverse, shared by
// the threads (a kissfft plan is read-only once built).
struct Plans {
  kissfft<double> forward, inverse;
  explicit Plans(int n) : forward(static_cast<std::size_t>(n), false), inverse(static_cast<std::size_t>(n), true) {}
};

// Transforms the rows `rows` of a [nx][ny] array along y (contiguous).
void transformRows(std::vector<Cpx>& a, int ny, const std::vector<int>& rows, const kissfft<double>& plan) {
  const int n = static_cast<int>(rows.size());
#pragma omp parallel
  {
    // Each thread has its own output buffer. A row is transformed out of place and copied back.
    std::vector<Cpx> out(static_cast<std::size_t>(ny));
#pragma omp for schedule(static)
    for (int k = 0; k < n; ++k) {
      Cpx* row = a.data() + static_cast<std::size_t>(rows[static_cast<std::size_t>(k)]) * ny;
      plan.transform(row, out.data());
      std::copy(out.begin(), out.end(), row);
    }
  }
}

// Transforms every column of a [nx][ny] array along x.
void transformColumns(std::vector<Cpx>& a, int nx, int ny, const kissfft<double>& plan) {
#pragma omp parallel
  {
    // Columns are strided by ny, so each one is gathered into a per-thread buffer, transformed,
    // and scattered back.
    std::vector<Cpx> in(static_cast<std::size_t>(nx)), out(static_cast<std::size_t>(nx));
#pragma omp for schedule(static)
    for (int y = 0; y < ny; ++y) {
      for (int x = 0; x < nx; ++x) in[static_cast<std::size_t>(x)] = a[static_cast<std::size_t>(x) * ny + y];
      plan.transform(in.data(), out.data());
      for (int x = 0; x < nx; ++x) a[static_cast<std::size_t>(x) * ny + y] = out[static_cast<std::size_t>(x)];
    }
  }
}

std::vector<int> allRows(int n) {
  std::vector<int> rows(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)] = i;
  return rows;
}

}  // namespace

int smoothLength(int n) {
  // Counts up from n to the first number with no prime factor other than 2, 3 and 5: 7 gives 8, 11
  // gives 12, and n below 1 gives 1.
  for (int m = std::max(n, 1);; ++m) {
    int r = m;
    for (int p : {2, 3, 5})
      while (r % p == 0) r /= p;
    if (r == 1) return m;
  }
}

bool makeLatticeAxis(int ns, int rs, int nt, int rt, long cutLo, long cutHi, int maxSize, LatticeAxis& ax) {
  ax.ns = ns;
  ax.rs = rs;
  ax.nt = nt;
  ax.rt = rt;
  // Offsets run from target 1 against source ns (first) to target nt against source 1 (last). For
  // example, ns 3 with rs 2, and nt 4 with rt 1, gives first -5, last 2, span 8 and size 8.
  ax.first = static_cast<long>(rt) - static_cast<long>(ns) * rs;
  const long last = static_cast<long>(nt) * rt - rs;
  ax.lo = std::max(cutLo, ax.first);
  // If the cut-off range misses every offset that occurs, lo ends above hi and no kernel value is
  // set, so apply() adds nothing but rounding.
  ax.hi = std::min(cutHi, last);
  const long span = last - ax.first + 1;
  // Testing span first keeps the search in smoothLength from running past maxSize. Its rounded-up
  // length is tested again below.
  if (span > maxSize) return false;
  ax.size = smoothLength(static_cast<int>(span));
  return ax.size <= maxSize;
}

LatticeConvolution::LatticeConvolution(const LatticeAxis& ax, const LatticeAxis& ay,
                                       const std::function<double(long, long)>& kernel)
    : ax_(ax), ay_(ay) {
  const int nx = ax.size, ny = ay.size;
  spectrum_.assign(static_cast<std::size_t>(nx) * ny, Cpx(0, 0));
  // Offset m sits at index m - first: every offset that occurs has its own.
  for (long mx = ax.lo; mx <= ax.hi; ++mx)
    for (long my = ay.lo; my <= ay.hi; ++my)
      spectrum_[static_cast<std::size_t>(mx - ax.first) * ny + static_cast<std::size_t>(my - ay.first)] =
          Cpx(kernel(mx, my), 0);
  const Plans px(nx), py(ny);
  transformRows(spectrum_, ny, allRows(nx), py.forward);
  transformColumns(spectrum_, nx, ny, px.forward);
}

void LatticeConvolution::apply(const Matrix<double>& source, Matrix<double>& target, double scale) const {
  const int nx = ax_.size, ny = ay_.size;
  std::vector<Cpx> a(static_cast<std::size_t>(nx) * ny, Cpx(0, 0));
  // Source (a, b) at index (a rs - rs, b rs - rs).
  std::vector<int> sourceRows;
  // Rows other than the source rows stay zero and transform to zero, so only these are passed to
  // the forward row transform.
  for (int sa = 1; sa <= ax_.ns; ++sa) {
    const int x = (sa - 1) * ax_.rs;
    sourceRows.push_back(x);
    Cpx* row = a.data() + static_cast<std::size_t>(x) * ny;
    // A source row is read through one pointer, which assumes a Matrix row is contiguous in y.
    const double* s = &source(sa, 1);
    for (int sb = 1; sb <= ay_.ns; ++sb) row[(sb - 1) * ay_.rs] = Cpx(s[sb - 1], 0);
  }
  const Plans px(nx), py(ny);
  transformRows(a, ny, sourceRows, py.forward);
  transformColumns(a, nx, ny, px.forward);
  for (std::size_t k = 0; k < a.size(); ++k) a[k] *= spectrum_[k];
  transformColumns(a, nx, ny, px.inverse);
  // Target i reads index i rt - rs - first.
  std::vector<int> targetRows;
  for (int i = 1; i <= ax_.nt; ++i)
    targetRows.push_back(static_cast<int>(static_cast<long>(i) * ax_.rt - ax_.rs - ax_.first));
  transformRows(a, ny, targetRows, py.inverse);
  // The inverse transforms are unscaled, so dividing by nx * ny restores the convolution before
  // `scale` is applied.
  const double norm = scale / (static_cast<double>(nx) * ny);
  for (int i = 1; i <= ax_.nt; ++i) {
    const Cpx* row = a.data() + static_cast<std::size_t>(targetRows[static_cast<std::size_t>(i - 1)]) * ny;
    double* t = &target(i, 1);
    for (int j = 1; j <= ay_.nt; ++j)
      t[j - 1] += norm * row[static_cast<std::size_t>(static_cast<long>(j) * ay_.rt - ay_.rs - ay_.first)].real();
  }
}

}  // namespace model
