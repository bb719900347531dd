// The pair checks on small fixtures, and the indexed checks against the
// all-pairs scan on a drawing full of pillars.
#include "cleanup/pair_checks.h"

#include <gtest/gtest.h>

#include <random>

#include "cleanup/indexed_pairs.h"
#include "host/curve_shapes.h"
#include "host/entities.h"
#include "host/fixture.h"

namespace cleanup {
namespace {

using geom::PointList;
using List = std::vector<size_t>;

// Vertices run counter-clockwise from the lower-left corner (x, y).
PointList square(double x, double y, double side) { return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}; }

TEST(PairChecks, DuplicatesAndOverlapsOfSmallOutlines) {
  struct Case {
    const char* what;
    std::vector<PointList> outlines;
    List references, duplicates, overlapped;
  };
  // These variants trace the same square with the direction, the start vertex or a repeated
  // closing vertex changed, and each case expects them to count as duplicates.
  PointList reversed = square(0, 0, 10);
  std::reverse(reversed.begin(), reversed.end());
  PointList shifted = square(0, 0, 10);
  std::rotate(shifted.begin(), shifted.begin() + 2, shifted.end());
  PointList repeatedLast = square(0, 0, 10);
  repeatedLast.push_back(repeatedLast.front());
  // Coordinates in the millions test that vertex comparison still holds at that scale.
  PointList far = square(512345.0, 4123456.0, 24.0), farRotated = far;
  std::rotate(farRotated.begin(), farRotated.begin() + 1, farRotated.end());
  const std::vector<Case> cases = {
      {"identical squares", {square(0, 0, 10), square(0, 0, 10)}, {0}, {1}, {0, 1}},
      {"a square and a smaller one inside", {square(0, 0, 10), square(2, 2, 5)}, {}, {}, {0, 1}},
      {"equal squares apart", {square(0, 0, 10), square(20, 0, 10)}, {}, {}, {}},
      {"squares touching along an edge", {square(0, 0, 10), square(10, 0, 10)}, {}, {}, {}},
      {"squares touching at a corner", {square(0, 0, 10), square(10, 10, 10)}, {}, {}, {}},
      {"squares sharing a strip", {square(0, 0, 10), square(9, 0, 10)}, {}, {}, {0, 1}},
      {"the same square run backwards", {square(0, 0, 10), reversed}, {0}, {1}, {0, 1}},
      {"the same square from another vertex", {square(0, 0, 10), shifted}, {0}, {1}, {0, 1}},
      {"a repeated closing vertex", {repeatedLast, square(0, 0, 10)}, {0}, {1}, {0, 1}},
      {"far from the origin, from another vertex", {far, farRotated}, {0}, {1}, {0, 1}},
      {"three copies: one reference", {square(0, 0, 10), square(0, 0, 10), square(0, 0, 10)}, {0}, {1, 2}, {0, 1, 2}},
      {"a pillar of one vertex", {{{0, 0}}, square(0, 0, 10)}, {}, {}, {}},
      {"a flat outline", {{{0, 0}, {10, 0}, {5, 0}}, square(0, 0, 10)}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // allLaterPairs(n) gives the partner lists of the full all-pairs scan that the indexed
    // partners are compared with below.
    const DuplicateFindings d = findDuplicates(c.outlines, allLaterPairs(c.outlines.size()));
    EXPECT_EQ(d.references, c.references);
    EXPECT_EQ(d.duplicates, c.duplicates);
    // In every case here the outlines to draw are the duplicates themselves.
    EXPECT_EQ(d.outlines, c.duplicates);
    const OverlapFindings o = findOverlaps(c.outlines, allLaterPairs(c.outlines.size()));
    EXPECT_EQ(o.overlapped, c.overlapped);
    // No stop callback is passed, so the scan is never reported as stopped.
    EXPECT_FALSE(o.stopped);
  }
}

TEST(PairChecks, OutlinesThatCrossThemselvesAreSetAsideAndNamed) {
  const PointList bowtie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  const std::vector<PointList> outlines = {bowtie, square(0, 0, 10), bowtie};
  // A commonArea of -1 marks an outline that crosses itself.
  EXPECT_EQ(commonArea(bowtie, square(0, 0, 10)), -1.0);
  const OverlapFindings o = findOverlaps(outlines, allLaterPairs(3));
  EXPECT_TRUE(o.overlapped.empty());
  // Both bowties are set aside as unchecked and not paired, even though 0 and 2 are identical.
  EXPECT_EQ(o.unchecked, (List{0, 2}));
  const DuplicateFindings d = findDuplicates(outlines, allLaterPairs(3));
  EXPECT_TRUE(d.duplicates.empty());
  EXPECT_EQ(d.unchecked, (List{0, 2}));
}

TEST(PairChecks, OverlapOutlinesAreDrawnSecondFirstThenTheFirst) {
  const std::vector<PointList> outlines = {square(0, 0, 10), square(5, 5, 10), square(8, 0, 10)};
  const OverlapFindings o = findOverlaps(outlines, allLaterPairs(3));
  EXPECT_EQ(o.overlapped, (List{0, 1, 2}));
  // 0 meets 1 and 2 (then 0 itself); 1 meets 2 (then 1).
  EXPECT_EQ(o.outlines, (List{1, 2, 0, 2, 1}));
}

TEST(PairChecks, ContoursCrossingOnlyCountAtDifferentElevations) {
  struct Case {
    const char* what;
    std::vector<ContourLine> lines;
    List crossing;
  };
  // Each contour is given as its points, whether it is closed, then its elevation.
  const ContourLine a{{{0, 0}, {10, 10}}, false, 100.0};
  const ContourLine b{{{0, 10}, {10, 0}}, false, 110.0};
  const ContourLine bSame{{{0, 10}, {10, 0}}, false, 100.0};
  const ContourLine apart{{{20, 0}, {30, 10}}, false, 120.0};
  const ContourLine ring{{{4, 4}, {6, 4}, {6, 6}, {4, 6}}, true, 130.0};
  // An entity without vertices is skipped without upsetting the indices of the lines after it.
  const ContourLine empty{{}, false, 0.0};
  const std::vector<Case> cases = {
      {"crossing at different elevations", {a, b}, {0, 1}},
      {"crossing at the same elevation", {a, bSame}, {}},
      {"apart", {a, apart}, {}},
      {"a closed contour crossed by a line", {apart, ring, a}, {1, 2}},
      {"an entity without vertices", {empty, a, b}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findCrossingContours(c.lines, allLaterPairs(c.lines.size())).crossing, c.crossing);
  }
}

TEST(PairChecks, ABreakStopsTheScanWithWhatWasFound) {
  const std::vector<PointList> outlines = {square(0, 0, 10), square(0, 0, 10), square(20, 0, 10),
                                           square(20, 0, 10)};
  // The callback returns false from index 2 on, so the scan stops before the 2-3 pair and reports
  // only duplicate 1.
  const DuplicateFindings d = findDuplicates(outlines, allLaterPairs(4), [](size_t i) { return i < 2; });
  EXPECT_TRUE(d.stopped);
  EXPECT_EQ(d.duplicates, (List{1}));
}

// Pillars in rows on a drawing, some duplicated, some shifted into their
// neighbours, some with an arc side, plus contour lines: the checks that
// take partners from the drawing's spatial index find exactly what the
// all-pairs scan finds, in the same order.
class IndexedPairs : public test::HostTest {};

TEST_F(IndexedPairs, FindTheSameAsTheScan) {
  // The fixed seed makes the layout, and so the expected counts, the same on every run.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<host::ObjectId> ids;
  std::vector<PointList> shapes;
  auto add = [&](PointList ring, double bulge) {
    cad::LwPolylineData lw;
    for (geom::Point2d p : ring) lw.vertices.push_back({p});
    lw.vertices[1].bulge = bulge;
    lw.closed = true;
    ids.push_back(host::AppendToModelSpace(host::Entity(lw)));
  };
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col) {
      // Cells are 30 apart and 24 wide, so the 8-unit shift pushes a square 2 units into its
      // neighbour.
      const double x = 1000.0 + col * 30.0, y = 2000.0 + row * 30.0;
      const double r = u(rng);
      // About a tenth of the squares get a bulged second side, so shapes with arcs go through the
      // index too.
      add(square(x + (r < 0.1 ? 8.0 : 0.0), y, 24.0), r > 0.9 ? 0.4 : 0.0);
      // About a fifth get a plain copy in the same place, giving duplicates and overlaps.
      if (r > 0.8) add(square(x, y, 24.0), 0.0);
      // Unrelated entities in the same place are passed over.
      if (r < 0.05) host::CreateLine({x, y, 0}, {x + 30, y + 30, 0}, 1);
    }
  // Shuffling breaks any link between ids order and position, so the indexed partners must still
  // come out in scan order.
  std::shuffle(ids.begin(), ids.end(), rng);
  for (host::ObjectId id : ids) {
    geom::PointList s;
    // Each curve's shape is flattened to xy before checking, so bulged sides arrive as points.
    for (const geom::Point3d& p : host::CurveShape(id)) s.push_back(p.xy());
    shapes.push_back(s);
  }
  const OverlapFindings overlapScan = findOverlaps(shapes, allLaterPairs(ids.size()));
  const OverlapFindings overlapIndexed = findOverlaps(shapes, indexedPairs(ids, shapes));
  // A lower bound on the findings keeps the equality checks from passing on empty results.
  EXPECT_GT(overlapScan.overlapped.size(), 10u);
  EXPECT_EQ(overlapIndexed.overlapped, overlapScan.overlapped);
  EXPECT_EQ(overlapIndexed.outlines, overlapScan.outlines);

  const DuplicateFindings dupScan = findDuplicates(shapes, allLaterPairs(ids.size()));
  const DuplicateFindings dupIndexed = findDuplicates(shapes, indexedPairs(ids, shapes));
  EXPECT_GT(dupScan.duplicates.size(), 5u);
  EXPECT_EQ(dupIndexed.references, dupScan.references);
  EXPECT_EQ(dupIndexed.duplicates, dupScan.duplicates);
  EXPECT_EQ(dupIndexed.outlines, dupScan.outlines);

  std::vector<ContourLine> lines;
  // Elevations cycle through 0, 1 and 2, so neighbouring rings often differ and their crossings
  // count.
  for (size_t k = 0; k < shapes.size(); ++k) lines.push_back({shapes[k], true, static_cast<double>(k % 3)});
  const ContourFindings crossScan = findCrossingContours(lines, allLaterPairs(lines.size()));
  EXPECT_FALSE(crossScan.crossing.empty());
  EXPECT_EQ(findCrossingContours(lines, indexedPairs(ids, shapes)).crossing, crossScan.crossing);
}

}  // namespace
}  // namespace cleanup
