/*
 * Fits and evaluates B-splines, sharing a span search and a basis-function routine. fitSpline
 * drops repeated points, gives each point a chord-length parameter and builds clamped knots by
 * averaging. It then solves the banded collocation system by elimination and back substitution.
 * evaluateSpline checks the data first, refits or falls back to the stored points when the data
 * are invalid, and otherwise samples each non-empty knot span.
 */
#include "cad/spline.h"

#include <algorithm>
#include <cmath>

namespace cad {
namespace {

using geom::Point3d;

// Index of the knot span holding u (Piegl & Tiller A2.1).
size_t findSpan(size_t n, int p, double u, const std::vector<double>& U) {
  // A u at or past the end parameter gets the last span n, so the curve's end point is evaluated
  // in the last non-empty span.
  if (u >= U[n + 1]) return n;
  if (u <= U[static_cast<size_t>(p)]) return static_cast<size_t>(p);
  size_t low = static_cast<size_t>(p), high = n + 1;
  size_t mid = (low + high) / 2;
  // Binary search that keeps U[low] <= u < U[high] until mid is the span that holds u.
  while (u < U[mid] || u >= U[mid + 1]) {
    if (u < U[mid]) high = mid;
    else low = mid;
    mid = (low + high) / 2;
  }
  return mid;
}

// The non-zero basis functions at u (A2.2).
void basisFuns(size_t span, double u, int p, const std::vector<double>& U, std::vector<double>& N) {
  // N gets p+1 entries; N[j] weighs control point span-p+j.
  N.assign(static_cast<size_t>(p) + 1, 0.0);
  std::vector<double> left(static_cast<size_t>(p) + 1), right(static_cast<size_t>(p) + 1);
  N[0] = 1.0;
  for (int j = 1; j <= p; ++j) {
    left[j] = u - U[span + 1 - j];
    right[j] = U[span + j] - u;
    double saved = 0.0;
    for (int r = 0; r < j; ++r) {
      const double den = right[r + 1] + left[j - r];
      // A zero denominator comes from repeated knots, and that term then adds nothing.
      const double temp = den != 0.0 ? N[r] / den : 0.0;
      N[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    N[j] = saved;
  }
}

// There must be as many knots as control points plus degree plus one, e.g. 4 cubic control points
// need 8 knots. The !(>=) form also rejects NaN knots. The last knot must exceed the first.
bool validSpline(const SplineData& s) {
  if (s.degree < 1 || s.controlPoints.size() < static_cast<size_t>(s.degree) + 1) return false;
  if (s.knots.size() != s.controlPoints.size() + static_cast<size_t>(s.degree) + 1) return false;
  if (!s.weights.empty() && s.weights.size() != s.controlPoints.size()) return false;
  for (size_t i = 1; i < s.knots.size(); ++i)
    if (!(s.knots[i] >= s.knots[i - 1])) return false;
  return s.knots.back() > s.knots.front();
}

}  // namespace

void fitSpline(SplineData& s, const geom::Point3dList& input) {
  geom::Point3dList pts;
  for (const auto& p : input)
    if (pts.empty() || geom::length(p - pts.back()) > geom::kZero) pts.push_back(p);
  s.fitPoints = pts;
  s.controlPoints.clear();
  s.knots.clear();
  s.weights.clear();
  s.rational = false;
  s.periodic = false;
  if (pts.size() < 2) return;
  const size_t n = pts.size() - 1;
  // Two points give degree 1, three give 2, four or more give 3.
  const int p = static_cast<int>(std::min<size_t>(3, n));
  s.degree = p;
  // Chord-length parameters.
  std::vector<double> t(n + 1, 0.0);
  double total = 0.0;
  for (size_t k = 1; k <= n; ++k) total += geom::length(pts[k] - pts[k - 1]);
  // For (0,0), (3,0), (3,4) the chords are 3 and 4 and the total is 7, so t = 0, 3/7, 1.
  for (size_t k = 1; k <= n; ++k) t[k] = t[k - 1] + geom::length(pts[k] - pts[k - 1]) / total;
  // Set exactly, so that rounding in the sum can't leave the last parameter below 1.
  t[n] = 1.0;
  // Knots by averaging (A9.1).
  const size_t m = n + static_cast<size_t>(p) + 1;
  std::vector<double> U(m + 1, 0.0);
  for (size_t j = m - static_cast<size_t>(p); j <= m; ++j) U[j] = 1.0;
  for (size_t j = 1; j + static_cast<size_t>(p) <= n; ++j) {
    double sum = 0.0;
    for (size_t i = j; i < j + static_cast<size_t>(p); ++i) sum += t[i];
    U[j + static_cast<size_t>(p)] = sum / p;
  }
  // The collocation matrix is banded (row k has non-zeros in columns
  // span-p .. span, within p of the diagonal) and totally positive, so
  // Gaussian elimination without pivoting is stable and stays in the band.
  const long w = p;
  const long width = 2 * w + 1;
  // Each row stores only its band of 2p+1 entries. at(r, c) maps column c to offset c-r+p, and
  // inBand guards every access.
  std::vector<double> A((n + 1) * static_cast<size_t>(width), 0.0);
  auto at = [&](size_t r, size_t c) -> double& { return A[r * static_cast<size_t>(width) + static_cast<size_t>(static_cast<long>(c) - static_cast<long>(r) + w)]; };
  auto inBand = [&](size_t r, size_t c) { long d = static_cast<long>(c) - static_cast<long>(r); return d >= -w && d <= w; };
  std::vector<double> N;
  for (size_t k = 0; k <= n; ++k) {
    const size_t span = findSpan(n, p, t[k], U);
    basisFuns(span, t[k], p, U, N);
    for (size_t j = 0; j <= static_cast<size_t>(w); ++j) {
      const size_t c = span - static_cast<size_t>(w) + j;
      if (inBand(k, c)) at(k, c) = N[j];
    }
  }
  std::vector<Point3d> rhs(pts.begin(), pts.end());
  for (size_t col = 0; col <= n; ++col) {
    const double d = at(col, col);
    // A zero or tiny pivot stops the solve with the control points and knots still cleared.
    // evaluateSpline then answers the fit points.
    if (!(std::fabs(d) > 1e-300)) return;  // singular: leave only the fit points
    for (size_t r = col + 1; r <= std::min(n, col + static_cast<size_t>(w)); ++r) {
      const double f = at(r, col) / d;
      if (f == 0.0) continue;
      for (size_t c = col; c <= std::min(n, col + static_cast<size_t>(w)); ++c)
        if (inBand(r, c)) at(r, c) -= f * at(col, c);
      rhs[r] = rhs[r] - rhs[col] * f;
    }
  }
  std::vector<Point3d> P(n + 1);
  // Back substitution from the last row upwards; i-- > 0 counts an unsigned index down to 0.
  for (size_t i = n + 1; i-- > 0;) {
    Point3d acc = rhs[i];
    for (size_t c = i + 1; c <= std::min(n, i + static_cast<size_t>(w)); ++c) acc = acc - P[c] * at(i, c);
    P[i] = acc * (1.0 / at(i, i));
  }
  s.knots = std::move(U);
  s.controlPoints = std::move(P);
}

geom::Point3dList evaluateSpline(const SplineData& s, int perSpan) {
  if (!validSpline(s)) {
    // Only fit points, with no control points: fit them and evaluate the result. Otherwise answer
    // the fit points, or else the control points, unevaluated.
    if (s.fitPoints.size() >= 2 && s.controlPoints.empty()) {
      SplineData fitted = s;
      fitSpline(fitted, s.fitPoints);
      if (validSpline(fitted)) return evaluateSpline(fitted, perSpan);
    }
    if (!s.fitPoints.empty()) return s.fitPoints;
    return s.controlPoints;
  }
  perSpan = std::clamp(perSpan, 1, 256);
  const int p = s.degree;
  const size_t n = s.controlPoints.size() - 1;
  const auto& U = s.knots;
  // The curve's parameter range runs from U[p] to U[n+1].
  const double u0 = U[static_cast<size_t>(p)], u1 = U[n + 1];
  geom::Point3dList out;
  std::vector<double> N;
  auto eval = [&](double u) {
    const size_t span = findSpan(n, p, u, U);
    basisFuns(span, u, p, U, N);
    Point3d acc{};
    double wsum = 0.0;
    for (int j = 0; j <= p; ++j) {
      const size_t i = span - static_cast<size_t>(p) + static_cast<size_t>(j);
      const double w = s.weights.empty() ? 1.0 : s.weights[i];
      acc = acc + s.controlPoints[i] * (N[static_cast<size_t>(j)] * w);
      wsum += N[static_cast<size_t>(j)] * w;
    }
    // Dividing by the weighted basis sum makes the curve rational when weights are given. A zero
    // sum leaves the unscaled point.
    return wsum != 0.0 ? acc * (1.0 / wsum) : acc;
  };
  for (size_t k = static_cast<size_t>(p); k <= n; ++k) {
    const double a = U[k], b = U[k + 1];
    // Empty spans from repeated knots are skipped.
    if (b <= a || a < u0 || b > u1) continue;
    // Each span gives perSpan points, from its start up to but not including its end. The single
    // end point is added after the loop: 2 spans at 8 per span give 17 points.
    for (int j = 0; j < perSpan; ++j) out.push_back(eval(a + (b - a) * j / perSpan));
  }
  out.push_back(eval(u1));
  return out;
}

}  // namespace cad
