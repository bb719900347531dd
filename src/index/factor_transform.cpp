/*
 * Maps factor values to an index from 0 to 100 by a linear, step or exponential function and
 * applies it to every node of a grid in place. It also proposes the output file name. The wizard
 * and the command share these so both give the same result.
 */
#include "index/factor_transform.h"

#include <cmath>

#include "geom/point.h"
#include "grid/my_grid.h"

namespace stability {

double IndexOfValue(double v, const Transform& t) {
  const double L = t.lower, U = t.upper;
  const bool normal = t.tendency == Tendency::Normal;
  if (t.function == TransferFunction::Step) {
    if (v <= L) return normal ? 0.0 : 100.0;
    if (v > L) return normal ? 100.0 : 0.0;
    return v;
  }
  const double p = t.function == TransferFunction::Exponential ? 2.0 : 1.0;
  if (v < L) return normal ? 0.0 : 100.0;
  if (v > U) return normal ? 100.0 : 0.0;
  if (v >= L && v <= U) {
    const double f = normal ? (v - L) / (U - L) : (U - v) / (U - L);
    // Worked example: with L 10, U 20 and v 15, f is 0.5, giving 50 for linear and 25 for
    // exponential; inverse gives the same values here. With v 12, normal exponential gives 100 ×
    // 0.2² = 4.
    return 100.0 * (p == 1.0 ? f : f * f);
  }
  return v;
}

bool BoundsAccepted(const Transform& t) {
  return t.function == TransferFunction::Step || t.upper - t.lower > geom::kZero;
}

void TransformGrid(grid::myGrid& g, const Transform& t) {
  // Node indices run from 0 to CountX and from 0 to CountY, both inclusive. A node whose read
  // fails, or that holds no data, is left untouched.
  for (int i = 0; i <= g.CountX(); ++i)
    for (int j = 0; j <= g.CountY(); ++j) {
      double v = 0.0;
      if (!g.GetValue(i, j, v) || grid::isNoData(v)) continue;
      g.SetValue(i, j, IndexOfValue(v, t));
    }
}

std::string IndexFileName(const std::string& input) {
  static constexpr std::string_view kFrom = ".grd", kTo = "_index.grd";
  std::string out;
  size_t from = 0;
  // Searching resumes after each replaced match, so the inserted text is never rescanned:
  // "a.grd.grd" becomes "a_index.grd_index.grd".
  for (size_t at = input.find(kFrom); at != std::string::npos; at = input.find(kFrom, from)) {
    out.append(input, from, at - from);
    out += kTo;
    from = at + kFrom.size();
  }
  out.append(input, from, std::string::npos);
  return out;
}

}  // namespace stability
