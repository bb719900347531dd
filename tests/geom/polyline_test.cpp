/*
 * Tests the polyline helpers on 2-D and 3-D point lists: total length, the point at a given
 * distance along the path, and the closest point on the path, reported with its segment index, its
 * distance from the query and its distance along the path. Passing the closed flag adds the
 * segment from the last point back to the first. Length and position along a 3-D path follow its
 * slope, while the closest-point search works in plan and interpolates z.
 */
#include "geom/polyline.h"

#include <gtest/gtest.h>

namespace {

using geom::Point2d;
using geom::Point3d;
using geom::PointList;

// Closed, the path gains a closing side from (4, 3) to (0, 0) of length 5, so its length becomes
// 12.
const PointList kL{{0, 0}, {4, 0}, {4, 3}};  // lengths 4 and 3

TEST(Polyline, Length) {
  EXPECT_DOUBLE_EQ(geom::polylineLength(kL), 7.0);
  EXPECT_DOUBLE_EQ(geom::polylineLength(kL, true), 12.0);
  EXPECT_EQ(geom::polylineLength(PointList{{1, 1}}), 0.0);
  const geom::Point3dList climb{{0, 0, 0}, {3, 0, 4}};
  EXPECT_DOUBLE_EQ(geom::polylineLength(climb), 5.0);
}

TEST(Polyline, PointAtDistance) {
  struct Case {
    double d;
    bool closed;
    std::optional<Point2d> expect;
  } cases[] = {
      {0.0, false, Point2d{0, 0}},   {2.5, false, Point2d{2.5, 0}}, {4.0, false, Point2d{4, 0}},
      {5.5, false, Point2d{4, 1.5}}, {7.0, false, Point2d{4, 3}},   {7.0 + 5e-11, false, Point2d{4, 3}},
      {7.1, false, std::nullopt},    {-0.1, false, std::nullopt},   {9.5, true, Point2d{2, 1.5}},
      {12.0, true, Point2d{0, 0}},
  };
  // Up to 5e-11 past the end still gives the end point, while 7.1 and -0.1 fall outside. Closed,
  // 9.5 is 2.5 along the closing side from (4, 3), which is its midpoint (2, 1.5), and 12 comes
  // back to the start.
  for (const Case& c : cases) {
    const auto p = geom::pointAtDistance(kL, c.d, c.closed);
    ASSERT_EQ(p.has_value(), c.expect.has_value()) << c.d;
    if (p) {
      EXPECT_NEAR(p->x, c.expect->x, 1e-12) << c.d;
      EXPECT_NEAR(p->y, c.expect->y, 1e-12) << c.d;
    }
  }
  EXPECT_FALSE(geom::pointAtDistance(PointList{}, 0.0));
  // A 3-D path measures along its slope and carries z.
  const geom::Point3dList climb{{0, 0, 0}, {3, 0, 4}};
  // On the 3-4-5 slope, 2.5 is halfway along, so x = 1.5 and z = 2.
  const auto p = geom::pointAtDistance(climb, 2.5);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 1.5, 1e-12);
  EXPECT_NEAR(p->z, 2.0, 1e-12);
}

TEST(Polyline, ClosestPointDoesNotExtendTheEnds) {
  // Beyond the start: the start point, not a point on the extended line.
  auto r = geom::closestPointOnPath({-3, 1}, kL);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->point.xy(), (Point2d{0, 0}));
  EXPECT_DOUBLE_EQ(r->distance, std::hypot(3, 1));
  // Beside the second segment.
  r = geom::closestPointOnPath({6, 2}, kL);
  EXPECT_EQ(r->point.xy(), (Point2d{4, 2}));
  EXPECT_EQ(r->segment, 1u);
  // along is the 4 of the first segment plus the 2 climbed up the second segment to reach (4, 2).
  EXPECT_DOUBLE_EQ(r->along, 6.0);
  // The closing segment only counts when closed.
  EXPECT_EQ(geom::closestPointOnPath({1.88, 1.66}, kL)->point.xy(), (Point2d{1.88, 0}));
  // The closing side lies on 3x = 4y. The distance from it is |3 x 1.88 - 4 x 1.66| / 5 = 1 / 5 =
  // 0.2, which beats the 1.66 to the first segment.
  r = geom::closestPointOnPath({1.88, 1.66}, kL, true);
  EXPECT_EQ(r->segment, 2u);
  EXPECT_NEAR(r->distance, 0.2, 1e-12);
  // Equally near two segments: the first wins.
  EXPECT_EQ(geom::closestPointOnPath({3, 1}, kL)->segment, 0u);
  EXPECT_FALSE(geom::closestPointOnPath({0, 0}, PointList{}));
  EXPECT_EQ(geom::closestPointOnPath({5, 5}, PointList{{1, 1}})->point.xy(), (Point2d{1, 1}));
  EXPECT_DOUBLE_EQ(geom::distanceToSegment({2, 5}, {0, 0}, {4, 0}), 5.0);
  // A zero-length segment is measured to its single point, giving hypot(1, 4).
  EXPECT_DOUBLE_EQ(geom::distanceToSegment({2, 5}, {1, 1}, {1, 1}), std::hypot(1, 4));
}

TEST(Polyline, ClosestPointOnA3dPathIsPlanarWithInterpolatedZ) {
  const geom::Point3dList contour{{0, 0, 100}, {10, 0, 200}};
  // The nearest point in plan is (2.5, 0), a quarter of the way along, so z = 100 + 0.25 x 100 =
  // 125. The distance of 7 ignores z.
  const auto r = geom::closestPointOnPath({2.5, 7}, contour);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->point.x, 2.5);
  EXPECT_DOUBLE_EQ(r->point.z, 125.0);
  EXPECT_DOUBLE_EQ(r->distance, 7.0);
}

}  // namespace
