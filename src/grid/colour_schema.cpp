// The colour-schema operations of myGrid.
#include <cmath>
#include <cstdlib>

#include "grid/colour_rainbow.h"
#include "grid/my_grid.h"

namespace grid {

namespace {

// Index k wrapped into 0 .. count - 1 (count > 0).
size_t wrap(int k, size_t count) { return static_cast<size_t>(std::abs(static_cast<long long>(k))) % count; }

}  // namespace

void myGrid::BuildDefaultColourSchema() {
  // The range of the cells that hold data: a no-data cell would stretch the
  // classes over 1e20 and leave every real value in one colour.
  bool any = false;
  double lo = 0.0, hi = 0.0;
  if (IsDefined()) {
    for (int i = 0; i < nX_; ++i)
      for (int j = 0; j < nY_; ++j) {
        const double v = at(i, j);
        if (isNoData(v) || !std::isfinite(v)) continue;
        if (!any || v < lo) lo = v;
        if (!any || v > hi) hi = v;
        any = true;
      }
  }
  CColorRainbow rainbow;
  rainbow.SetRange(std::floor(lo), std::ceil(hi), 10);
  schema_ = rainbow.Schema();
}

int myGrid::ColourClassCount() {
  if (schema_.empty()) BuildDefaultColourSchema();
  return static_cast<int>(schema_.size()) - 1;
}

int myGrid::ColourOfValue(double v) {
  if (schema_.empty()) BuildDefaultColourSchema();
  return SchemaColourOfValue(schema_, v);
}

int myGrid::ColourOfClass(int k) {
  if (schema_.empty()) BuildDefaultColourSchema();
  const size_t classes = schema_.size() - 1;
  if (classes == 0) return static_cast<int>(schema_.front().colour);
  return static_cast<int>(schema_[wrap(k, classes)].colour);
}

double myGrid::BreakValue(int k) const {
  if (schema_.empty()) return 0.0;
  return schema_[wrap(k, schema_.size())].breakValue;
}

int myGrid::ClassOfValue(double v) const { return SchemaClassOfValue(schema_, v); }

}  // namespace grid
