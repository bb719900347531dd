#include "plot/region_union.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "geom/polygon.h"
#include "grid/my_grid.h"
#include "plot/cell_runs.h"

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgPolygon = bg::model::polygon<BgPoint, false, true>;
using BgMulti = bg::model::multi_polygon<BgPolygon>;

BgMulti toMulti(const std::vector<geom::PointList>& rings, bool evenOdd) {
  // Rings of a united set: outer rings counter-clockwise, holes clockwise.
  BgMulti m;
  for (const geom::PointList& r : rings) {
    BgPolygon p;
    for (geom::Point2d q : r) bg::append(p.outer(), BgPoint(q.x, q.y));
    bg::correct(p);
    BgMulti next;
    if (evenOdd && geom::signedArea(r) < 0)
      bg::difference(m, p, next);
    else
      bg::union_(m, p, next);
    m.swap(next);
  }
  return m;
}

// The reference: every polygon united into the result one at a time.
BgMulti uniteOneByOne(const std::vector<geom::PointList>& polygons) { return toMulti(polygons, false); }

// A grid whose values make blobs of three classes, with holes and islands;
// or, as a checker board, cells that touch their class only at corners.
grid::myGrid blobGrid(int n, double rotationDeg, bool checker = false) {
  grid::myGrid g;
  g.SetOrigin(1000.5, -250.25, 0);
  g.SetUp(n, n, 3.7, 2.3, rotationDeg);
  uint32_t seed = 12345;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      seed = seed * 1664525u + 1013904223u;
      const double smooth = std::sin(i * 0.45) + std::cos(j * 0.3) + 0.3 * ((seed >> 16) % 3);
      g.SetValue(i, j, checker ? ((i + j) % 2 == 0 ? -5.0 : (i % 3 == 0 ? 0.0 : 5.0)) : smooth);
    }
  g.ColourSchema() = {{-10, 1}, {-0.5, 2}, {0.8, 3}, {10, 4}};
  return g;
}

TEST(RegionUnion, EqualsUnitingOneByOne) {
  for (auto [rotation, checker] : {std::pair{0.0, false}, {33.0, false}, {0.0, true}}) {
    SCOPED_TRACE(testing::Message() << rotation << (checker ? " checker" : " blobs"));
    grid::myGrid g = blobGrid(24, rotation, checker);
    std::vector<plot::CellRun> runs;
    for (int i = 0; i < g.CountX(); ++i) plot::AppendColumnRuns(g, i, runs);
    double total = 0.0;
    size_t holes = 0;
    for (int colour : {1, 2, 3}) {
      SCOPED_TRACE(colour);
      std::vector<geom::PointList> indexOutlines;
      double runArea = 0.0;
      for (const plot::CellRun& r : runs)
        if (r.colour == colour) {
          indexOutlines.push_back(plot::IndexOutline(r));
          runArea += geom::polygonArea(r.outline);
        }
      ASSERT_GT(indexOutlines.size(), 1u);
      // In index space the corners are whole numbers: the union is exact.
      const BgMulti reference = uniteOneByOne(indexOutlines);
      const plot::RingSet world = plot::UniteRuns(g, runs, colour);
      plot::RingSet index = world;
      for (geom::PointList& ring : index)
        for (geom::Point2d& p : ring) {
          int i = 0, j = 0;
          const geom::Point2d o = g.Origin().xy();
          // Back to node numbers through the grid's steps.
          const geom::Point2d sx = g.StepX().xy(), sy = g.StepY().xy(), v = p - o;
          const double det = geom::cross(sx, sy);
          i = static_cast<int>(std::lround(geom::cross(v, sy) / det));
          j = static_cast<int>(std::lround(geom::cross(sx, v) / det));
          p = {double(i), double(j)};
        }
      const BgMulti fast = toMulti(index, true);
      BgMulti diff;
      bg::sym_difference(fast, reference, diff);
      EXPECT_EQ(bg::area(diff), 0.0);
      EXPECT_EQ(fast.size(), reference.size());
      size_t holesFast = 0, holesRef = 0;
      for (const auto& p : fast) holesFast += p.inners().size();
      for (const auto& p : reference) holesRef += p.inners().size();
      EXPECT_EQ(holesFast, holesRef);
      holes += holesRef;
      // In the drawing the united rings cover exactly the runs.
      EXPECT_NEAR(plot::RingSetArea(world), runArea, 1e-9 * runArea);
      total += plot::RingSetArea(world);
    }
    EXPECT_NEAR(total, 24 * 24 * 3.7 * 2.3, 1e-9);
    if (!checker) {
      EXPECT_GT(holes, 0u);  // the blobs have islands inside other classes
    }
  }
}

TEST(RegionUnion, MergedEdgesLeaveNoStraightPointsAndStepCanStop) {
  // Four unit squares in a 2 x 2 block, one per group: a single square.
  std::vector<std::vector<geom::PointList>> groups = {{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                                      {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}},
                                                      {{{0, 1}, {1, 1}, {1, 2}, {0, 2}}},
                                                      {{{1, 1}, {2, 1}, {2, 2}, {1, 2}}}};
  const plot::RingSet rings = plot::UnitePolygons(groups);
  ASSERT_EQ(rings.size(), 1u);
  EXPECT_EQ(rings[0].size(), 4u);
  EXPECT_DOUBLE_EQ(plot::RingSetArea(rings), 4.0);

  std::vector<size_t> steps;
  bool stopped = false;
  const plot::RingSet none = plot::UnitePolygons(
      groups, [&](size_t done, size_t total) {
        steps.push_back(done);
        EXPECT_EQ(total, 3u);
        return done < 2;
      },
      &stopped);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(steps, (std::vector<size_t>{1, 2}));
  EXPECT_TRUE(plot::UnitePolygons({}).empty());
}

}  // namespace
