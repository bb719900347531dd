/*
 * Maps a value to a host colour index. It spreads the session's stored range evenly over the
 * chosen palette and truncates to an entry.
 */
#include "grid/cell_colour.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/session.h"

namespace grid {

namespace {

constexpr int kColours[] = {100, 90, 80, 70, 60, 50, 40, 30, 20, 10};
constexpr int kGreys[] = {255, 254, 253, 252, 251, 250};

struct Scale {
  double min = 0.0;
  double max = 10.0;
  bool grey = false;
};

// Each session keeps its own range.
Scale& scale() { return host::currentSession().data<Scale>(); }

}  // namespace

void SetCellColourRange(double min, double max, bool grey) { scale() = {min, max, grey}; }

int CellColour(double v) {
  const Scale& s = scale();
  const int* palette = s.grey ? kGreys : kColours;
  const int n = s.grey ? static_cast<int>(std::size(kGreys)) : static_cast<int>(std::size(kColours));
  const double step = (s.max - s.min) / (n - 1);
  // The negated test also answers 7 for a NaN step or a reversed range. Example: the default 0..10
  // over ten colours gives a step of 10/9, so v = 5 gives trunc(4.5) = 4, which is colour 60.
  if (!(step >= 0.0001)) return 7;
  const double clamped = std::isnan(v) ? s.min : std::clamp(v, s.min, s.max);
  const double k = std::trunc(std::fabs(s.min - clamped) / step);
  return palette[static_cast<int>(std::clamp(k, 0.0, static_cast<double>(n - 1)))];
}

}  // namespace grid
