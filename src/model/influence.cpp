#include "model/influence.h"

#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "base/format.h"
#include "model/multigrid.h"
#include "model/sor_sweep.h"

namespace model {

namespace {

constexpr double kEightPi = 25.132741228718345;

// Kernel constants of one propagation.
struct Kernel {
  double k;      // E / (lambda 8 pi d^2)
  double b;      // 4 lambda |d|
  double reach;  // cut-off in target elements
};

Kernel kernelFor(double d, double w, const Overburden& ob) {
  Kernel kn;
  kn.k = static_cast<double>(ob.modulus) / (static_cast<double>(ob.lambda) * kEightPi * (d * d));
  const float fourLambda = 4.0f * ob.lambda;
  kn.b = static_cast<double>(fourLambda) * std::fabs(d);
  kn.reach = 10.0 * std::fabs(d) / w;
  return kn;
}

// Truncation toward zero of a window bound, kept within int range.
int truncBound(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

// The target window [lo, hi] of a source centred at `centre` (target
// element units), clamped to 1..n; empty when lo > hi.
void window(double centre, double reach, int n, int& lo, int& hi) {
  lo = truncBound(centre - reach - 0.5);
  hi = truncBound(centre + reach + 0.5);
  if (lo < 1) lo = 1;
  if (hi < 1) hi = 0;
  if (hi > n) hi = n;
  if (lo > n) lo = n + 1;
}

// Start and end of a long sum on the progress window.
void beginWork(LongWork& work) {
  work.fb.setCaption(work.caption);
  work.fb.setRange(0, 100);
  work.fb.setPos(0);
}
void endWork(LongWork& work) {
  work.fb.setCaption("");
  work.fb.setPos(100);
}
// Position and cancel test before source row `row` of `rows`; false when cancelled.
bool rowCheck(LongWork& work, int row, int rows) {
  work.fb.setPos(100 * row / rows);
  work.fb.pump();
  if (work.fb.cancelled()) {
    work.cancel = 1;
    return false;
  }
  return true;
}

}  // namespace

namespace {
std::atomic<int> gThreads{0};
}  // namespace

void setEngineThreads(int n) { gThreads = n > 0 ? n : 0; }

int engineThreads() {
  const int n = gThreads.load();
  return n > 0 ? n : std::max(1, omp_get_num_procs());
}

void useEngineThreads() {
  omp_set_dynamic(0);
  omp_set_num_threads(engineThreads());
}

void propagateStressReference(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target,
                              const CellGrid& tgt, double d, bool mirror, const Overburden& ob, LongWork work) {
  beginWork(work);
  const Kernel kn = kernelFor(d, tgt.width, ob);
  const double w = tgt.width, ws = src.width;
  const double ratio = ws / w, ox = (src.x0 - tgt.x0) / w, oy = (src.y0 - tgt.y0) / w;
  const double sign = mirror ? -1.0 : 1.0;
  for (int ic = 1; ic <= src.nx; ++ic) {
    if (!rowCheck(work, ic, src.nx)) return;
    for (int jc = 1; jc <= src.ny; ++jc) {
      const double cx = (ic - 0.5) * ratio + 0.5 + ox, cy = (jc - 0.5) * ratio + 0.5 + oy;
      int ilo, ihi, jlo, jhi;
      window(cx, kn.reach, tgt.nx, ilo, ihi);
      window(cy, kn.reach, tgt.ny, jlo, jhi);
      const double s = sign * source(ic, jc);
      for (int i = ilo; i <= ihi; ++i)
        for (int j = jlo; j <= jhi; ++j) {
          const double dx = (i - 0.5) * w + tgt.x0 - ((ic - 0.5) * ws + src.x0);
          const double dy = (j - 0.5) * w + tgt.y0 - ((jc - 0.5) * ws + src.y0);
          const double q = (dx * dx + dy * dy) / kn.b;
          target(i, j) += std::exp(-q) * kn.k * (ws * ws) * s * (q - 1.0);
        }
    }
  }
  endWork(work);
}

namespace {

// Per-axis tables of a separable kernel: for target index t (1..nt) and
// source index c (1..nc), q = dist^2 / b and e = exp(-q), stored [c][t] so
// a source's row of targets is contiguous.
struct AxisTable {
  int nt = 0;
  std::vector<double> q, e;
  std::vector<int> lo, hi;  // target window of each source (1-based, c = 1..nc)
  // Row of source c; entry t - 1 belongs to target t.
  const double* qRow(int c) const { return q.data() + static_cast<std::size_t>(c - 1) * nt; }
  const double* eRow(int c) const { return e.data() + static_cast<std::size_t>(c - 1) * nt; }
};

// `windowed`: only targets inside the cut-off window are tabulated (the
// rest of the window bounds span everything).
AxisTable axisTable(int nt, double wt, double t0, int nc, double wc, double c0, double b, double reach, bool windowed) {
  AxisTable tab;
  tab.nt = nt;
  tab.q.assign(static_cast<std::size_t>(nt) * nc, 0.0);
  tab.e.assign(static_cast<std::size_t>(nt) * nc, 0.0);
  tab.lo.assign(static_cast<std::size_t>(nc) + 1, 1);
  tab.hi.assign(static_cast<std::size_t>(nc) + 1, nt);
  const double ratio = wc / wt, offset = (c0 - t0) / wt;
  for (int c = 1; c <= nc; ++c) {
    int lo = 1, hi = nt;
    if (windowed) window((c - 0.5) * ratio + 0.5 + offset, reach, nt, lo, hi);
    tab.lo[c] = lo;
    tab.hi[c] = hi;
    double* q = tab.q.data() + static_cast<std::size_t>(c - 1) * nt;
    double* e = tab.e.data() + static_cast<std::size_t>(c - 1) * nt;
    for (int t = lo; t <= hi; ++t) {
      const double dist = (t - 0.5) * wt + t0 - ((c - 0.5) * wc + c0);
      q[t - 1] = dist * dist / b;
      e[t - 1] = std::exp(-q[t - 1]);
    }
  }
  return tab;
}

// Source rows are taken in blocks (in order); between blocks the progress
// window is updated and the cancel state read on the calling thread.
int blockRows(int rows) { return std::max(1, rows / 50); }

// Below this many kernel evaluations (some milliseconds of work) a block is
// summed on one thread: on a busy machine waiting for a thread the system
// has put aside costs more than the thread saves.
constexpr double kParallelPairs = 2e7;

// Adds the sources (ic, 1..ncy) of one source row to target row i: `rowScale`
// carries K ws^2 and the X factor of the kernel, `qx1` its X term less 1.
// Built for AVX2 as well where the processor has it; lanes hold different
// targets, so every target adds its sources in the same order either way.
__attribute__((target_clones("avx2", "default"))) void addSourceRow(double* out, const double* sources, int ncy,
                                                                    double rowScale, double qx1, const AxisTable& ty) {
  for (int jc = 1; jc <= ncy; ++jc) {
    const double f = rowScale * sources[jc - 1];
    if (f == 0.0) continue;
    const double* qy = ty.qRow(jc);
    const double* ey = ty.eRow(jc);
    const int jlo = ty.lo[jc], jhi = ty.hi[jc];
    for (int j = jlo - 1; j < jhi; ++j) out[j] += f * ey[j] * (qx1 + qy[j]);
  }
}

}  // namespace

void propagateStressFast(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target, const CellGrid& tgt,
                         double d, bool mirror, const Overburden& ob, LongWork work) {
  useEngineThreads();
  beginWork(work);
  const Kernel kn = kernelFor(d, tgt.width, ob);
  const double ws2 = src.width * src.width;
  const double scale = (mirror ? -1.0 : 1.0) * kn.k * ws2;
  const AxisTable tx = axisTable(tgt.nx, tgt.width, tgt.x0, src.nx, src.width, src.x0, kn.b, kn.reach, true);
  const AxisTable ty = axisTable(tgt.ny, tgt.width, tgt.y0, src.ny, src.width, src.y0, kn.b, kn.reach, true);
  const int step = blockRows(src.nx);
  for (int first = 1; first <= src.nx; first += step) {
    if (!rowCheck(work, first, src.nx)) return;
    const int last = std::min(src.nx, first + step - 1);
    const double span = std::min<double>(tgt.nx, 2 * kn.reach + 2) * std::min<double>(tgt.ny, 2 * kn.reach + 2);
    const bool parallel = double(last - first + 1) * src.ny * span > kParallelPairs;
#pragma omp parallel for schedule(dynamic, 4) if (parallel)
    for (int i = 1; i <= tgt.nx; ++i) {
      double* out = &target(i, 1);  // out[j - 1] is target(i, j)
      for (int ic = first; ic <= last; ++ic) {
        if (i < tx.lo[ic] || i > tx.hi[ic]) continue;
        const double qx = tx.qRow(ic)[i - 1], ex = tx.eRow(ic)[i - 1];
        addSourceRow(out, &source(ic, 1), src.ny, scale * ex, qx - 1.0, ty);
      }
    }
  }
  endWork(work);
}

void remoteDisplacementReference(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                                 double d, bool mirror, const Overburden& ob, LongWork work) {
  const double g = 1.0 / (static_cast<double>(ob.lambda) * kEightPi * d);
  const float fourLambda = 4.0f * ob.lambda;
  const double b = static_cast<double>(fourLambda) * std::fabs(d);
  const double w = src.width, wo = tgt.width;
  const double sign = mirror ? -1.0 : 1.0;
  for (int x = 1; x <= src.nx; ++x) {
    for (int y = 1; y <= src.ny; ++y) {
      const double s = sign * u(x, y);
      for (int io = 1; io <= tgt.nx; ++io)
        for (int jo = 1; jo <= tgt.ny; ++jo) {
          const double dx = (io - 0.5) * wo + tgt.x0 - ((x - 0.5) * w + src.x0);
          const double dy = (jo - 0.5) * wo + tgt.y0 - ((y - 0.5) * w + src.y0);
          off(io, jo) += std::exp(-(dx * dx + dy * dy) / b) * g * (w * w) * s;
        }
    }
    if (x % 10 == 0) {
      work.fb.console(base::cformat("Calculating Remote Displacement for Row %i\n", x));
      if (!rowCheck(work, x, src.nx)) return;
    }
  }
}

void remoteDisplacementFast(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                            double d, bool mirror, const Overburden& ob, LongWork work) {
  useEngineThreads();
  const double g = 1.0 / (static_cast<double>(ob.lambda) * kEightPi * d);
  const float fourLambda = 4.0f * ob.lambda;
  const double b = static_cast<double>(fourLambda) * std::fabs(d);
  const double scale = (mirror ? -1.0 : 1.0) * g * (src.width * src.width);
  // Tables indexed [source][target]: no cut-off, every pair counts.
  const AxisTable tx = axisTable(tgt.nx, tgt.width, tgt.x0, src.nx, src.width, src.x0, b, 0, false);
  const AxisTable ty = axisTable(tgt.ny, tgt.width, tgt.y0, src.ny, src.width, src.y0, b, 0, false);
  for (int first = 1; first <= src.nx; first += 10) {
    const int last = std::min(src.nx, first + 9);
    const bool parallel = double(last - first + 1) * src.ny * tgt.nx * tgt.ny > kParallelPairs;
#pragma omp parallel for schedule(static) if (parallel)
    for (int io = 1; io <= tgt.nx; ++io) {
      double* out = &off(io, 1);
      for (int x = first; x <= last; ++x) {
        const double ex = tx.eRow(x)[io - 1];
        for (int y = 1; y <= src.ny; ++y) {
          const double f = scale * u(x, y) * ex;
          if (f == 0.0) continue;
          const double* ey = ty.eRow(y);
          for (int jo = 0; jo < tgt.ny; ++jo) out[jo] += f * ey[jo];
        }
      }
    }
    if (last % 10 == 0) {
      work.fb.console(base::cformat("Calculating Remote Displacement for Row %i\n", last));
      if (!rowCheck(work, last, src.nx)) return;
    }
  }
}

std::shared_ptr<const LatticeConvolution> KernelCache::find(const std::vector<double>& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return nullptr;
}

void KernelCache::add(std::vector<double> key, std::shared_ptr<const LatticeConvolution> conv) {
  // About 100 MB of spectra at most.
  constexpr std::size_t kMaxValues = std::size_t{6} << 20;
  std::size_t held = conv->values();
  for (const auto& e : entries_) held += e.second->values();
  while (!entries_.empty() && held > kMaxValues) {
    held -= entries_.front().second->values();
    entries_.pop_front();
  }
  entries_.emplace_back(std::move(key), std::move(conv));
}

namespace {

// Longest transform the FFT forms use along one axis, and most values in
// all (a quarter of a gigabyte of complex values).
constexpr int kMaxTransform = 8192;
constexpr double kMaxTransformValues = double(1 << 24);

bool smallEnough(const LatticeAxis& ax, const LatticeAxis& ay) {
  return static_cast<double>(ax.size) * ay.size <= kMaxTransformValues;
}

// The lattice both grids lie on when one cell width is a whole multiple of
// the other: its step `g` and the steps of the source (rs) and the target
// (rt) in lattice units.
bool commonLattice(double ws, double wt, double& g, int& rs, int& rt) {
  if (!(ws > 0) || !(wt > 0)) return false;
  const double big = std::max(ws, wt), small = std::min(ws, wt);
  const double r = std::round(big / small);
  if (r < 1 || r > 1e4 || std::fabs(r * small - big) > 1e-12 * big) return false;
  g = small;
  rs = ws >= wt ? static_cast<int>(r) : 1;
  rt = ws >= wt ? 1 : static_cast<int>(r);
  return true;
}

// The convolution of a kernel, from the cache or built (and kept).
std::shared_ptr<const LatticeConvolution> convolutionFor(KernelCache* cache, std::vector<double> key,
                                                         const LatticeAxis& ax, const LatticeAxis& ay,
                                                         const std::function<double(long, long)>& kernel) {
  if (cache)
    if (auto c = cache->find(key)) return c;
  auto c = std::make_shared<const LatticeConvolution>(ax, ay, kernel);
  if (cache) cache->add(std::move(key), c);
  return c;
}

// Cost of an FFT sum relative to one kernel evaluation of the separable sum.
double fftCost(const LatticeAxis& ax, const LatticeAxis& ay) {
  const double n = static_cast<double>(ax.size) * ay.size;
  return 40.0 * n * std::log2(n);
}

// The cut-off window of propagateStressReference as offsets m = i - a rs of
// the target index from the source's lattice position, when it is the same
// for every source along the axis.
bool windowOffsets(int ns, int rs, double ratio, double offset, double reach, long& lo, long& hi) {
  for (int a = 1; a <= ns; ++a) {
    const double c = (a - 0.5) * ratio + 0.5 + offset;
    const long l = static_cast<long>(std::floor(std::clamp(c - reach - 0.5, -1e12, 1e12))) - static_cast<long>(a) * rs;
    const long h = static_cast<long>(std::floor(std::clamp(c + reach + 0.5, -1e12, 1e12))) - static_cast<long>(a) * rs;
    if (a == 1) {
      lo = l;
      hi = h;
    } else if (l != lo || h != hi) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool propagateStress(const Matrix<double>& source, const CellGrid& src, Matrix<double>& target, const CellGrid& tgt,
                     double d, bool mirror, const Overburden& ob, LongWork work, FftUse use, KernelCache* cache) {
  double g = 0;
  int rs = 1, rt = 1;
  LatticeAxis ax, ay;
  const Kernel kn = kernelFor(d, tgt.width, ob);
  long xlo = 0, xhi = 0, ylo = 0, yhi = 0;
  const double ratio = src.width / tgt.width;
  const bool applies = use != FftUse::Never && commonLattice(src.width, tgt.width, g, rs, rt) && rt == 1 &&
                       windowOffsets(src.nx, rs, ratio, (src.x0 - tgt.x0) / tgt.width, kn.reach, xlo, xhi) &&
                       windowOffsets(src.ny, rs, ratio, (src.y0 - tgt.y0) / tgt.width, kn.reach, ylo, yhi) &&
                       makeLatticeAxis(src.nx, rs, tgt.nx, 1, xlo, xhi, kMaxTransform, ax) &&
                       makeLatticeAxis(src.ny, rs, tgt.ny, 1, ylo, yhi, kMaxTransform, ay) && smallEnough(ax, ay);
  if (applies && use == FftUse::WhenCheaper) {
    const double pairs = static_cast<double>(src.nx) * src.ny * std::clamp(ax.hi - ax.lo + 1, 0L, long{tgt.nx}) *
                         std::clamp(ay.hi - ay.lo + 1, 0L, long{tgt.ny});
    if (pairs < fftCost(ax, ay)) {
      propagateStressFast(source, src, target, tgt, d, mirror, ob, work);
      return false;
    }
  }
  if (!applies) {
    propagateStressFast(source, src, target, tgt, d, mirror, ob, work);
    return false;
  }
  useEngineThreads();
  beginWork(work);
  if (!rowCheck(work, 1, 1)) return true;
  const double ws = src.width, cx = tgt.x0 - src.x0 - 0.5 * tgt.width + 0.5 * ws;
  const double cy = tgt.y0 - src.y0 - 0.5 * tgt.width + 0.5 * ws;
  const double k = kn.k * (ws * ws), b = kn.b;
  std::vector<double> key = {1,
                             d,
                             ws,
                             tgt.width,
                             cx,
                             cy,
                             kn.k,
                             b,
                             double(src.nx),
                             double(src.ny),
                             double(tgt.nx),
                             double(tgt.ny),
                             double(xlo),
                             double(xhi),
                             double(ylo),
                             double(yhi)};
  const auto conv = convolutionFor(cache, std::move(key), ax, ay, [&](long mx, long my) {
    const double dx = g * static_cast<double>(mx) + cx, dy = g * static_cast<double>(my) + cy;
    const double q = (dx * dx + dy * dy) / b;
    return std::exp(-q) * k * (q - 1.0);
  });
  conv->apply(source, target, mirror ? -1.0 : 1.0);
  endWork(work);
  return true;
}

bool remoteDisplacement(const Matrix<double>& u, const CellGrid& src, Matrix<double>& off, const CellGrid& tgt,
                        double d, bool mirror, const Overburden& ob, LongWork work, FftUse use, KernelCache* cache) {
  double g = 0;
  int rs = 1, rt = 1;
  LatticeAxis ax, ay;
  const bool applies = use != FftUse::Never && commonLattice(src.width, tgt.width, g, rs, rt) &&
                       makeLatticeAxis(src.nx, rs, tgt.nx, rt, -(1L << 40), 1L << 40, kMaxTransform, ax) &&
                       makeLatticeAxis(src.ny, rs, tgt.ny, rt, -(1L << 40), 1L << 40, kMaxTransform, ay) &&
                       smallEnough(ax, ay);
  const double pairs = static_cast<double>(src.nx) * src.ny * tgt.nx * tgt.ny;
  if (!applies || (use == FftUse::WhenCheaper && pairs < fftCost(ax, ay))) {
    remoteDisplacementFast(u, src, off, tgt, d, mirror, ob, work);
    return false;
  }
  useEngineThreads();
  // The console lines and cancel tests of the row-by-row sum.
  for (int x = 10; x <= src.nx; x += 10) {
    work.fb.console(base::cformat("Calculating Remote Displacement for Row %i\n", x));
    if (!rowCheck(work, x, src.nx)) return true;
  }
  const double g1 = 1.0 / (static_cast<double>(ob.lambda) * kEightPi * d);
  const float fourLambda = 4.0f * ob.lambda;
  const double b = static_cast<double>(fourLambda) * std::fabs(d);
  const double w = src.width, scale = g1 * (w * w);
  const double cx = tgt.x0 - src.x0 - 0.5 * tgt.width + 0.5 * w, cy = tgt.y0 - src.y0 - 0.5 * tgt.width + 0.5 * w;
  std::vector<double> key = {
      2, d, w, tgt.width, cx, cy, scale, b, double(src.nx), double(src.ny), double(tgt.nx), double(tgt.ny)};
  const auto conv = convolutionFor(cache, std::move(key), ax, ay, [&](long mx, long my) {
    const double dx = g * static_cast<double>(mx) + cx, dy = g * static_cast<double>(my) + cy;
    return std::exp(-(dx * dx + dy * dy) / b) * scale;
  });
  conv->apply(u, off, mirror ? -1.0 : 1.0);
  return true;
}

namespace {

// Right-hand sides read from planes: total - overburden - surface - multiseam
// (seam form) or the load alone.
struct SeamRhs {
  const Matrix<double>& total;
  const Matrix<double>& overburden;
  const Matrix<double>& surface;
  const Matrix<double>& multiseam;
  struct Row {
    const double *t, *o, *s, *m;
    double operator()(int y, double) const { return t[y - 1] - o[y - 1] - s[y - 1] - m[y - 1]; }
  };
  Row row(int x) const { return {total.row(x), overburden.row(x), surface.row(x), multiseam.row(x)}; }
};

struct LoadRhs {
  const Matrix<double>& load;
  struct Row {
    const double* t;
    double operator()(int y, double) const { return t[y - 1]; }
  };
  Row row(int x) const { return {load.row(x)}; }
};

}  // namespace

SweepChange sorSweep(Matrix<double>& u, int nx, int ny, double a, double omega, double c, const Matrix<double>& total,
                     const Matrix<double>* overburden, const Matrix<double>* surface, const Matrix<double>* multiseam) {
  if (overburden) {
    const SeamRhs rhs{total, *overburden, *surface, *multiseam};
    return sweepPlane(u, nx, ny, a, omega, c, rhs);
  }
  const LoadRhs rhs{total};
  return sweepPlane(u, nx, ny, a, omega, c, rhs);
}

}  // namespace model

namespace model {

std::string notConvergedMessage(int sweeps, double change, double criterion) {
  return base::cformat(
      "Topographic SOR did not converge in %i iterations: the last change was %.6lg against a criterion of %.6lg, so "
      "the result is not converged - SOR3\n",
      sweeps, change, criterion);
}

int solveLoadSor(Matrix<double>& u, const Matrix<double>& load, int nx, int ny, double width, const SorControl& ctl,
                 const Overburden& ob, base::AppendFile* report, bool testCancel, LongWork work) {
  work.fb.setCaption(work.caption);
  work.fb.setRange(0, 100);
  work.fb.setPos(0);
  const double a = ctl.omega / 4.0;
  const float g = 2.0f / (ob.lambda * ob.modulus);
  const double c = static_cast<double>(g) * (width * width) * a;
  double change = ctl.criterion + 1.0;
  int k = 1;
  while (std::fabs(change) > ctl.criterion && k <= ctl.maxIterations) {
    if (testCancel) {
      work.fb.pump();
      if (work.fb.cancelled()) {
        work.cancel = 1;
        return -1;
      }
    }
    const SweepChange ch = sorSweep(u, nx, ny, a, ctl.omega, c, load, nullptr, nullptr, nullptr);
    change = ch.change;
    if (!std::isfinite(change)) {
      work.fb.message(base::cformat("The Topographic Solution Diverged (Sweep %i) - SOR2", k));
      return -2;
    }
    if (k % 100 == 0) {
      work.fb.setPos(static_cast<int>(static_cast<long long>(k) * 100 / ctl.maxIterations));
      work.fb.setText(base::cformat("iteration number = %i, maximum displacement = %13.9lg\n", k, change));
      if (report) {
        report->printf("iteration number = %i, maximum displacement = %13.9lg\n", k, change);
        report->printf("X grid location = %i, Y grid location = %i\n\n", ch.x, ch.y);
      }
    }
    ++k;
  }
  if (std::fabs(change) > ctl.criterion) {
    const std::string text = notConvergedMessage(k - 1, change, ctl.criterion);
    if (report) report->printf("%s\n", text.c_str());
    work.fb.message(text);
    return -3;
  }
  if (report) report->printf("Topographic SOR took %i iterations to converge\n\n", k - 1);
  return k - 1;
}

int solveLoadMultigrid(Matrix<double>& u, const Matrix<double>& load, int nx, int ny, double width,
                       const SorControl& ctl, const Overburden& ob, base::AppendFile* report, LongWork work) {
  work.fb.setCaption(work.caption);
  work.fb.setRange(0, 100);
  work.fb.setPos(0);
  // The fixed point of the sweep: 4 u - neighbours = -(2 / (lambda E)) w^2 load.
  const float g = 2.0f / (ob.lambda * ob.modulus);
  const double scale = -static_cast<double>(g) * (width * width);
  Matrix<double> f;
  if (!dmatrix(f, 1, nx, 1, ny, work.fb)) return -2;
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) f(x, y) = scale * load(x, y);
  constexpr int kMaxCycles = 200;
  const MultigridOutcome out = solvePoissonMultigrid(
      u, f, nx, ny, 0.01 * ctl.criterion, kMaxCycles,
      [&] {
        work.fb.pump();
        return work.fb.cancelled();
      },
      [&](int cycle, double change) {
        work.fb.setPos(std::min(100, cycle * 100 / kMaxCycles));
        work.fb.setText(base::cformat("multigrid cycle = %i, maximum displacement change = %13.9lg\n", cycle, change));
        if (report) report->printf("multigrid cycle = %i, maximum displacement change = %13.9lg\n", cycle, change);
      });
  if (out.cancelled) {
    work.cancel = 1;
    return -1;
  }
  if (!std::isfinite(out.lastChange)) {
    work.fb.message(base::cformat("The Topographic Solution Diverged (Cycle %i) - SOR2", out.cycles));
    return -2;
  }
  if (!out.converged) {
    const std::string text = base::cformat(
        "Topographic multigrid did not converge in %i cycles: the last change was %.6lg against a criterion of "
        "%.6lg, so the result is not converged - MG1\n",
        out.cycles, out.lastChange, 0.01 * ctl.criterion);
    if (report) report->printf("%s\n", text.c_str());
    work.fb.message(text);
    return -3;
  }
  if (report) report->printf("\nTopographic multigrid took %i cycles to converge\n\n", out.cycles);
  return out.cycles;
}

}  // namespace model
