/*
 * Checks the geometric queries on curves: offsetting closed polygons, vertices, bounding boxes,
 * lengths, closest points, extents and conversion to polylines.
 */
#include "host/geometry.h"

#include <cmath>

#include "fixture.h"
#include "host/curves.h"
#include "host/entities.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, OffsetPolygonMovesEitherVertexOrderToTheSameSide) {
  const ObjectId ccw = CreatePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 3, 1);
  const ObjectId cw = CreatePolyline({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true, 3, 1);
  for (ObjectId id : {ccw, cw}) {
    cad::Entity out;
    ASSERT_TRUE(OffsetPolygon(id, 1.0, out));
    const auto* pl = out.as<cad::LwPolylineData>();
    ASSERT_TRUE(pl);
    EXPECT_EQ(pl->vertices.size(), 4u);
    EXPECT_EQ(pl->elevation, 3);
    geom::PointList pts;
    for (const auto& v : pl->vertices) pts.push_back(v.point);
    // A 10 x 10 square offset outward by 1 grows to 12 x 12 = 144 for either vertex order.
    EXPECT_NEAR(geom::polygonArea(pts), 144.0, 1e-9);
    EXPECT_EQ(IsClockwise(pts), id == cw);  // the vertex order is kept
  }
  cad::Entity out;
  // An offset of only 1e-12 is refused.
  EXPECT_FALSE(OffsetPolygon(ccw, 1e-12, out));
  // Shrinking by 6 would need a side of 10 - 12, which is less than zero.
  EXPECT_FALSE(OffsetPolygon(ccw, -6, out));  // shrinks away
  EXPECT_FALSE(OffsetPolygon(CreatePolyline({{0, 0}, {1, 0}}, false, 0, 1), 1, out));  // 2 vertices only
}

TEST_F(HostTest, CurveVerticesAndBoundingBox) {
  const ObjectId line = CreateLine({1, 2, 3}, {4, -1, 3}, 1);
  EXPECT_EQ(CurveVertices(line), (geom::PointList{{1, 2}, {4, -1}}));
  geom::Point2d lo, hi;
  ASSERT_TRUE(BoundingBox(line, lo, hi));
  EXPECT_EQ(lo, (geom::Point2d{1, -1}));
  EXPECT_EQ(hi, (geom::Point2d{4, 2}));
  EXPECT_FALSE(BoundingBox(CreatePoint({0, 0, 0}, 1), lo, hi));
  EXPECT_FALSE(CurveToPolyline(0x9999));
  // The length of (1, 2)-(4, -1) is sqrt(3 * 3 + 3 * 3) = sqrt(18).
  EXPECT_NEAR(*CurveLength(line), std::sqrt(18.0), 1e-12);
  // The origin projects onto the line x + y = 3 at (1.5, 1.5), which lies inside the segment.
  EXPECT_NEAR(ClosestPointTo(line, {0, 0, 0})->x, 1.5, 1e-12);
  EXPECT_FALSE(IsClosedCurve(line));
  geom::Point3d min, max;
  ASSERT_TRUE(GeomExtents(line, min, max));
  EXPECT_EQ(max, (geom::Point3d{4, 2, 3}));
  // A line converted to a polyline keeps its z of 3 as the elevation.
  EXPECT_EQ(CurveToPolyline(line)->as<cad::LwPolylineData>()->elevation, 3);
}

}  // namespace
}  // namespace host
