/*
 * Tests three things: sampling along a curve at a fixed step, filtering samples to the grid
 * widened by a search radius, and the z range of a sample list. Each sampling case passes
 * sampleAlongCurve a callback that maps a distance along the curve to a point, or to nothing, and
 * then checks the points it appends. The filter test builds a grid and derives a radius with
 * searchRadius. It then checks both the outline filterPolygon returns and which samples
 * keepSamplesInside leaves in place.
 */
#include "gridding/point_samples.h"

#include <gtest/gtest.h>

#include "geom/polyline.h"
#include "grid/my_grid.h"

namespace gridding {
namespace {

// The distances along a path at which samples were taken.
std::vector<double> sampleDistances(const geom::Point3dList& path, double step) {
  SampleList out;
  sampleAlongCurve(geom::polylineLength(path), step,
                   [&](double d) { return geom::pointAtDistance(std::span<const geom::Point3d>(path), d); }, out);
  // Distance from the first point equals distance along the path only because every caller passes
  // a straight two-point path.
  std::vector<double> d;
  for (const auto& p : out) d.push_back(geom::distance(p, path.front()));
  return d;
}

// A sample lands on the end only when the length is a whole multiple of the step. Length 10 with
// step 3 stops at 9, step 2.5 reaches 10, and a step longer than the curve still yields the start.
TEST(SampleAlongCurve, StartThenEveryStepEndOnlyOnAWholeMultiple) {
  // A bent polyline 10 long: 6 along x, then 4 along y.
  const geom::Point3dList bent{{0, 0, 5}, {6, 0, 5}, {6, 4, 5}};
  SampleList out;
  sampleAlongCurve(10.0, 3.0, [&](double d) { return geom::pointAtDistance(std::span<const geom::Point3d>(bent), d); },
                   out);
  // On the bent path, distance 9 is 6 along x and then 3 up y, which gives (6, 3, 5).
  EXPECT_EQ(out, (SampleList{{0, 0, 5}, {3, 0, 5}, {6, 0, 5}, {6, 3, 5}}));

  const geom::Point3dList straight{{0, 0, 0}, {10, 0, 0}};
  const struct {
    double length, step;
    std::vector<double> expected;
  } cases[] = {
      {10.0, 3.0, {0, 3, 6, 9}},
      {10.0, 2.5, {0, 2.5, 5, 7.5, 10}},
      {10.0, 20.0, {0}},
  };
  for (const auto& c : cases) {
    // Each case builds its own straight path of c.length, and the streamed step labels a failing
    // case.
    EXPECT_EQ(sampleDistances({{0, 0, 0}, {c.length, 0, 0}}, c.step), c.expected) << c.step;
  }
  // 3 * 0.1 is a hair above 0.3 in binary; the end point still counts.
  EXPECT_EQ(sampleDistances({{0, 0, 0}, {0.3, 0, 0}}, 0.1).size(), 4u);
}

TEST(SampleAlongCurve, ZFollowsTheCurveAndUncomputablePointsAreSkipped) {
  // A sloping line: z runs from 0 to 8 over a 3-D length of 10.
  const geom::Point3dList slope{{0, 0, 0}, {6, 0, 8}};
  SampleList out;
  sampleAlongCurve(10.0, 5.0, [&](double d) { return geom::pointAtDistance(std::span<const geom::Point3d>(slope), d); },
                   out);
  ASSERT_EQ(out.size(), 3u);
  // The line is 10 long in 3-D (6 across, 8 up), so at d = 5, halfway along, z is 4.
  EXPECT_DOUBLE_EQ(out[1].z, 4.0);

  out.clear();
  // The callback yields nothing at d = 2, so that sample is dropped, and the returned 4 matches
  // the four points appended.
  EXPECT_EQ(sampleAlongCurve(4.0, 1.0,
                             [](double d) -> std::optional<geom::Point3d> {
                               if (d == 2.0) return std::nullopt;
                               return geom::Point3d{d, 0, 0};
                             },
                             out),
            4);
  EXPECT_EQ(out, (SampleList{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {4, 0, 0}}));
}

TEST(FilterSamples, KeepsThoseInTheGridWidenedByTheRadiusInOrder) {
  grid::myGrid g;
  g.SetOrigin(100, 200, 0);
  ASSERT_TRUE(g.SetUp(10, 5, 2.0, 2.0, 0.0));
  const double r = searchRadius(2.0, 10, 50);
  EXPECT_DOUBLE_EQ(r, 10.0);
  // The grid is 10 x 5 cells of 2, spanning x 100..120 and y 200..210. Grown by r = 10 on every
  // side, it spans x 90..130 and y 190..220.
  EXPECT_EQ(filterPolygon(g, r), (geom::PointList{{90, 190}, {130, 190}, {130, 220}, {90, 220}}));

  SampleList s{{95, 195, 1}, {89.9, 200, 2}, {90, 190, 3}, {130, 205, 4}, {131, 205, 5}, {110, 220, 6}};
  // Only (89.9, 200), just west of x = 90, and (131, 205), just east of x = 130, fall outside. The
  // kept samples stay in their original order.
  EXPECT_EQ(keepSamplesInside(s, filterPolygon(g, r)), 4u);
  // Corners and edges of the outline count as inside.
  EXPECT_EQ(s, (SampleList{{95, 195, 1}, {90, 190, 3}, {130, 205, 4}, {110, 220, 6}}));
}

TEST(FilterSamples, ValueRange) {
  // Only z is looked at: -2 is the minimum and 7 the maximum of the three samples.
  const ValueRange r = valueRange({{0, 0, 3}, {0, 0, -2}, {0, 0, 7}});
  EXPECT_EQ(r.min, -2);
  EXPECT_EQ(r.max, 7);
}

}  // namespace
}  // namespace gridding
