/*
 * Checks the stress and displacement propagation routines by running each faster path (a direct
 * fast sum, or an FFT convolution with an optional kernel cache) against its reference sum on
 * seeded random planes. Values must agree within 1e-12 of the largest reference value. A second
 * run, a kernel from the cache or another thread count must give bit-identical results. Further
 * tests check the field's shape: relief above a single closure with no net load and with symmetry,
 * and a wide closure felt as half its value. Others cover cancellation and whether sorSweep
 * matches a plain element-by-element over-relaxation sweep.
 */
#include "model/influence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "model_fixture.h"

namespace {

using model::CellGrid;
using model::Matrix;

// The same two overburden values go to every call; the 1e6 also appears in the expected magnitude
// k of the relief test.
const model::Overburden kRock{1e6f, 2.0f};

// Allocates indices 1-ring to n+ring and fills only 1..n with uniform values in [0, 0.5) from a
// fixed seed, so each run draws the same plane; the ring is left as allocated.
Matrix<double> randomPlane(int nx, int ny, unsigned seed, int ring = 0) {
  test::RecordingEngineFeedback fb;
  Matrix<double> m;
  EXPECT_TRUE(model::dmatrix(m, 1 - ring, nx + ring, 1 - ring, ny + ring, fb));
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(0.0, 0.5);
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) m(x, y) = d(gen);
  return m;
}

// Only allocates 1..nx by 1..ny; tests copy it to get several alike targets to add into.
Matrix<double> zeroPlane(int nx, int ny) {
  test::RecordingEngineFeedback fb;
  Matrix<double> m;
  EXPECT_TRUE(model::dmatrix(m, 1, nx, 1, ny, fb));
  return m;
}

// Largest difference relative to the largest reference value.
double relativeGap(const Matrix<double>& a, const Matrix<double>& ref, int nx, int ny) {
  double gap = 0, scale = 0;
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) {
      gap = std::max(gap, std::fabs(a(x, y) - ref(x, y)));
      scale = std::max(scale, std::fabs(ref(x, y)));
    }
  // If the reference is all zero, the absolute gap is returned instead.
  return scale > 0 ? gap / scale : gap;
}

// src and tgt hold the two grids, whose first two numbers size the planes; d and mirror are passed
// on unchanged to each routine.
struct PropagationCase {
  const char* name;
  CellGrid src, tgt;
  double d;
  bool mirror;
};

TEST(PropagateStress, FastEqualsReferenceAndRepeatsExactly) {
  const PropagationCase cases[] = {
      {"coarse factor 5, cut-off inside", {8, 6, 5.0, 10, -20}, {40, 30, 1.0, 0, 0}, 7.0, false},
      {"mirror, everything in reach", {20, 20, 2.0, 0, 0}, {40, 40, 1.0, 3, -4}, -60.0, true},
      {"cells of another width", {25, 15, 3.3, -7.5, 12.25}, {30, 40, 2.0, 0, 0}, 15.0, false},
      {"source beside the target", {10, 10, 1.0, 100, 0}, {30, 30, 1.0, 0, 0}, 3.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix<double> src = randomPlane(c.src.nx, c.src.ny, 7);
    // Copies of one plane, so every path adds into the same starting values.
    Matrix<double> ref = zeroPlane(c.tgt.nx, c.tgt.ny), fast = ref, again = ref;
    test::RecordingEngineFeedback fb;
    int cancel = 0;
    model::propagateStressReference(src, c.src, ref, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"});
    model::propagateStressFast(src, c.src, fast, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"});
    model::propagateStressFast(src, c.src, again, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"});
    // Fast may differ from the reference by rounding only, but two fast runs must agree bit for
    // bit.
    EXPECT_LE(relativeGap(fast, ref, c.tgt.nx, c.tgt.ny), 1e-12);
    for (int x = 1; x <= c.tgt.nx; ++x)
      for (int y = 1; y <= c.tgt.ny; ++y) ASSERT_EQ(fast(x, y), again(x, y));
    // Nothing asks to cancel here, so the counter stays 0.
    EXPECT_EQ(cancel, 0);
  }
}

// The FFT convolution against the plain sum on random fields, value by
// value (relative to the largest), and the same bytes on a second run and
// from a kernel taken from the cache.
TEST(PropagateStress, FftEqualsReferenceAndRepeatsExactly) {
  const PropagationCase cases[] = {
      {"same cells, cut-off inside", {30, 24, 1.0, 0, 0}, {30, 24, 1.0, 0, 0}, 1.5, false},
      {"coarse factor 5, cut-off inside", {8, 6, 5.0, 10, -20}, {40, 30, 1.0, 0, 0}, 7.0, false},
      {"coarse factor 2, mirror, everything in reach", {20, 20, 2.0, 0, 0}, {40, 40, 1.0, 3, -4}, -60.0, true},
      {"coarse factor 10 off the origin", {3, 4, 10.0, 2.5, -1.25}, {30, 40, 1.0, 0, 0}, 12.0, false},
      {"source beside the target", {10, 10, 1.0, 100, 0}, {30, 30, 1.0, 0, 0}, 3.0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Matrix<double> src = randomPlane(c.src.nx, c.src.ny, 11);
    Matrix<double> ref = zeroPlane(c.tgt.nx, c.tgt.ny), fft = ref, again = ref, cached = ref;
    test::RecordingEngineFeedback fb;
    int cancel = 0;
    model::KernelCache cache;
    model::propagateStressReference(src, c.src, ref, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"});
    // Always forces the FFT, and a true return says it ran; the last check below shows false when
    // it falls back.
    EXPECT_TRUE(model::propagateStress(src, c.src, fft, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"},
                                       model::FftUse::Always, nullptr));
    // The first call with the cache fills it and the second takes the kernel from it; both must
    // match the uncached result exactly.
    model::propagateStress(src, c.src, again, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"}, model::FftUse::Always,
                           &cache);
    model::propagateStress(src, c.src, cached, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"}, model::FftUse::Always,
                           &cache);
    EXPECT_LE(relativeGap(fft, ref, c.tgt.nx, c.tgt.ny), 1e-12);
    for (int x = 1; x <= c.tgt.nx; ++x)
      for (int y = 1; y <= c.tgt.ny; ++y) {
        ASSERT_EQ(fft(x, y), again(x, y));
        ASSERT_EQ(fft(x, y), cached(x, y));
      }
  }
  // The same bytes on one thread and on three.
  {
    const PropagationCase& c = cases[2];
    const Matrix<double> src = randomPlane(c.src.nx, c.src.ny, 5);
    Matrix<double> one = zeroPlane(c.tgt.nx, c.tgt.ny), three = one;
    test::RecordingEngineFeedback fb;
    int cancel = 0;
    // The result must not depend on the thread count; 0 is set back afterwards so later tests are
    // not left at three.
    model::setEngineThreads(1);
    model::propagateStress(src, c.src, one, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"}, model::FftUse::Always,
                           nullptr);
    model::setEngineThreads(3);
    model::propagateStress(src, c.src, three, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"}, model::FftUse::Always,
                           nullptr);
    model::setEngineThreads(0);
    for (int x = 1; x <= c.tgt.nx; ++x)
      for (int y = 1; y <= c.tgt.ny; ++y) ASSERT_EQ(one(x, y), three(x, y));
  }
  // Cells of widths that share no lattice: the separable sum runs instead.
  const Matrix<double> src = randomPlane(25, 15, 3);
  Matrix<double> ref = zeroPlane(30, 40), other = ref;
  test::RecordingEngineFeedback fb;
  int cancel = 0;
  const CellGrid s{25, 15, 3.3, -7.5, 12.25}, t{30, 40, 2.0, 0, 0};
  model::propagateStressReference(src, s, ref, t, 15.0, false, kRock, {fb, cancel, "t"});
  // False means the FFT was asked for but not used, yet the result still matches the reference.
  EXPECT_FALSE(
      model::propagateStress(src, s, other, t, 15.0, false, kRock, {fb, cancel, "t"}, model::FftUse::Always, nullptr));
  EXPECT_LE(relativeGap(other, ref, 30, 40), 1e-12);
}

TEST(PropagateStress, ReliefAboveTheClosureAndNoNetLoad) {
  // One closed cell in the middle of a wide target: the stress right above
  // it drops, it rises around it, and over the whole plane the induced
  // stress sums to nothing (the kernel carries no net force).
  const int n = 201;
  test::RecordingEngineFeedback fb;
  Matrix<double> src;
  ASSERT_TRUE(model::dmatrix(src, 1, 1, 1, 1, fb));
  src(1, 1) = 1.0;
  Matrix<double> tgt = zeroPlane(n, n);
  int cancel = 0;
  const double d = 8.0;
  // The 1 x 1 source is placed so the cell at 101,101, the middle of 201, lies right above it.
  model::propagateStressFast(src, {1, 1, 1.0, 100, 100}, tgt, {n, n, 1.0, 0, 0}, d, false, kRock, {fb, cancel, "t"});
  // With d = 8 the divisor holds d*d = 64; the value right above the closure must be -k to within
  // 1e-9 of k.
  const double k = 1e6 / (2.0 * 25.132741228718345 * d * d);
  EXPECT_NEAR(tgt(101, 101), -k, 1e-9 * k);
  const double r = std::sqrt(2 * 4 * 2.0 * d);  // where q = 2: the ring of largest load
  // r = sqrt(128), about 11.3, so cell 112 on the same row is checked for a positive load.
  EXPECT_GT(tgt(101 + static_cast<int>(r), 101), 0.0);
  double sum = 0, sumAbs = 0;
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) {
      sum += tgt(x, y);
      sumAbs += std::fabs(tgt(x, y));
    }
  // Positive and negative parts cancel to within 1e-9 of the total magnitude.
  EXPECT_LT(std::fabs(sum), 1e-9 * sumAbs);
  // Symmetric about the closure.
  EXPECT_NEAR(tgt(90, 101), tgt(112, 101), 1e-12 * k);
  // Both cells are 6 from the centre along one axis, so swapping x and y must give the same value.
  EXPECT_NEAR(tgt(101, 95), tgt(95, 101), 1e-12 * k);
}

TEST(PropagateStress, CancelStopsAtTheNextSourceRow) {
  const Matrix<double> src = randomPlane(10, 10, 1);
  Matrix<double> tgt = zeroPlane(10, 10);
  for (bool fast : {false, true}) {
    test::RecordingEngineFeedback fb;
    // The feedback asks to cancel at once, so the counter goes to 1 and tgt stays zero; that is
    // also why tgt can be reused for the second path.
    fb.cancelNow = true;
    int cancel = 0;
    if (fast)
      model::propagateStressFast(src, {10, 10, 1, 0, 0}, tgt, {10, 10, 1, 0, 0}, 5, false, kRock, {fb, cancel, "t"});
    else
      model::propagateStressReference(src, {10, 10, 1, 0, 0}, tgt, {10, 10, 1, 0, 0}, 5, false, kRock,
                                      {fb, cancel, "t"});
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(tgt(5, 5), 0.0);
  }
}

TEST(RemoteDisplacement, FftEqualsReference) {
  const Matrix<double> u = randomPlane(20, 30, 5, 1);
  const struct {
    CellGrid src, tgt;
    double d;
    bool mirror;
  } cases[] = {
      {{20, 30, 2.0, 5, -5}, {12, 17, 6.0, -10, 0}, -25.0, false},  // off-seam blocks of three cells
      {{20, 30, 2.0, 5, -5}, {35, 25, 1.0, 3.5, 0}, 140.0, true},   // finer than the seam
      {{20, 30, 2.0, 0, 0}, {20, 30, 2.0, 0, 0}, 8.0, false},       // the same grid
  };
  for (const auto& c : cases) {
    Matrix<double> ref = zeroPlane(c.tgt.nx, c.tgt.ny), fft = ref;
    test::RecordingEngineFeedback fb, fbRef;
    int cancel = 0;
    // Separate feedback objects let the progress lines of the two paths be compared.
    model::remoteDisplacementReference(u, c.src, ref, c.tgt, c.d, c.mirror, kRock, {fbRef, cancel, "t"});
    EXPECT_TRUE(model::remoteDisplacement(u, c.src, fft, c.tgt, c.d, c.mirror, kRock, {fb, cancel, "t"},
                                          model::FftUse::Always, nullptr));
    EXPECT_LE(relativeGap(fft, ref, c.tgt.nx, c.tgt.ny), 1e-12);
    // The FFT path logs the same console lines as the reference.
    EXPECT_EQ(fb.consoleLines, fbRef.consoleLines);
  }
}

TEST(RemoteDisplacement, FastEqualsReferenceAndRepeatsExactly) {
  const Matrix<double> u = randomPlane(20, 30, 3, 1);
  const CellGrid src{20, 30, 2.0, 5, -5}, tgt{12, 17, 3.5, -10, 0};
  for (const auto& [d, mirror] : {std::pair{-25.0, false}, std::pair{140.0, true}}) {
    Matrix<double> ref = zeroPlane(12, 17), fast = ref, again = ref;
    test::RecordingEngineFeedback fb;
    int cancel = 0;
    model::remoteDisplacementReference(u, src, ref, tgt, d, mirror, kRock, {fb, cancel, "t"});
    model::remoteDisplacementFast(u, src, fast, tgt, d, mirror, kRock, {fb, cancel, "t"});
    model::remoteDisplacementFast(u, src, again, tgt, d, mirror, kRock, {fb, cancel, "t"});
    EXPECT_LE(relativeGap(fast, ref, 12, 17), 1e-12);
    for (int x = 1; x <= 12; ++x)
      for (int y = 1; y <= 17; ++y) ASSERT_EQ(fast(x, y), again(x, y));
    // Three runs (one reference, two fast) share fb, and each logs the same two row messages.
    EXPECT_EQ(fb.consoleLines,
              (std::vector<std::string>{
                  "Calculating Remote Displacement for Row 10\n", "Calculating Remote Displacement for Row 20\n",
                  "Calculating Remote Displacement for Row 10\n", "Calculating Remote Displacement for Row 20\n",
                  "Calculating Remote Displacement for Row 10\n", "Calculating Remote Displacement for Row 20\n"}));
  }
}

TEST(RemoteDisplacement, WideClosureIsFeltInFullFarFromTheEdges) {
  // A closure spread uniformly over a wide seam: at a point well inside it
  // the sum approaches the kernel's integral, u pi B / (lambda 8 pi d) = u / 2.
  const int n = 200;
  // fill clears the ring randomPlane left, and then the interior is set, so only the 200 x 200
  // cells carry closure.
  Matrix<double> u = randomPlane(n, n, 1, 1);
  u.fill(0.0);
  for (int x = 1; x <= n; ++x)
    for (int y = 1; y <= n; ++y) u(x, y) = 0.3;
  Matrix<double> off = zeroPlane(1, 1);
  test::RecordingEngineFeedback fb;
  int cancel = 0;
  // One target cell in the middle of the seam at d = 10; the expected value is 0.3 / 2 = 0.15,
  // within 1e-6.
  model::remoteDisplacementFast(u, {n, n, 1.0, 0, 0}, off, {1, 1, 1.0, 99.5, 99.5}, 10.0, false, kRock,
                                {fb, cancel, "t"});
  EXPECT_NEAR(off(1, 1), 0.15, 1e-6);
}

}  // namespace

namespace {

// The sweep as the model states it, one element after the other.
model::SweepChange plainSweep(Matrix<double>& u, int nx, int ny, double a, double omega, double c,
                              const Matrix<double>& t, const Matrix<double>& o, const Matrix<double>& s,
                              const Matrix<double>& m) {
  model::SweepChange ch;
  for (int x = 1; x <= nx; ++x)
    for (int y = 1; y <= ny; ++y) {
      // x-1 and y-1 are read as already updated this sweep, and x+1 and y+1 as not yet; sorSweep
      // must reproduce that order.
      const double nu = a * (u(x - 1, y) + u(x + 1, y) + u(x, y - 1) + u(x, y + 1)) + (1 - omega) * u(x, y) -
                        c * (t(x, y) - o(x, y) - s(x, y) - m(x, y));
      // Strict > keeps the first cell reached with the largest change, x outer and y inner;
      // sorSweep must report the same cell.
      if (std::fabs(nu - u(x, y)) > std::fabs(ch.change)) ch = {nu - u(x, y), x, y};
      u(x, y) = nu;
    }
  return ch;
}

TEST(SorSweep, SameValuesAndLargestChangeAsTheElementBySweep) {
  // Includes single-row and single-column strips, where most neighbours come from the ring.
  for (const auto& [nx, ny] : {std::pair{10, 10}, std::pair{7, 13}, std::pair{1, 5}, std::pair{9, 1}}) {
    // nx*100+ny labels the case, e.g. 7 and 13 as 713.
    SCOPED_TRACE(nx * 100 + ny);
    Matrix<double> u = randomPlane(nx, ny, 11, 1), plain = u;
    const Matrix<double> t = randomPlane(nx, ny, 12), o = randomPlane(nx, ny, 13), s = randomPlane(nx, ny, 14),
                         m = randomPlane(nx, ny, 15);
    for (int sweep = 0; sweep < 3; ++sweep) {
      const model::SweepChange a = plainSweep(plain, nx, ny, 0.4, 1.6, 0.3, t, o, s, m);
      // sorSweep takes the three subtracted planes by pointer.
      const model::SweepChange b = model::sorSweep(u, nx, ny, 0.4, 1.6, 0.3, t, &o, &s, &m);
      EXPECT_EQ(a.change, b.change);
      EXPECT_EQ(a.x, b.x);
      EXPECT_EQ(a.y, b.y);
    }
    // The ring is included: sorSweep must leave every value, boundary too, exactly as the plain
    // sweep does.
    for (int x = 0; x <= nx + 1; ++x)
      for (int y = 0; y <= ny + 1; ++y) ASSERT_EQ(u(x, y), plain(x, y));
  }
}

}  // namespace
