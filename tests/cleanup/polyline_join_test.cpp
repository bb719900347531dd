// Joining polylines end to end: the order and direction of the joined path
// and what its arcs and widths become.
#include "cleanup/polyline_join.h"

#include <gtest/gtest.h>

namespace cleanup {
namespace {

cad::LwPolylineData path(std::vector<geom::Point2d> points) {
  cad::LwPolylineData p;
  for (geom::Point2d q : points) p.vertices.push_back({q});
  return p;
}

std::vector<geom::Point2d> points(const cad::LwPolylineData& p) {
  std::vector<geom::Point2d> out;
  for (const cad::LwVertex& v : p.vertices) out.push_back(v.point);
  return out;
}

TEST(PolylineJoin, JoinsAtEachPairOfEndsKeepingTheFirstsDirection) {
  struct Case {
    const char* what;
    std::vector<geom::Point2d> other;
    std::vector<geom::Point2d> joined;  // empty: no join
  };
  // The first runs (0,0) -> (10,0) -> (10,10).
  const std::vector<Case> cases = {
      {"other starts at the end", {{10, 10}, {0, 10}, {0, 20}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}},
      {"other ends at the end", {{0, 20}, {0, 10}, {10, 10}}, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 20}}},
      {"other ends at the start", {{-10, 5}, {-10, 0}, {0, 0}}, {{-10, 5}, {-10, 0}, {0, 0}, {10, 0}, {10, 10}}},
      {"other starts at the start", {{0, 0}, {-10, 0}, {-10, 5}}, {{-10, 5}, {-10, 0}, {0, 0}, {10, 0}, {10, 10}}},
      {"ends apart", {{20, 20}, {30, 30}}, {}},
      {"ends within 1e-10", {{10, 10 + 5e-11}, {20, 20}}, {{0, 0}, {10, 0}, {10, 10}, {20, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cad::LwPolylineData first = path({{0, 0}, {10, 0}, {10, 10}});
    const bool joined = joinEnds(first, path(c.other));
    EXPECT_EQ(joined, !c.joined.empty());
    const std::vector<geom::Point2d> unchanged = {{0, 0}, {10, 0}, {10, 10}};
    EXPECT_EQ(points(first), c.joined.empty() ? unchanged : c.joined);
  }
  cad::LwPolylineData closed = path({{10, 10}, {20, 10}, {20, 20}});
  closed.closed = true;
  cad::LwPolylineData first = path({{0, 0}, {10, 10}});
  EXPECT_FALSE(joinEnds(first, closed));
}

TEST(PolylineJoin, ArcsAndWidthsFollowTheirSegmentsWhenRunBackwards) {
  cad::LwPolylineData first = path({{0, 0}, {10, 0}});
  first.vertices[0].bulge = 0.25;
  first.vertices[0].startWidth = 1.0;
  first.vertices[0].endWidth = 2.0;
  // Other runs (20, 0) -> (10, 0) with an arc bulging one way and tapering.
  cad::LwPolylineData other = path({{20, 0}, {10, 0}});
  other.vertices[0].bulge = 0.5;
  other.vertices[0].startWidth = 3.0;
  other.vertices[0].endWidth = 4.0;
  ASSERT_TRUE(joinEnds(first, other));
  ASSERT_EQ(first.vertices.size(), 3u);
  EXPECT_EQ(first.vertices[0], (cad::LwVertex{{0, 0}, 0.25, 1.0, 2.0}));
  // Run backwards, the arc turns the other way and the taper is swapped.
  EXPECT_EQ(first.vertices[1], (cad::LwVertex{{10, 0}, -0.5, 4.0, 3.0}));
  EXPECT_EQ(first.vertices[2].point, (geom::Point2d{20, 0}));
  // Reversing twice gives the polyline back.
  const cad::LwPolylineData twice = reversed(reversed(first));
  EXPECT_EQ(twice.vertices[0], first.vertices[0]);
  EXPECT_EQ(twice.vertices[1], first.vertices[1]);
}

}  // namespace
}  // namespace cleanup
