#include "geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// Boost.Geometry is the independent reference here. Its headers trip two
// warnings of this compiler that are not ours to fix.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_GEOMETRY_NO_ROBUSTNESS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/geometry.hpp>

#include "geom/box.h"

namespace {

using geom::Point2d;
using geom::PointList;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;  // counter-clockwise

BPolygon toBoost(const PointList& pts) {
  BPolygon poly;
  for (const Point2d& p : pts) bg::append(poly.outer(), BPoint(p.x, p.y));
  bg::correct(poly);
  return poly;
}

const PointList kSquare{{0, 0}, {2, 0}, {2, 2}, {0, 2}};

TEST(PolygonArea, SignFollowsVertexOrder) {
  EXPECT_DOUBLE_EQ(geom::signedArea(kSquare), 4.0);
  EXPECT_DOUBLE_EQ(geom::signedArea(PointList(kSquare.rbegin(), kSquare.rend())), -4.0);
  PointList closedCopy = kSquare;
  closedCopy.push_back(kSquare.front());
  EXPECT_DOUBLE_EQ(geom::polygonArea(closedCopy), 4.0);
  EXPECT_EQ(geom::signedArea({{0, 0}, {1, 1}}), 0.0);
  // Far from the origin the area stays exact.
  PointList far;
  for (Point2d p : kSquare) far.push_back({p.x + 1e7, p.y + 4e6});
  EXPECT_DOUBLE_EQ(geom::polygonArea(far), 4.0);
}

TEST(PointInPolygon, Cases) {
  // A concave "C" shape: notch on the right between y = 1 and y = 2.
  const PointList c{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}};
  const PointList diamond{{1, 0}, {2, 1}, {1, 2}, {0, 1}};
  struct Case {
    const PointList* poly;
    Point2d p;
    bool inside;
    const char* what;
  } cases[] = {
      {&kSquare, {1, 1}, true, "interior"},
      {&kSquare, {3, 1}, false, "outside"},
      {&kSquare, {2, 1}, true, "on an edge"},
      {&kSquare, {2, 1 + 5e-11}, true, "on an edge within tolerance"},
      {&kSquare, {2 + 1e-6, 1}, false, "just outside an edge"},
      {&kSquare, {0, 0}, true, "on a vertex"},
      {&kSquare, {-1, 0}, false, "ray along the bottom edge"},
      {&kSquare, {-1, 2}, false, "ray along the top edge"},
      {&diamond, {-1, 1}, false, "ray through two vertices"},
      {&diamond, {0.5, 1}, true, "ray through the far vertex"},
      {&c, {2, 1.5}, false, "in the notch"},
      {&c, {0.5, 1.5}, true, "in the back of the C"},
      {&c, {-1, 1}, false, "ray through a concave vertex"},
      {&c, {2, 2.5}, true, "upper arm"},
  };
  for (const Case& k : cases) EXPECT_EQ(geom::PointInPolygon(k.p, *k.poly), k.inside) << k.what;
  EXPECT_FALSE(geom::PointInPolygon({0.5, 0}, {{0, 0}, {1, 0}}));
  PointList closedCopy = c;
  closedCopy.push_back(c.front());
  EXPECT_FALSE(geom::PointInPolygon({2, 1.5}, closedCopy));
}

TEST(IsClockwise, FollowsOrientation) {
  EXPECT_FALSE(geom::IsClockwise(kSquare));
  EXPECT_TRUE(geom::IsClockwise(PointList(kSquare.rbegin(), kSquare.rend())));
  EXPECT_FALSE(geom::IsClockwise({{0, 0}, {1, 1}}));
  // A counter-clockwise crescent: three convex turns on the outside and many
  // concave ones along its inner arc. Counting turns would call it clockwise.
  PointList crescent{{-10, 0}, {0, -10}, {10, 0}};
  for (int k = 1; k < 20; ++k) {
    const double a = M_PI * k / 20.0;
    crescent.push_back({9 * std::cos(a), -9 + 2 * std::sin(a)});
  }
  std::reverse(crescent.begin() + 3, crescent.end());
  ASSERT_GT(geom::signedArea(crescent), 0.0);
  EXPECT_FALSE(geom::IsClockwise(crescent));
  EXPECT_TRUE(geom::IsClockwise(PointList(crescent.rbegin(), crescent.rend())));
}

TEST(ConvexHull, MatchesReferenceHullOnRandomPoints) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-100, 100);
  for (int round = 0; round < 20; ++round) {
    PointList pts;
    for (int k = 0; k < 5 + round * 10; ++k) pts.push_back({u(rng), u(rng)});
    PointList sorted = pts, hull;
    geom::ConvexHull(sorted, hull);
    ASSERT_GE(hull.size(), 3u);
    EXPECT_EQ(sorted.size(), pts.size());
    EXPECT_EQ(hull.front(), sorted.front());
    EXPECT_GT(geom::signedArea(hull), 0.0);
    for (size_t k = 0; k < hull.size(); ++k) {  // strictly convex
      const Point2d a = hull[k], b = hull[(k + 1) % hull.size()], c = hull[(k + 2) % hull.size()];
      EXPECT_GT(geom::cross(b - a, c - b), 0.0);
    }
    for (const Point2d& p : pts) EXPECT_TRUE(geom::PointInPolygon(p, hull));
    BPolygon ref;
    bg::convex_hull(toBoost(pts).outer(), ref);
    EXPECT_NEAR(geom::polygonArea(hull), bg::area(ref), 1e-9);
  }
}

TEST(ConvexHull, PivotAndSortOrder) {
  // Lowest y within the tolerance ties; the smaller x wins. Points on a ray
  // from the pivot are ordered nearest first.
  PointList pts{{5, 5}, {3, 0}, {1, 5e-11}, {2, 2}, {4, 4}, {0, 3}};
  PointList hull;
  geom::ConvexHull(pts, hull);
  EXPECT_EQ(pts[0], (Point2d{1, 5e-11}));
  EXPECT_EQ(pts[1], (Point2d{3, 0}));
  // Sorted: (3,0), (5,5), (4,4), (2,2), (0,3); (4,4) and (2,2) fall inside.
  const PointList expected{{1, 5e-11}, {3, 0}, {5, 5}, {0, 3}};
  EXPECT_EQ(hull, expected);

  PointList ray{{0, 0}, {3, 3}, {1, 1}, {2, 2}, {0, 5}};
  geom::ConvexHull(ray, hull);
  EXPECT_EQ(ray, (PointList{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 5}}));
  PointList two{{1, 1}, {0, 0}};
  geom::ConvexHull(two, hull);
  EXPECT_EQ(hull.size(), 2u);
}

TEST(ClipPolygon, AreaInsideAConvexBoundary) {
  PointList piece;
  const PointList shifted{{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  EXPECT_DOUBLE_EQ(geom::ClipPolygon(kSquare, shifted, piece), 1.0);
  EXPECT_DOUBLE_EQ(geom::polygonArea(piece), 1.0);
  // Boundary orientation does not matter.
  EXPECT_DOUBLE_EQ(geom::OverlapArea(PointList(kSquare.rbegin(), kSquare.rend()), shifted), 1.0);
  // Disjoint, degenerate and short inputs.
  EXPECT_EQ(geom::ClipPolygon(kSquare, {{5, 5}, {6, 5}, {6, 6}}, piece), 0.0);
  EXPECT_TRUE(piece.empty());
  EXPECT_EQ(geom::OverlapArea({{0, 0}, {1, 1}, {2, 2}}, shifted), 0.0);
  EXPECT_EQ(geom::OverlapArea(kSquare, {{0, 0}, {1, 1}}), 0.0);
  // Polygon wholly inside, with a repeated closing point.
  PointList inner{{0.5, 0.5}, {1.5, 0.5}, {1.5, 1.5}, {0.5, 0.5}};
  EXPECT_DOUBLE_EQ(geom::OverlapArea(kSquare, inner), 0.5);
}

TEST(ClipPolygon, ConcavePolygonsMatchReferenceIntersection) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> radius(0.5, 6), jitter(-3, 3);
  for (int round = 0; round < 50; ++round) {
    // A star-shaped (simple, mostly concave) polygon around a random centre.
    const Point2d c{jitter(rng), jitter(rng)};
    PointList star;
    const int n = 5 + round % 13;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n, r = radius(rng);
      star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // A rotated rectangle as the convex boundary, like a rotated grid cell.
    const double rot = round * 0.3;
    PointList cell;
    for (Point2d p : PointList{{-2, -1}, {3, -1}, {3, 2}, {-2, 2}}) cell.push_back(geom::rotate(p, {0, 0}, rot));
    std::vector<BPolygon> ref;
    bg::intersection(toBoost(cell), toBoost(star), ref);
    double refArea = 0;
    for (const auto& r : ref) refArea += bg::area(r);
    EXPECT_NEAR(geom::OverlapArea(cell, star), refArea, 1e-9) << "round " << round;
  }
}

TEST(InsideOrCrossing, SelectionRule) {
  const PointList window{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_TRUE(geom::InsideOrCrossing({{2, 2}, {3, 3}}, false, window));      // inside
  EXPECT_TRUE(geom::InsideOrCrossing({{-5, 5}, {15, 5}}, false, window));    // passes through
  EXPECT_TRUE(geom::InsideOrCrossing({{5, 5}}, false, window));              // a point inside
  EXPECT_FALSE(geom::InsideOrCrossing({{20, 20}, {30, 30}}, false, window)); // apart
  // A closed outline around the whole window neither lies in it nor crosses it.
  EXPECT_FALSE(geom::InsideOrCrossing({{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}, true, window));
  // Open, the same outline misses; closed, its last side crosses.
  const PointList u{{-1, 12}, {-1, -1}, {11, -1}, {11, 12}, {12, 12}, {12, 5}};
  EXPECT_FALSE(geom::InsideOrCrossing(u, false, window));
  EXPECT_TRUE(geom::InsideOrCrossing(u, true, window));
}

TEST(BoundingBox, ExtentsAndOverlap) {
  EXPECT_FALSE(geom::boundingBox(std::span<const Point2d>()).has_value());
  const auto box = geom::boundingBox(PointList{{3, -1}, {-2, 4}, {0, 0}});
  ASSERT_TRUE(box);
  EXPECT_EQ(box->lo, (Point2d{-2, -1}));
  EXPECT_EQ(box->hi, (Point2d{3, 4}));
  const geom::Point3dList pts3{{1, 2, 9}, {0, 5, -9}};
  EXPECT_EQ(geom::boundingBox(pts3)->hi, (Point2d{1, 5}));
  EXPECT_TRUE(box->overlaps({{3, 4}, {5, 5}}));
  EXPECT_FALSE(box->overlaps({{3.1, 4}, {5, 5}}));
  EXPECT_TRUE(box->overlaps({{3.1, 4}, {5, 5}}, 0.2));
}

}  // namespace

#pragma GCC diagnostic pop
