/*
 * Holds the grid's geometry, its value access and arithmetic, and its statistics over the cells.
 * SetUp checks the definition with CanSetUp, allocates the node array and derives stepX_ and
 * stepY_ through setRotation; NodePoint, CellOutline and CellFromPoint then map between indices
 * and drawing points through origin_ and those steps. Every value access goes through at(), which
 * stores node (i, j) at i * (nY + 1) + j. CellStatistics fills stats_, which the Stat getters,
 * MinCell and MaxCell only read, so it must run first. The file readers build a separate grid and
 * hand it over through takeLoaded.
 */
#include "grid/my_grid.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "base/format.h"
#include "base/text.h"
#include "geom/box.h"
#include "geom/polygon.h"
#include "host/feedback.h"

namespace grid {

namespace {

// The system converts degrees with this value of pi; grids defined from the
// same degrees must land on the same angle.
constexpr double kPi = 3.1415926;
// The host colour index of the yellow sample marks.
constexpr int kYellow = 2;

// The index along one axis of a point whose offset from the origin has the
// component `p` off the other axis, for a cell step `step`.
int axisIndex(geom::Point2d p, geom::Point2d step, int count) {
  // A dot product at or below zero (or NaN) puts the point behind the origin or on the first edge
  // line: -1. The length ratio is only the index along the axis because normalPart has already
  // removed the other axis's component. Example: step length 2, count 3: length 5 gives t = 2.5,
  // so index 2; length 7 gives 3.5, not below 3, so -2.
  if (!(geom::dot(p, step) > 0.0)) return -1;
  const double t = geom::length(p) / geom::length(step);
  if (!(t < static_cast<double>(count))) return -2;
  return static_cast<int>(t);
}

// The part of v normal to the direction of `axis`.
geom::Point2d normalPart(geom::Point2d v, geom::Point2d axis) {
  // Subtracts the projection of v onto axis; a zero-length axis has no direction to remove, so v
  // is returned whole.
  const double a2 = geom::dot(axis, axis);
  if (a2 == 0.0) return v;
  return v - axis * (geom::dot(v, axis) / a2);
}

}  // namespace

bool myGrid::CanSetUp(int nX, int nY, double dX, double dY, double rotationDeg) {
  // dX is only checked for being finite; the node product is taken in 64 bits so large counts
  // cannot overflow int before the kMaxNodes test.
  if (nX < 1 || nY < 1 || dY < 0.0001) return false;
  if (!std::isfinite(dX) || !std::isfinite(dY) || !std::isfinite(rotationDeg)) return false;
  return (int64_t{nX} + 1) * (int64_t{nY} + 1) <= kMaxNodes;
}

bool myGrid::SetUp(int nX, int nY, double dX, double dY, double rotationDeg) {
  if (!CanSetUp(nX, nY, dX, dY, rotationDeg)) return false;
  const int64_t nodes = (int64_t{nX} + 1) * (int64_t{nY} + 1);
  std::vector<double> values;
  // The new array is built in a local and swapped in only on success, so a failed allocation
  // leaves the counts, widths and values as they were.
  try {
    values.assign(static_cast<size_t>(nodes), fillValue_);
  } catch (const std::bad_alloc&) {
    return false;
  }
  values_.swap(values);
  nX_ = nX;
  nY_ = nY;
  dX_ = dX;
  dY_ = dY;
  // The angle is converted with the module's kPi, so equal degrees give the same radians here as
  // elsewhere in the system.
  setRotation(rotationDeg * kPi / 180.0);
  return true;
}

// The steps are scaled by dX_ and dY_, so those must already hold the new widths when this runs.
void myGrid::setRotation(double radians) {
  rotation_ = radians;
  const double c = std::cos(radians), s = std::sin(radians);
  stepX_ = {c * dX_, s * dX_, 0.0};
  stepY_ = {-s * dY_, c * dY_, 0.0};
}

bool myGrid::CopyDefinition(const myGrid& source, bool copyValues) {
  if (!source.IsDefined()) return false;
  // Copying from itself keeps the definition; without copyValues it only resets the values to the
  // fill value.
  if (&source == this) {
    if (!copyValues) std::fill(values_.begin(), values_.end(), fillValue_);
    origin_.z = 0.0;
    return true;
  }
  // The round trip through degrees need not give back the exact radians, so the source's angle is
  // reapplied afterwards; SetUp also leaves the values at the fill value unless copyValues
  // replaces them.
  if (!SetUp(source.nX_, source.nY_, source.dX_, source.dY_, source.rotation_ * 180.0 / kPi)) return false;
  origin_ = {source.origin_.x, source.origin_.y, 0.0};
  setRotation(source.rotation_);
  if (copyValues) values_ = source.values_;
  return true;
}

// SetUp accepts counts of 1, but such a grid does not count as defined.
bool myGrid::IsDefined() const { return dX_ > 0.0001 && dY_ > 0.0001 && nX_ >= 2 && nY_ >= 2; }

bool myGrid::GetDefinition(int& nX, int& nY, double& rotation, double& dX, double& dY) const {
  if (!IsDefined()) return false;
  nX = nX_;
  nY = nY_;
  rotation = rotation_;
  dX = dX_;
  dY = dY_;
  return true;
}

void myGrid::SetPlotSettings(int plotMode, int colourMode, std::string layerName, bool temporary, bool makeGroup) {
  plot_ = {plotMode, colourMode, std::move(layerName), temporary, makeGroup};
}

// The empty check matters for a never set-up grid, where inRange still accepts (0, 0).
double myGrid::Value(int i, int j) const { return inRange(i, j) && !values_.empty() ? at(i, j) : 0.0; }

bool myGrid::GetValue(int i, int j, double& v) const {
  if (!inRange(i, j) || values_.empty()) return false;
  v = at(i, j);
  return true;
}

bool myGrid::SetValue(int i, int j, double v) {
  if (!inRange(i, j) || values_.empty()) return false;
  at(i, j) = v;
  return true;
}

bool myGrid::SetValueFromText(int i, int j, std::string_view text) { return SetValue(i, j, base::leadingReal(text)); }

bool myGrid::ValueAsText(int i, int j, std::string& text) const {
  double v = 0.0;
  if (!GetValue(i, j, v)) return false;
  text = isNoData(v) ? std::string("N") : base::cformat("%f", v);
  return true;
}

// Only the cells are filled; the extra row and column of nodes keep their values.
void myGrid::Fill(double v) {
  if (values_.empty()) return;
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) at(i, j) = v;
}

// Whole-array operations pass no data through: an unknown value stays
// unknown, and a sum with an unknown node is unknown.
void myGrid::AddConstant(double c) {
  for (double& v : values_)
    if (!isNoData(v)) v += c;
}

void myGrid::Multiply(double c) {
  for (double& v : values_)
    if (!isNoData(v)) v *= c;
}

// Loops over this grid's nodes; Value answers 0.0 for nodes outside other, and a no-data node in
// other makes this node no data.
void myGrid::AddGrid(const myGrid& other) {
  if (!IsDefined() || !other.IsDefined()) return;
  for (int i = 0; i <= nX_; ++i)
    for (int j = 0; j <= nY_; ++j) {
      const double o = other.Value(i, j);
      double& v = at(i, j);
      if (isNoData(o))
        v = kNoData;
      else if (!isNoData(v))
        v += o;
    }
}

void myGrid::Rescale(double a, double b) {
  double min = 0.0, max = 0.0;
  // The source range comes from MinMax over the cells only, so extra-row nodes outside it map
  // outside [lo, hi]. Example: cells 10..20 with a = 0, b = 1 give scale 0.1, and 15 becomes 0.5.
  if (!MinMax(min, max) || max - min <= geom::kZero) return;
  const double lo = std::min(a, b), hi = std::max(a, b);
  if (hi - lo <= geom::kZero) return;
  const double scale = (hi - lo) / (max - min);
  for (double& v : values_)
    if (!isNoData(v)) v = (v - min) * scale + lo;
}

geom::Point2d myGrid::NodePoint(int i, int j) const {
  // Example: unrotated, origin (100, 50), dX = 2, dY = 4: node (3, 1) lies at (106, 54).
  return {origin_.x + i * stepX_.x + j * stepY_.x, origin_.y + i * stepX_.y + j * stepY_.y};
}

geom::Point3d myGrid::NodePointWithValue(int i, int j) const {
  const geom::Point2d p = NodePoint(i, j);
  return {p.x, p.y, Value(i, j)};
}

bool myGrid::CellCentre(int i, int j, geom::Point3d& centre) const {
  if (!inRange(i, j)) return false;
  // The half-cell offsets put the point midway between the four corner nodes.
  const double fi = i + 0.5, fj = j + 0.5;
  centre = {origin_.x + fi * stepX_.x + fj * stepY_.x, origin_.y + fi * stepX_.y + fj * stepY_.y, Value(i, j)};
  return true;
}

void myGrid::CellFromPoint(geom::Point2d p, int& i, int& j) const {
  const geom::Point2d v = p - origin_.xy();
  i = axisIndex(normalPart(v, stepY_.xy()), stepX_.xy(), nX_);
  j = axisIndex(normalPart(v, stepX_.xy()), stepY_.xy(), nY_);
}

void myGrid::CellFromPointClamped(geom::Point2d p, int& i, int& j) const {
  // Only the -1 and -2 codes are replaced, so an index already inside the grid is kept.
  CellFromPoint(p, i, j);
  if (i == -1) i = 0;
  if (i == -2) i = nX_ - 1;
  if (j == -1) j = 0;
  if (j == -2) j = nY_ - 1;
}

geom::PointList myGrid::GridOutline() const { return {NodePoint(0, 0), NodePoint(nX_, 0), NodePoint(nX_, nY_), NodePoint(0, nY_)}; }

bool myGrid::CellOutline(int i, int j, geom::PointList& outline) const {
  if (i < 0 || i >= nX_ || j < 0 || j >= nY_) return false;
  outline = {NodePoint(i, j), NodePoint(i + 1, j), NodePoint(i + 1, j + 1), NodePoint(i, j + 1)};
  return true;
}

geom::Point3dList myGrid::CellOutline3d(int i, int j) const {
  return {NodePointWithValue(i, j), NodePointWithValue(i + 1, j), NodePointWithValue(i + 1, j + 1),
          NodePointWithValue(i, j + 1)};
}

bool myGrid::IsInView(const geom::PointList& view) const {
  return geom::OverlapArea(view, GridOutline()) > geom::kZero;
}

bool myGrid::IsInView(geom::Point2d lowerLeft, geom::Point2d upperRight) const {
  return IsInView(geom::PointList{lowerLeft, {upperRight.x, lowerLeft.y}, upperRight, {lowerLeft.x, upperRight.y}});
}

// min and max are written only when a value is found, so a false answer leaves them untouched.
bool myGrid::MinMax(double& min, double& max) const {
  if (!IsDefined()) return false;
  bool any = false;
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) {
      const double v = at(i, j);
      if (isNoData(v)) continue;
      if (!any || v < min) min = v;
      if (!any || v > max) max = v;
      any = true;
    }
  return any;
}

double myGrid::Mean() const {
  if (!IsDefined()) return 0.0;
  double sum = 0.0;
  long long known = 0;
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) {
      const double v = at(i, j);
      if (isNoData(v)) continue;
      sum += v;
      ++known;
    }
  return known > 0 ? sum / static_cast<double>(known) : 0.0;
}

int myGrid::NoDataCount() const {
  if (!IsDefined()) return 0;
  int count = 0;
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) count += isNoData(at(i, j)) ? 1 : 0;
  return count;
}

std::string myGrid::InfoText(bool print) const {
  std::string text;
  if (!IsDefined()) {
    text = "\nGrid not defined!";
  } else {
    if (!title_.empty()) text += base::cformat("%s\r\n", title_.c_str());
    text += base::cformat("Grid Orign: %f,  %f,  %f", origin_.x, origin_.y, origin_.z);
    text += base::cformat("\r\nGrid Resolution in X: %d, in Y: %d", nX_, nY_);
    text += base::cformat("\r\nCell width in X: %f, in Y: %f", dX_, dY_);
    double min = 0.0, max = 0.0;
    // A grid whose cells all hold one value gets no Max/Min line, as max is not above min.
    if (MinMax(min, max) && max > min) text += base::cformat("\r\nValue Max: %f, Min: %f\n", max, min);
  }
  if (print) host::printf("\n%s", text.c_str());
  return text;
}

void myGrid::CellStatistics(const std::vector<geom::PointList>& inclusion, const std::vector<geom::PointList>& exclusion,
                            double percentage) {
  stats_ = Statistics{};
  if (!IsDefined()) return;

  // The cells to visit: the whole grid, or the cells under the inclusion
  // polygons' bounding boxes (all four corners, so a rotated grid is covered).
  int i0 = 0, i1 = nX_ - 1, j0 = 0, j1 = nY_ - 1;
  bool first = true;
  // The first corner found seeds the index range; when no polygon has a bounding box the whole
  // grid stays selected.
  for (const geom::PointList& poly : inclusion) {
    const auto box = geom::boundingBox(poly);
    if (!box) continue;
    for (const geom::Point2d& corner : box->corners()) {
      int ci = 0, cj = 0;
      CellFromPointClamped(corner, ci, cj);
      if (first) {
        i0 = i1 = ci;
        j0 = j1 = cj;
        first = false;
      }
      i0 = std::min(i0, ci), i1 = std::max(i1, ci);
      j0 = std::min(j0, cj), j1 = std::max(j1, cj);
    }
  }

  const double cellArea = dX_ * dY_;
  // The floor of 0.0001 means a percentage of zero still asks for some overlap. Example: 10 x 10
  // cells at 50 % need an area of 50 inside.
  const double threshold = std::max(cellArea * percentage * 0.01, 0.0001);
  const bool anyPolygons = !inclusion.empty() || !exclusion.empty();
  double sum = 0.0, sumSq = 0.0;

  host::progressStart("Processing ...", i0, i1);
  geom::PointList cell;
  for (int i = i0; i <= i1; ++i) {
    host::progressPosition(i);
    for (int j = j0; j <= j1; ++j) {
      CellOutline(i, j, cell);
      // Without inclusion polygons the whole cell counts as inside before the exclusions are
      // subtracted.
      double inside = cellArea;
      if (!inclusion.empty()) {
        inside = 0.0;
        for (const geom::PointList& poly : inclusion) inside += geom::OverlapArea(cell, poly);
      }
      for (const geom::PointList& poly : exclusion) inside -= geom::OverlapArea(cell, poly);
      if (inside < threshold) continue;

      const double v = at(i, j);
      if (isNoData(v)) {
        ++stats_.noDataCount;
        continue;
      }
      // Corners 0, 2, 1, 3 draw the cell's two diagonals, a cross over each sample.
      if (anyPolygons) host::drawTempVectors({cell[0], cell[2], cell[1], cell[3]}, kYellow, true);
      const CellIndex here{i, j};
      // The first sample seeds min, max and the sums, so later comparisons never see the zero
      // defaults.
      if (stats_.count == 0) {
        stats_.count = 1;
        stats_.min = stats_.max = v;
        stats_.minCells = {here};
        stats_.maxCells = {here};
        sum = v;
        sumSq = v * v;
        continue;
      }
      ++stats_.count;
      sum += v;
      sumSq += v * v;
      // Equality within kZero is tested first, so a value slightly below the minimum joins its
      // cells without lowering it.
      if (std::fabs(v - stats_.min) < geom::kZero) {
        stats_.minCells.push_back(here);
      } else if (v < stats_.min) {
        stats_.min = v;
        stats_.minCells = {here};
      }
      if (std::fabs(v - stats_.max) < geom::kZero) {
        stats_.maxCells.push_back(here);
      } else if (v > stats_.max) {
        stats_.max = v;
        stats_.maxCells = {here};
      }
    }
  }
  host::progressRestore();
  if (stats_.count > 0) {
    stats_.mean = sum / stats_.count;
    // Rounding can leave a tiny negative variance for equal values.
    stats_.stdDev = std::sqrt(std::max(0.0, sumSq / stats_.count - stats_.mean * stats_.mean));
  }
}

bool myGrid::MinCell(int k, int& i, int& j) const {
  // The lists are those of the last CellStatistics call; before any call they are empty and every
  // k fails.
  if (k < 0 || k >= MinCellCount()) return false;
  i = stats_.minCells[static_cast<size_t>(k)].i;
  j = stats_.minCells[static_cast<size_t>(k)].j;
  return true;
}

bool myGrid::MaxCell(int k, int& i, int& j) const {
  if (k < 0 || k >= MaxCellCount()) return false;
  i = stats_.maxCells[static_cast<size_t>(k)].i;
  j = stats_.maxCells[static_cast<size_t>(k)].j;
  return true;
}

double myGrid::CorrelationWith(const myGrid& other) const {
  if (!IsDefined() || !other.IsDefined() || nX_ != other.nX_ || nY_ != other.nY_) return 0.0;
  // One-pass (Welford) sums over the cells holding data in both grids, each
  // value taken as its six-decimal text reads back.
  double n = 0.0, mx = 0.0, my = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
  std::string tx, ty;
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) {
      // Both values pass through their "%f" text and back, so the correlation uses them at six
      // decimals, and "N" marks the cells to skip.
      ValueAsText(i, j, tx);
      other.ValueAsText(i, j, ty);
      if (base::iequals(tx, "N") || base::iequals(ty, "N")) continue;
      const double x = base::leadingReal(tx), y = base::leadingReal(ty);
      n += 1.0;
      // f is (n - 1) / n, so the first pair adds nothing to the sums and only sets the means to x
      // and y.
      const double f = (n - 1.0) / n, dx = x - mx, dy = y - my;
      sxx += dx * dx * f;
      syy += dy * dy * f;
      sxy += dx * dy * f;
      mx += dx / n;
      my += dy / n;
    }
  if (n == 0.0 || sxx <= 0.0 || syy <= 0.0) return 0.0;
  // The divisions by n cancel; they keep the form of covariance over the two standard deviations.
  return (sxy / n) / (std::sqrt(syy / n) * std::sqrt(sxx / n));
}

// The fill value, plot settings, statistics and colour schema are not taken, so the previous
// grid's schema and statistics stay in place.
void myGrid::takeLoaded(myGrid&& loaded) {
  nX_ = loaded.nX_;
  nY_ = loaded.nY_;
  dX_ = loaded.dX_;
  dY_ = loaded.dY_;
  rotation_ = loaded.rotation_;
  origin_ = loaded.origin_;
  stepX_ = loaded.stepX_;
  stepY_ = loaded.stepY_;
  values_ = std::move(loaded.values_);
  title_ = std::move(loaded.title_);
}

}  // namespace grid
