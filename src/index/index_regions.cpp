/*
 * Decides which cells of an index grid are mapped and turns them into polygon regions with the
 * pillar outlines cut out. CellMarks first marks cells from the value filter, then AddPillars
 * finds the pillars near each cell through an R-tree of bounding boxes, excludes cells that one
 * pillar covers and records the rest as partly covered. CellRegion cuts a single cell using the
 * pillar indices recorded by AddPillars, so it must get the same pillar list. PillarCut unites all
 * pillars once, and UniteCells cuts them out of many united cells at a time. ringsOf and multiOf
 * convert between RingSet and Boost.Geometry polygon sets.
 */
#include "index/index_regions.h"

#include <algorithm>
#include <map>

#include <boost/geometry/index/rtree.hpp>

#include "geom/box.h"
#include "geom/boost_polygon.h"
#include "geom/polygon.h"
#include "grid/my_grid.h"
#include "plot/region_union.h"

namespace stability {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using geom::bgx::MultiPolygon;
using geom::bgx::Polygon;
using BgBox = bg::model::box<geom::bgx::Point>;
using Entry = std::pair<BgBox, int>;

BgBox toBox(const geom::Box2d& b) { return {{b.lo.x, b.lo.y}, {b.hi.x, b.hi.y}}; }

// The rings of a polygon set: outers counter-clockwise, holes clockwise,
// closing points dropped.
RingSet ringsOf(const MultiPolygon& m) {
  RingSet rings;
  for (const Polygon& p : m) {
    geom::PointList outer = geom::bgx::outerRing(p);
    // An outer ring with fewer than three points is skipped together with all of its holes.
    if (outer.size() < 3) continue;
    rings.push_back(std::move(outer));
    for (const auto& inner : p.inners()) {
      geom::PointList hole;
      for (const auto& q : inner) hole.push_back({q.x(), q.y()});
      // Boost rings repeat the first point at the end; dropping it matches the RingSet rule that
      // the first point is not repeated.
      if (hole.size() > 1 && hole.front() == hole.back()) hole.pop_back();
      if (hole.size() >= 3) rings.push_back(std::move(hole));
    }
  }
  return rings;
}

// A ring set as a Boost.Geometry polygon set: counter-clockwise rings are
// outers; clockwise ones holes of the outer that holds them.
MultiPolygon multiOf(const RingSet& rings) {
  MultiPolygon m;
  std::vector<const geom::PointList*> holes;
  for (const geom::PointList& r : rings) {
    if (r.size() < 3) continue;
    // A negative signed area means clockwise, which RingSet reads as a hole.
    if (geom::signedArea(r) < 0.0)
      holes.push_back(&r);
    else
      m.push_back(geom::bgx::toPolygon(r));
  }
  // Each hole goes to the smallest outer ring around it (an island inside
  // another polygon's hole may have holes of its own).
  std::vector<geom::PointList> outers;
  std::vector<double> areas;
  for (const Polygon& p : m) {
    outers.push_back(geom::bgx::outerRing(p));
    areas.push_back(geom::polygonArea(outers.back()));
  }
  for (const geom::PointList* h : holes) {
    // A point just inside the hole, off its first edge (a clockwise ring
    // has its inside on the right): clear of the vertices where islands
    // may touch it.
    const geom::Point2d a = (*h)[0], b = (*h)[1], d = b - a;
    // The offset is the right-hand normal of the edge scaled by 1e-6. For a=(0,0), b=(2,0),
    // d=(2,0), so the probe is (1,0)+(0,-2)*1e-6 = (1,-2e-6).
    const geom::Point2d probe = (a + b) * 0.5 + geom::Point2d{d.y, -d.x} * 1e-6;
    size_t best = m.size();
    for (size_t k = 0; k < m.size(); ++k)
      if ((best == m.size() || areas[k] < areas[best]) && geom::PointInPolygon(probe, outers[k])) best = k;
    // A hole that no outer ring contains is dropped.
    if (best == m.size()) continue;
    Polygon::ring_type ring;
    for (geom::Point2d q : *h) ring.push_back({q.x, q.y});
    m[best].inners().push_back(std::move(ring));
  }
  // Adjusts orientation and closure to what the Boost polygon type expects before the set is used
  // in overlays.
  bg::correct(m);
  return m;
}

}  // namespace

CellMarks::CellMarks(const grid::myGrid& g, ValueFilter filter, double threshold)
    : grid_(g), nX_(g.IsDefined() ? g.CountX() : 0), nY_(g.IsDefined() ? g.CountY() : 0) {
  // Every cell starts Excluded, so cells with no data and cells the filter rejects stay excluded
  // without further work.
  marks_.assign(static_cast<size_t>(nX_) * static_cast<size_t>(nY_), Mark::Excluded);
  for (int i = 0; i < nX_; ++i)
    for (int j = 0; j < nY_; ++j) {
      const double v = g.Value(i, j);
      if (grid::isNoData(v)) {
        ++noData_;
        continue;
      }
      // The comparisons are strict, so a value equal to the threshold is excluded under both
      // "Larger than" and "Smaller than".
      const bool free = filter == ValueFilter::All || (filter == ValueFilter::LargerThan && v > threshold) ||
                        (filter == ValueFilter::SmallerThan && v < threshold);
      if (free) marks_[at(i, j)] = Mark::Free;
    }
}

bool CellMarks::AddPillars(const std::vector<geom::PointList>& pillars, const WorkStep& step) {
  // The stored index k lets pillarsOf report positions in this same list, including when short
  // pillars are skipped.
  std::vector<Entry> entries;
  for (size_t k = 0; k < pillars.size(); ++k)
    if (pillars[k].size() >= 3)
      if (std::optional<geom::Box2d> b = geom::boundingBox(pillars[k]))
        entries.emplace_back(toBox(*b), static_cast<int>(k));
  const bgi::rtree<Entry, bgi::quadratic<16>> tree(entries.begin(), entries.end());
  const double fullArea = grid_.CellWidthX() * grid_.CellWidthY();
  // For a 10 by 10 cell, fullArea is 100, and any single clip of at least 99.9999999 counts as
  // full cover.
  const double covered = fullArea * (1.0 - 1e-9);
  geom::PointList outline, piece;
  std::vector<Entry> near;
  for (int i = 0; i < nX_; ++i) {
    // Progress is reported once per column i. Returning false leaves the marks partly updated.
    if (step && !step(i, nX_)) return false;
    for (int j = 0; j < nY_; ++j) {
      if (marks_[at(i, j)] == Mark::Excluded) continue;
      grid_.CellOutline(i, j, outline);
      near.clear();
      tree.query(bgi::intersects(toBox(*geom::boundingBox(outline))), std::back_inserter(near));
      if (near.empty()) continue;
      // R-tree query order is not list order; sorting by index keeps each cell's pillar list in
      // list order.
      std::sort(near.begin(), near.end(), [](const Entry& a, const Entry& b) { return a.second < b.second; });
      for (const Entry& e : near) {
        const double a = geom::ClipPolygon(outline, pillars[static_cast<size_t>(e.second)], piece);
        // Only one pillar that covers the cell by itself excludes it. A cell covered jointly by
        // several pillars stays Partial, and CellRegion then yields nothing for it.
        if (a >= covered) {
          marks_[at(i, j)] = Mark::Excluded;
          break;
        }
        if (a > geom::kZero) {
          // Allocated lazily, so pillars_ stays empty when no cell is partly covered.
          if (pillars_.empty()) pillars_.resize(marks_.size());
          pillars_[at(i, j)].push_back(e.second);
          marks_[at(i, j)] = Mark::Partial;
        }
      }
    }
  }
  // A final call with done equal to total reports completion.
  if (step) step(nX_, nX_);
  return true;
}

const std::vector<int>& CellMarks::pillarsOf(int i, int j) const {
  static const std::vector<int> kNone;
  // One shared empty list serves every cell when no pillar cut into any cell.
  return pillars_.empty() ? kNone : pillars_[at(i, j)];
}

int CellMarks::mappedCount() const {
  return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](Mark m) { return m != Mark::Excluded; }));
}

RingSet CellRegion(const grid::myGrid& g, const CellMarks& marks, const std::vector<geom::PointList>& pillars,
                   int i, int j) {
  geom::PointList outline;
  if (marks.mark(i, j) == CellMarks::Mark::Excluded || !g.CellOutline(i, j, outline)) return {};
  // The outline is made counter-clockwise, as RingSet outer boundaries must be.
  if (geom::signedArea(outline) < 0.0) std::reverse(outline.begin(), outline.end());
  if (marks.mark(i, j) == CellMarks::Mark::Free) return {outline};
  MultiPolygon left;
  left.push_back(geom::bgx::toPolygon(outline));
  // Pillars are subtracted one at a time, stopping as soon as nothing is left.
  for (int k : marks.pillarsOf(i, j)) {
    MultiPolygon cut;
    bg::difference(left, geom::bgx::toPolygon(pillars[static_cast<size_t>(k)]), cut);
    left = std::move(cut);
    if (left.empty()) return {};
  }
  // Leftovers at or below kZero in area count as nothing remaining.
  if (bg::area(left) <= geom::kZero) return {};
  return ringsOf(left);
}

struct PillarCut::Impl {
  MultiPolygon pillars;  // united, so no two overlap
  bgi::rtree<Entry, bgi::quadratic<16>> index;  // their extents
  bool ok = true;
};

PillarCut::PillarCut(const std::vector<geom::PointList>& pillars) : impl_(std::make_unique<Impl>()) {
  std::vector<MultiPolygon> level;
  for (const geom::PointList& p : pillars)
    if (p.size() >= 3) level.push_back({geom::bgx::toPolygon(p)});
  try {
    // Unites pillars pairwise, level by level, for example 5 to 3 to 2 to 1, so the operands of
    // each union stay similar in size.
    while (level.size() > 1) {
      std::vector<MultiPolygon> next;
      next.reserve((level.size() + 1) / 2);
      for (size_t k = 0; k + 1 < level.size(); k += 2) {
        MultiPolygon united;
        bg::union_(level[k], level[k + 1], united);
        next.push_back(std::move(united));
      }
      if (level.size() % 2 == 1) next.push_back(std::move(level.back()));
      level.swap(next);
    }
  } catch (const std::exception&) {
    // A union that throws leaves ok false and the pillar set empty.
    impl_->ok = false;
    return;
  }
  // With no usable pillars, the index stays empty and UniteCells subtracts nothing.
  if (level.empty()) return;
  impl_->pillars = std::move(level.front());
  std::vector<Entry> entries;
  for (size_t k = 0; k < impl_->pillars.size(); ++k)
    entries.emplace_back(bg::return_envelope<BgBox>(impl_->pillars[k]), static_cast<int>(k));
  impl_->index = decltype(impl_->index)(entries.begin(), entries.end());
}

PillarCut::~PillarCut() = default;

bool PillarCut::ok() const { return impl_->ok; }

RingSet PillarCut::UniteCells(const grid::myGrid& g, std::vector<std::pair<int, int>> cells) const {
  if (!impl_->ok || cells.empty()) return {};
  // Runs of cells along each grid column, united in index space, where
  // every corner is a whole number and the union is exact.
  std::sort(cells.begin(), cells.end());
  std::vector<std::vector<geom::PointList>> columns;
  for (size_t k = 0; k < cells.size();) {
    const int i = cells[k].first;
    std::vector<geom::PointList> runs;
    while (k < cells.size() && cells[k].first == i) {
      const int j0 = cells[k].second;
      int j1 = j0;
      while (++k < cells.size() && cells[k].first == i && cells[k].second == j1 + 1) ++j1;
      runs.push_back({{double(i), double(j0)}, {double(i + 1), double(j0)}, {double(i + 1), double(j1 + 1)},
                      {double(i), double(j1 + 1)}});
    }
    columns.push_back(std::move(runs));
  }
  RingSet lattice = plot::UnitePolygons(columns);
  // Index space to the drawing: the node formula, so the corners are the
  // cells' own corners bit for bit.
  const geom::Point3d o = g.Origin(), sx = g.StepX(), sy = g.StepY();
  for (geom::PointList& ring : lattice)
    for (geom::Point2d& p : ring) p = {o.x + p.x * sx.x + p.y * sy.x, o.y + p.x * sx.y + p.y * sy.y};
  try {
    // Each piece less only the pillars whose extents meet its own.
    MultiPolygon left;
    std::vector<Entry> near;
    // Each piece is differenced only with the united pillars whose extents meet its own; pieces
    // with none are kept whole.
    for (const Polygon& piece : multiOf(lattice)) {
      near.clear();
      impl_->index.query(bgi::intersects(bg::return_envelope<BgBox>(piece)), std::back_inserter(near));
      if (near.empty()) {
        left.push_back(piece);
        continue;
      }
      MultiPolygon cutters, rest;
      for (const Entry& e : near) cutters.push_back(impl_->pillars[static_cast<size_t>(e.second)]);
      bg::difference(piece, cutters, rest);
      for (Polygon& r : rest) left.push_back(std::move(r));
    }
    return ringsOf(left);
  } catch (const std::exception&) {
    // Any exception during the cut gives an empty result rather than a partial one.
    return {};
  }
}

double RingSetArea(const RingSet& rings) {
  double a = 0.0;
  // Holes are clockwise, so their negative signed areas subtract from the outer rings.
  for (const geom::PointList& r : rings) a += geom::signedArea(r);
  return a;
}

std::vector<ColourGroup> GroupByColour(const std::vector<int>& colours) {
  std::vector<ColourGroup> groups;
  std::map<int, size_t> where;
  for (size_t k = 0; k < colours.size(); ++k) {
    auto [it, added] = where.emplace(colours[k], groups.size());
    if (added) groups.push_back({colours[k], {}});
    // For colours {5, 2, 5}, this gives groups 5 with members [0, 2] and 2 with member [1].
    groups[it->second].members.push_back(k);
  }
  return groups;
}

}  // namespace stability
