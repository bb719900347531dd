/*
 * These tests check the 2D intersection routines. Segment pairs are tested against a table of
 * expected counts and points, one segment against an open or closed path, and the indexed
 * path-against-path search against a brute-force pairwise count. intersectSegments answers a count
 * of 0, 1 or 2 with points p0 and p1, where 2 gives the ends of a collinear overlap.
 * segmentsIntersect must agree with that count with its two segments swapped.
 */
#include "geom/intersect.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using geom::Point2d;
using geom::PointList;

TEST(SegmentIntersection, Cases) {
  struct Case {
    Point2d a, b, c, d;
    int count;
    Point2d p0, p1;
    const char* what;
  } cases[] = {
      {{0, 0}, {4, 4}, {0, 4}, {4, 0}, 1, {2, 2}, {2, 2}, "crossing"},
      {{0, 0}, {4, 0}, {4, 0}, {4, 5}, 1, {4, 0}, {4, 0}, "shared end"},
      {{0, 0}, {4, 0}, {2, 0}, {2, 5}, 1, {2, 0}, {2, 0}, "T junction"},
      {{0, 0}, {4, 0}, {2, 5e-11}, {2, 5}, 1, {2, 0}, {2, 0}, "touching within tolerance"},
      {{0, 0}, {4, 0}, {2, 1e-6}, {2, 5}, 0, {}, {}, "just apart"},
      {{0, 0}, {4, 0}, {0, 1}, {4, 1}, 0, {}, {}, "parallel"},
      {{0, 0}, {4, 0}, {2, 0}, {6, 0}, 2, {2, 0}, {4, 0}, "collinear overlap"},
      {{0, 0}, {4, 0}, {6, 0}, {3, 0}, 2, {3, 0}, {4, 0}, "collinear overlap, reversed"},
      {{0, 0}, {4, 0}, {4, 0}, {6, 0}, 1, {4, 0}, {4, 0}, "collinear, end to end"},
      {{0, 0}, {4, 0}, {5, 0}, {6, 0}, 0, {}, {}, "collinear, apart"},
      {{0, 0}, {4, 0}, {1, 0}, {1, 0}, 1, {1, 0}, {1, 0}, "point on segment"},
      {{1, 1}, {1, 1}, {0, 0}, {4, 0}, 0, {}, {}, "point off segment"},
      {{0, 0}, {4, 4}, {5, 5}, {6, 0}, 0, {}, {}, "lines meet beyond the ends"},
  };
  // From the table, the touching tolerance lies between 5e-11, which counts as a hit, and 1e-6,
  // which does not.
  for (const Case& k : cases) {
    const auto r = geom::intersectSegments(k.a, k.b, k.c, k.d);
    ASSERT_EQ(r.count, k.count) << k.what;
    // Passing the segments in the other order checks that the yes-or-no test does not depend on
    // argument order.
    EXPECT_EQ(geom::segmentsIntersect(k.c, k.d, k.a, k.b), k.count > 0) << k.what << " (swapped)";
    // The points are only compared when there is a hit; otherwise they are left as they are.
    if (r.count) {
      EXPECT_NEAR(r.p0.x, k.p0.x, 1e-12) << k.what;
      EXPECT_NEAR(r.p0.y, k.p0.y, 1e-12) << k.what;
      EXPECT_NEAR(r.p1.x, k.p1.x, 1e-12) << k.what;
      EXPECT_NEAR(r.p1.y, k.p1.y, 1e-12) << k.what;
    }
  }
}

TEST(PathIntersection, SegmentAgainstPath) {
  const PointList zigzag{{0, 0}, {2, 2}, {4, 0}, {6, 2}};
  // Crosses three segments; passes through no vertex twice.
  PointList hits = geom::intersectSegmentPath({6, 1}, {0, 1}, zigzag);
  ASSERT_EQ(hits.size(), 3u);
  // The horizontal line y = 1 meets the three segments at x = 5, 3 and 1, listed from the start at
  // x = 6.
  EXPECT_EQ(hits[0], (Point2d{5, 1}));  // ordered from the segment's start
  EXPECT_EQ(hits[2], (Point2d{1, 1}));
  // Through a vertex shared by two segments: one point.
  hits = geom::intersectSegmentPath({2, 0}, {2, 5}, zigzag);
  // x = 2 meets the zigzag only at (2, 2), where two segments end, and that point is reported
  // once.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], (Point2d{2, 2}));
  // The closing segment only counts when closed.
  EXPECT_TRUE(geom::intersectSegmentPath({5, 1.2}, {5, 3}, zigzag).empty());
  // The closing segment runs from (6, 2) to (0, 0) and crosses x = 5 at y = 5/3, about 1.67, which
  // lies within 1.2..3.
  EXPECT_EQ(geom::intersectSegmentPath({5, 1.2}, {5, 3}, zigzag, true).size(), 1u);
}

// Two long random paths: the indexed search must find what the pairwise one
// finds.
TEST(PathIntersection, IndexedSearchMatchesPairwise) {
  // The fixed seed makes the random paths and the expected count the same on every run.
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(0, 100);
  PointList a, b;
  for (int k = 0; k < 300; ++k) a.push_back({u(rng), u(rng)});
  for (int k = 0; k < 200; ++k) b.push_back({u(rng), u(rng)});
  size_t pairwise = 0;
  for (size_t i = 0; i + 1 < a.size(); ++i)
    for (size_t j = 0; j + 1 < b.size(); ++j)
      pairwise += static_cast<size_t>(geom::intersectSegments(a[i], a[i + 1], b[j], b[j + 1]).count);
  const PointList hits = geom::intersectPaths(a, false, b, false);
  // More than 100 pairwise hits make the comparison meaningful.
  EXPECT_GT(pairwise, 100u);
  EXPECT_EQ(hits.size(), pairwise);
  EXPECT_TRUE(geom::polylinesIntersect(a, false, b, false));

  // Two long parallel staircases that never meet, then one that touches.
  PointList s1, s2;
  // s2 is s1 shifted 0.5 in x, so every segment lies on a parallel line and the paths never meet.
  for (int k = 0; k < 500; ++k) {
    s1.push_back({double(k), double(k)});
    s2.push_back({double(k) + 0.5, double(k)});
  }
  EXPECT_FALSE(geom::polylinesIntersect(s1, false, s2, false));
  EXPECT_TRUE(geom::intersectPaths(s1, false, s2, false).empty());
  // The new last segment runs from (499.5, 499) to (250, 250). It reaches y = x only at its end, a
  // vertex shared by two segments of s1, which is counted once.
  s2.push_back({250, 250});
  EXPECT_TRUE(geom::polylinesIntersect(s1, false, s2, false));
  EXPECT_EQ(geom::intersectPaths(s1, false, s2, false).size(), 1u);
}

}  // namespace
