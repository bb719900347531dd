/*
 * Checks the curve helpers on small hand-built entities: which vertices each polyline kind
 * reports, lengths and points along straight and bulged legs, circles and wrapping arcs, spline
 * fitting, multiline element offsets and block insert outlines. Each expectation is worked out by
 * hand from the entity data, so a changed convention (elevation, bulge sign, start angle, base
 * point) shows up as a wrong coordinate.
 */
#include "cad/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "cad/drawing.h"
#include "cad/mline.h"
#include "cad/spline.h"

namespace cad {
namespace {

constexpr double kPi = std::numbers::pi;

// Compares component by component, so a point off in z alone still fails; the default tolerance of
// 1e-9 suits exact hand-worked values.
void expectNear(Point3d a, Point3d b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(CurveVertices, FollowTheHostsRules) {
  LwPolylineData lw;
  lw.elevation = 7;
  lw.vertices = {{{0, 0}, 1.0}, {{2, 0}}};
  // A lightweight polyline gives only its vertices, with the shared elevation as z; the bulge on
  // the first vertex adds no arc points.
  EXPECT_EQ(curveVertices(Entity{lw}), (geom::Point3dList{{0, 0, 7}, {2, 0, 7}}));

  Polyline2dData p2;
  p2.elevation = 3;
  p2.vertices = {{{0, 0, 99}}, {{1, 1, 99}, 0, 0, 0, kVertexSplineControl}, {{2, 0, 99}, 0, 0, 0, kVertexSplineFit}};
  // The 2D polyline's own z of 99 is replaced by the elevation 3, the spline control vertex at
  // (1,1) is dropped and the fit vertex at (2,0) is kept.
  EXPECT_EQ(curveVertices(Entity{p2}), (geom::Point3dList{{0, 0, 3}, {2, 0, 3}}));

  Polyline3dData p3;
  p3.vertices = {{{0, 0, 1}}, {{1, 1, 2}, 0, 0, 0, kVertexSplineControl}, {{2, 0, 3}}};
  // A 3D polyline keeps each vertex's own z but still drops the control vertex.
  EXPECT_EQ(curveVertices(Entity{p3}), (geom::Point3dList{{0, 0, 1}, {2, 0, 3}}));

  EXPECT_EQ(curveVertices(Entity{LineData{{1, 2, 3}, {4, 5, 6}}}), (geom::Point3dList{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_TRUE(curveVertices(Entity{CircleData{{0, 0, 0}, 1}}).empty());
  EXPECT_TRUE(curveVertices(Entity{PointData{}}).empty());
}

TEST(Curves, BulgedPolylineLengthAndPointsAlongIt) {
  // A straight leg of 2, then a counter-clockwise half circle of radius 1
  // from (2,0) to (2,2) bulging to the right of its chord.
  LwPolylineData lw;
  // A bulge of 1 on the (2,0) vertex makes that leg a half circle: the chord of 2 gives radius 1
  // and arc length pi.
  lw.vertices = {{{0, 0}}, {{2, 0}, 1.0}, {{2, 2}}};
  const Entity e{lw};
  ASSERT_TRUE(curveLength(e));
  EXPECT_NEAR(*curveLength(e), 2 + kPi, 1e-12);
  expectNear(*pointAtDist(e, 1.0), {1, 0, 0});
  // 2 + pi/2 is the straight leg plus half the arc, which lands on the arc's point farthest from
  // the chord.
  expectNear(*pointAtDist(e, 2 + kPi / 2), {3, 1, 0});  // the arc's far point
  // The query point lies off the curve, so it is projected onto the arc at (3,1) before its
  // distance along the curve is taken.
  EXPECT_NEAR(*distAtPoint(e, {3.5, 1, 0}), 2 + kPi / 2, 1e-9);
  expectNear(*closestPointTo(e, {3.5, 1, 0}), {3, 1, 0});
  EXPECT_FALSE(pointAtDist(e, 10.0));
  EXPECT_FALSE(pointAtDist(e, -1.0));
  expectNear(*endPoint(e), {2, 2, 0});
  // The box reaches x = 3 only because the arc's sweep is counted; the vertices alone stop at x =
  // 2.
  auto box = pathExtents(*curvePath(e));
  expectNear(box->max, {3, 2, 0});
}

TEST(Curves, ClosedAndCircularCurves) {
  Entity circle{CircleData{{1, 1, 5}, 2}};
  EXPECT_NEAR(*curveLength(circle), 4 * kPi, 1e-12);
  // A circle starts at angle 0: centre (1,1,5) plus radius 2 along x.
  expectNear(*startPoint(circle), {3, 1, 5});
  // Pi along a circumference of 4 pi is a quarter turn, giving the point straight above the
  // centre.
  expectNear(*pointAtDist(circle, kPi), {1, 3, 5});
  EXPECT_TRUE(isClosedCurve(circle));

  // A quarter arc from 80 to 100 degrees... wrapping past 360 as well.
  Entity arc{ArcData{{0, 0, 0}, 1, 350 * kPi / 180, 10 * kPi / 180}};
  // 350 to 10 degrees is a 20-degree sweep through zero, so the length is 20 degrees in radians
  // times radius 1.
  EXPECT_NEAR(*curveLength(arc), 20 * kPi / 180, 1e-12);
  auto box = extents(Drawing(), arc);
  EXPECT_NEAR(box->max.x, 1.0, 1e-12);  // passes the 0-degree point

  LwPolylineData sq;
  sq.closed = true;
  sq.vertices = {{{0, 0}}, {{1, 0}}, {{1, 1}}, {{0, 1}}};
  // The closing edge from (0,1) back to (0,0) is counted, giving four unit sides.
  EXPECT_NEAR(*curveLength(Entity{sq}), 4.0, 1e-12);
  expectNear(*endPoint(Entity{sq}), {0, 0, 0});
}

TEST(Curves, DegenerateInputNeverFails) {
  LwPolylineData empty;
  // An empty polyline has no start point and no extents, but its length is 0 rather than empty.
  EXPECT_FALSE(startPoint(Entity{empty}));
  EXPECT_EQ(*curveLength(Entity{empty}), 0.0);
  EXPECT_FALSE(extents(Drawing(), Entity{empty}));
  LwPolylineData same;
  same.vertices = {{{1, 1}, 1.0}, {{1, 1}, 1.0}};  // a bulge on a zero-length chord
  EXPECT_EQ(*curveLength(Entity{same}), 0.0);
  // The zero-length chord gives no arc, and distance 0 still yields the shared vertex.
  expectNear(*pointAtDist(Entity{same}, 0.0), {1, 1, 0});
}

TEST(Spline, FitPassesThroughItsPoints) {
  const geom::Point3dList pts{{0, 0, 0}, {1, 2, 0}, {3, 3, 1}, {4, 0, 2}, {6, 1, 2}, {6, 1, 2}};
  SplineData s;
  fitSpline(s, pts);
  EXPECT_EQ(s.degree, 3);
  EXPECT_EQ(s.fitPoints.size(), 5u);  // the repeated point is dropped
  // Five distinct fit points give five control points, and 5 + 3 + 1 = 9 knots for degree 3.
  EXPECT_EQ(s.controlPoints.size(), 5u);
  EXPECT_EQ(s.knots.size(), 9u);
  const auto curve = evaluateSpline(s, 200);
  for (const auto& f : s.fitPoints) {
    // Each fit point must lie within 0.02 of some of the 200 samples, which allows for the gap
    // between samples.
    double best = 1e9;
    for (const auto& c : curve) best = std::min(best, geom::length(c - f));
    EXPECT_LT(best, 0.02) << f.x;
  }
  expectNear(curve.front(), pts.front());
  expectNear(curve.back(), pts.back());

  SplineData two;
  fitSpline(two, {{0, 0, 0}, {2, 0, 0}});
  // Two fit points can only make a straight line, so the degree falls to 1 and the midpoint is at
  // distance 1.
  EXPECT_EQ(two.degree, 1);
  expectNear(*pointAtDist(Entity{two}, 1.0), {1, 0, 0});

  SplineData one;
  fitSpline(one, {{1, 1, 0}, {1, 1, 0}});
  EXPECT_TRUE(one.controlPoints.empty());
  // The two points coincide, so one remains: there are no control points, but evaluation still
  // returns that single point.
  EXPECT_EQ(evaluateSpline(one).size(), 1u);
}

TEST(Mline, ElementsFollowStyleOffsetsAndJustification) {
  MlineStyle style;
  style.name = "MineGrid_Pillar";
  style.elements = {{0.5, 1, "Continuous"}, {-0.5, 1, "Continuous"}};
  MLineData ml;
  ml.justification = MlineJustification::Bottom;
  ml.closed = true;
  setMlineVertices(ml, style, {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 10, 2}});
  ASSERT_EQ(ml.vertices.size(), 4u);
  EXPECT_EQ(ml.style, "MineGrid_Pillar");
  const auto lines = mlineElementLines(ml);
  ASSERT_EQ(lines.size(), 2u);
  // Bottom justification: the lower element runs through the points, the
  // other one unit to the left (inside this counter-clockwise square).
  expectNear(lines[1].points[0], {0, 0, 2}, 1e-9);
  // The other element is offset by 1 (0.5 minus -0.5), so the start corner moves diagonally in to
  // (1,1).
  expectNear(lines[0].points[0], {1, 1, 2}, 1e-9);
  expectNear(lines[0].points[2], {9, 9, 2}, 1e-9);
  EXPECT_TRUE(lines[0].closed);
}

// The base point (1,0,0) is subtracted first, then scale 2, then a 90-degree turn, then the move
// to (10,10): the line (1,0)-(2,0) becomes (10,10)-(10,12).
TEST(Outlines, InsertsPlaceTheirBlock) {
  Drawing d;
  Block b;
  b.name = "MARK";
  b.base = {1, 0, 0};
  b.entities.push_back(Entity{LineData{{1, 0, 0}, {2, 0, 0}}});
  d.blocks().add(std::move(b));
  InsertData ins;
  // The lower-case name still finds block MARK, so the block lookup ignores case.
  ins.block = "mark";
  ins.position = {10, 10, 0};
  ins.scale = {2, 2, 1};
  ins.rotation = kPi / 2;
  const auto out = outlines(d, Entity{ins});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].points[0].x, 10, 1e-12);
  EXPECT_NEAR(out[0].points[1].x, 10, 1e-12);
  EXPECT_NEAR(out[0].points[1].y, 12, 1e-12);
  // A block that inserts itself stops at the depth limit instead of recursing forever.
  // Twice, so that each level doubles: the picture stops at a budget.
  d.blocks().find("MARK")->entities.push_back(Entity{ins});
  d.blocks().find("MARK")->entities.push_back(Entity{ins});
  const auto many = outlines(d, Entity{ins});
  EXPECT_FALSE(many.empty());
  EXPECT_LE(many.size(), 400000u);
}

}  // namespace
}  // namespace cad
