/*
 * Solves the five-point Poisson system by conjugate gradients, with one multigrid V-cycle as the
 * preconditioner. solvePoissonMultigrid builds a stack of Level grids, each about half the size of
 * the last. It keeps its iterate, residual and direction vectors in the top level's layout. Each
 * preconditioning copies the residual into the top level's f and calls vcycle, which recurses down
 * the stack and leaves M r in that level's u. No loop writes a ring entry, so rings stay zero and
 * stand for the boundary.
 */
#include "model/multigrid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace model {

namespace {

// One level: values with a ring, (nx + 2) x (ny + 2), row-major in x.
struct Level {
  int nx = 0, ny = 0;
  std::vector<double> u, f, r;
  Level(int x, int y) : nx(x), ny(y), u(size(), 0.0), f(size(), 0.0), r(size(), 0.0) {}
  std::size_t size() const { return static_cast<std::size_t>(nx + 2) * static_cast<std::size_t>(ny + 2); }
  // Neighbours in x lie ny + 2 apart and neighbours in y are adjacent; with ny = 3, point (2, 1)
  // sits at 2 * 5 + 1 = 11.
  std::size_t at(int x, int y) const { return static_cast<std::size_t>(x) * (ny + 2) + static_cast<std::size_t>(y); }
};

// 4 u - neighbours at (x, y).
inline double apply(const std::vector<double>& u, const Level& l, int x, int y) {
  const std::size_t k = l.at(x, y), s = static_cast<std::size_t>(l.ny + 2);
  // At points next to the boundary this reads ring values, so it matches u = 0 on the ring only
  // while those entries are zero.
  return 4.0 * u[k] - u[k - s] - u[k + s] - u[k - 1] - u[k + 1];
}

void smoothForward(Level& l) {
  const std::size_t s = static_cast<std::size_t>(l.ny + 2);
  for (int x = 1; x <= l.nx; ++x)
    for (int y = 1; y <= l.ny; ++y) {
      const std::size_t k = l.at(x, y);
      l.u[k] = 0.25 * (l.f[k] + l.u[k - s] + l.u[k + s] + l.u[k - 1] + l.u[k + 1]);
    }
}

// The same Gauss-Seidel update visited in reverse order. Pairing forward sweeps before the coarse
// correction with these after it makes the V-cycle a symmetric operator, as conjugate gradients
// needs of its preconditioner.
void smoothBackward(Level& l) {
  const std::size_t s = static_cast<std::size_t>(l.ny + 2);
  for (int x = l.nx; x >= 1; --x)
    for (int y = l.ny; y >= 1; --y) {
      const std::size_t k = l.at(x, y);
      l.u[k] = 0.25 * (l.f[k] + l.u[k - s] + l.u[k + s] + l.u[k - 1] + l.u[k + 1]);
    }
}

// One V-cycle on levels[i..] from u = 0: u ~ A^-1 f. Symmetric in f.
void vcycle(std::vector<std::unique_ptr<Level>>& levels, std::size_t i) {
  Level& l = *levels[i];
  std::fill(l.u.begin(), l.u.end(), 0.0);
  // The coarsest level is only smoothed, with twenty forward-backward pairs from zero and no
  // further recursion.
  if (i + 1 == levels.size()) {
    for (int k = 0; k < 20; ++k) {
      smoothForward(l);
      smoothBackward(l);
    }
    return;
  }
  smoothForward(l);
  smoothForward(l);
  for (int x = 1; x <= l.nx; ++x)
    for (int y = 1; y <= l.ny; ++y) l.r[l.at(x, y)] = l.f[l.at(x, y)] - apply(l.u, l, x, y);
  Level& c = *levels[i + 1];
  // Full weighting onto coarse point (X, Y) = fine (2X, 2Y); the coarse
  // equations have twice the spacing, so four times the right-hand side.
  for (int X = 1; X <= c.nx; ++X)
    for (int Y = 1; Y <= c.ny; ++Y) {
      // Example: a fine nx of 5 gives a coarse nx of 2, so coarse 1 and 2 sit on fine 2 and 4, and
      // the weights reach fine 1 to 5. Fine ring residuals are zero and add nothing.
      const int x = 2 * X, y = 2 * Y;
      auto r = [&](int a, int b) { return l.r[l.at(a, b)]; };
      const double w = 4 * r(x, y) + 2 * (r(x - 1, y) + r(x + 1, y) + r(x, y - 1) + r(x, y + 1)) +
                       (r(x - 1, y - 1) + r(x - 1, y + 1) + r(x + 1, y - 1) + r(x + 1, y + 1));
      c.f[c.at(X, Y)] = 4.0 * w / 16.0;
    }
  vcycle(levels, i + 1);
  // Bilinear interpolation of the coarse correction (the transpose of the
  // weighting, times four).
  for (int x = 1; x <= l.nx; ++x)
    for (int y = 1; y <= l.ny; ++y) {
      // Even fine points coincide with coarse x / 2; odd ones lie between X0 and X0 + 1. For x = 1
      // that pair is the ring and coarse 1, giving half of coarse 1, because coarse indices
      // outside 1..nx count as zero.
      const int X0 = x / 2, Y0 = y / 2;
      const bool ox = x % 2 != 0, oy = y % 2 != 0;
      auto e = [&](int X, int Y) { return X >= 1 && X <= c.nx && Y >= 1 && Y <= c.ny ? c.u[c.at(X, Y)] : 0.0; };
      double v;
      if (!ox && !oy)
        v = e(X0, Y0);
      else if (ox && !oy)
        v = 0.5 * (e(X0, Y0) + e(X0 + 1, Y0));
      else if (!ox && oy)
        v = 0.5 * (e(X0, Y0) + e(X0, Y0 + 1));
      else
        v = 0.25 * (e(X0, Y0) + e(X0 + 1, Y0) + e(X0, Y0 + 1) + e(X0 + 1, Y0 + 1));
      l.u[l.at(x, y)] += v;
    }
  smoothBackward(l);
  smoothBackward(l);
}

}  // namespace

MultigridOutcome solvePoissonMultigrid(Matrix<double>& u, const Matrix<double>& f, int nx, int ny, double tolerance,
                                       int maxCycles, const std::function<bool()>& cancelled,
                                       const std::function<void(int, double)>& progress) {
  std::vector<std::unique_ptr<Level>> levels;
  levels.push_back(std::make_unique<Level>(nx, ny));
  // Levels halve, rounding down, while both sizes exceed 2: 40 x 40 gives 40, 20, 10, 5, 2. A side
  // of 2 or less leaves one level, which vcycle only smooths.
  while (levels.back()->nx > 2 && levels.back()->ny > 2)
    levels.push_back(std::make_unique<Level>(levels.back()->nx / 2, levels.back()->ny / 2));
  Level& top = *levels[0];
  const std::size_t n = top.size();
  std::vector<double> x(n, 0.0), r(n, 0.0), p(n, 0.0), ap(n, 0.0);
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) x[top.at(i, j)] = u(i, j);
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) r[top.at(i, j)] = f(i, j) - apply(x, top, i, j);
  auto precondition = [&]() {
    top.f = r;
    vcycle(levels, 0);
  };
  auto dot = [&](const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) s += a[top.at(i, j)] * b[top.at(i, j)];
    return s;
  };
  MultigridOutcome out;
  precondition();
  p = top.u;
  double rz = dot(r, top.u);
  while (out.cycles < maxCycles) {
    if (cancelled && cancelled()) {
      out.cancelled = true;
      break;
    }
    if (rz == 0) {  // nothing left to solve
      out.converged = true;
      break;
    }
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) ap[top.at(i, j)] = apply(p, top, i, j);
    const double alpha = rz / dot(p, ap);
    double largest = 0;
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) {
        const std::size_t k = top.at(i, j);
        const double step = alpha * p[k];
        x[k] += step;
        r[k] -= alpha * ap[k];
        largest = std::max(largest, std::fabs(step));
      }
    ++out.cycles;
    out.lastChange = largest;
    if (progress) progress(out.cycles, largest);
    if (!std::isfinite(largest)) break;
    if (largest <= tolerance) {
      out.converged = true;
      break;
    }
    precondition();
    const double rzNew = dot(r, top.u);
    const double beta = rzNew / rz;
    rz = rzNew;
    for (int i = 1; i <= nx; ++i)
      for (int j = 1; j <= ny; ++j) {
        const std::size_t k = top.at(i, j);
        p[k] = top.u[k] + beta * p[k];
      }
  }
  // The iterate is copied back whether the loop converged, was cancelled, ran out of cycles or
  // broke on a non-finite step; with maxCycles of zero or less, u gets back its own interior.
  for (int i = 1; i <= nx; ++i)
    for (int j = 1; j <= ny; ++j) u(i, j) = x[top.at(i, j)];
  return out;
}

}  // namespace model
