// The six polyline utilities run at the command line of a small drawing,
// answered by a script.
#include "cleanup/polyline_commands.h"

#include <gtest/gtest.h>

#include "cad/handle.h"
#include "host/entities.h"
#include "host/fixture.h"
#include "host/layers.h"
#include "host/sysvars.h"

namespace cleanup {
namespace {

using host::ObjectId;

// Each test builds a small drawing through the host calls, runs one command with its prompts
// answered from a script, and then checks both the transcript text and the entities left in the
// drawing.
class PolylineCommands : public test::HostTest {
 protected:
  // Every test starts with these three layers; LOCKED is locked only inside the tests that need
  // it, and only after their entities have been placed on it.
  void SetUp() override {
    drawing().addLayer("PILLARS", 3);
    drawing().addLayer("CONTOURS", 30);
    drawing().addLayer("LOCKED", 1);
  }
  // Runs `command` answered by `lines`; the script must be used up.
  void run(void (*command)(), std::string_view lines) {
    // The answers are queued before the call because the command reads each prompt's reply from
    // the script while it runs.
    answer(lines);
    command();
    // A failed script means an answer did not fit the prompt it met; an unfinished one means the
    // command asked fewer questions than the script answers, so leftover lines fail the second
    // check.
    EXPECT_FALSE(script.failed()) << script.failure() << "\n" << transcript();
    EXPECT_TRUE(script.finished()) << transcript();
  }
  // Matches anywhere in the transcript, so it shows that a text appeared, not where or how many
  // times.
  bool said(std::string_view text) const { return transcript().find(text) != std::string::npos; }

  ObjectId polyline(std::vector<geom::Point2d> points, bool closed, std::string layer = "PILLARS",
                    double elevation = 0.0) {
    cad::LwPolylineData lw;
    for (geom::Point2d p : points) lw.vertices.push_back({p});
    lw.closed = closed;
    lw.elevation = elevation;
    host::Entity e(lw);
    e.layer = std::move(layer);
    return host::AppendToModelSpace(e);
  }
  // Four vertices counterclockwise from the corner, flagged closed rather than repeating the first
  // point: square(0, 0, 10) gives (0,0), (10,0), (10,10), (0,10).
  ObjectId square(double x, double y, double side, std::string layer = "PILLARS") {
    return polyline({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}}, true, std::move(layer));
  }
  // One script line that answers a selection prompt with exactly this entity, by its handle.
  static std::string pick(ObjectId id) { return "#" + cad::handleText(id) + "\n"; }
  // Null when the entity no longer exists or is not a lightweight polyline; callers that expect a
  // polyline dereference the result directly.
  const cad::LwPolylineData* lw(ObjectId id) {
    const host::Entity* e = host::GetEntity(id);
    return e ? e->as<cad::LwPolylineData>() : nullptr;
  }
  static std::vector<geom::Point2d> points(const cad::LwPolylineData& p) {
    std::vector<geom::Point2d> out;
    for (const cad::LwVertex& v : p.vertices) out.push_back(v.point);
    return out;
  }
};

// The four selection-first commands get the same answers: the SLayer option, a layer no entity
// lies on, then an empty line ending the selection, so each finds nothing to check.
TEST_F(PolylineCommands, EmptySelectionEndsEveryCheck) {
  for (auto* command : {&torv_checkClosedPolylines, &torv_checkOverlaps, &torv_checkDuplicates, &torv_joinPolylines}) {
    run(command, "SLayer\nNOSUCHLAYER\n\n");
    EXPECT_TRUE(said("\nVestrel Modules' Polyline Utility"));
    EXPECT_TRUE(said("\n No Objects selectes"));
  }
  // The contour check asks its mode first: Enter takes the offered default, and the cancel at the
  // selection prompt leaves it with no objects.
  run(&torv_checkContours, "\n*cancel*\n");
  EXPECT_TRUE(said("\n No Objects selectes"));
}

TEST_F(PolylineCommands, CheckClosedClosesOpenPolylinesWhenAsked) {
  // Five vertices but only four distinct ones, since the last repeats the first.
  const ObjectId open = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, false);
  const ObjectId stub = polyline({{20, 0}, {30, 0}}, false);
  square(40, 0, 10);
  host::CreateLine({0, 0, 0}, {5, 5, 0}, 1);
  const ObjectId locked = polyline({{60, 0}, {70, 0}, {70, 10}}, false, "LOCKED");
  drawing().layers().find("LOCKED")->locked = true;

  // ALL, Enter to end the selection, then No. The count is 3 of 5: the open polyline, the stub and
  // the locked one; the square is closed, and the line is counted in the total but not as an open
  // polyline.
  run(&torv_checkClosedPolylines, "ALL\n\nNo\n");
  EXPECT_TRUE(said("\nThis command checks non-closed polylines and trys to make them closed."));
  EXPECT_TRUE(said(" 3 objects (in total 5) are not closed polylines!\n\r Do you want to close these polylines? [No/<Yes>]:"))
      << transcript();
  EXPECT_FALSE(lw(open)->closed);

  // The empty third answer takes the default Yes, and each of the three open polylines meets a
  // different outcome.
  run(&torv_checkClosedPolylines, "ALL\n\n\n");
  EXPECT_TRUE(said("\n1 polylines are made closed"));
  EXPECT_TRUE(said("\n1 polylines have fewer than 3 distinct vertices and stay open."));
  EXPECT_TRUE(said("\n1 polylines on locked layers stay open."));
  // The repeated last vertex is dropped: the closed outline has no
  // zero-length side.
  EXPECT_TRUE(lw(open)->closed);
  EXPECT_EQ(points(*lw(open)), (std::vector<geom::Point2d>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  EXPECT_FALSE(lw(stub)->closed);
  EXPECT_FALSE(lw(locked)->closed);

  // On the layer only the stub is still open.
  run(&torv_checkClosedPolylines, "SLayer\nPILLARS\n\nNo\n");
  // The total of 3 is the now closed outline, the stub and the square; the locked polyline lies on
  // another layer.
  EXPECT_TRUE(said(" 1 objects (in total 3) are not closed polylines!"));
}

TEST_F(PolylineCommands, CheckOverlapsReportsSharedAreaButNotTouching) {
  // The first two squares share the 5 by 5 area from (5,5) to (10,10).
  square(0, 0, 10);
  square(5, 5, 10);
  // c spans x 30 to 40 and d spans 20 to 30, so they meet only along the side x = 30.
  const ObjectId c = square(30, 0, 10), d = square(20, 0, 10);
  host::CreateLine({0, 0, 0}, {50, 50, 0}, 1);
  run(&torv_checkOverlaps, "ALL\n\n\n\n");
  EXPECT_TRUE(said("\n 4 objects (Total 5) are closed polylines and will being cross checked!\n <Enter> to continue ..."));
  EXPECT_TRUE(said("\n Processing polylines, please waiting..."));
  EXPECT_TRUE(said("\n2 polylines may overlapped!")) << transcript();

  run(&torv_checkOverlaps, pick(c) + pick(d) + "\n\n");
  EXPECT_TRUE(said("\nNo polylines overlapped!"));
}

TEST_F(PolylineCommands, CheckDuplicatesMovesOrDeletesTheRepeats) {
  // Three identical squares give two repeats of the first; the smaller square at (2,2) lies inside
  // them but is not counted, and f stands apart from all of them.
  const ObjectId a = square(0, 0, 10), a2 = square(0, 0, 10), a3 = square(0, 0, 10);
  square(2, 2, 5);
  const ObjectId f = square(50, 0, 10);
  // Enter changes nothing.
  run(&torv_checkDuplicates, "ALL\n\n\n\n");
  EXPECT_TRUE(said("\n2 polylines may duplicated!"));
  EXPECT_TRUE(said("\n Enter an Option[Move to working layer/Delete/<Do nothing> ]:"));
  EXPECT_EQ(host::EntityLayer(a2), "PILLARS");

  // Move takes the two repeats to the working layer and leaves the first copy, a, in place.
  run(&torv_checkDuplicates, "ALL\n\n\nMove\n");
  EXPECT_TRUE(said("\n2 duplicate polyline are moved to layer."));
  EXPECT_EQ(host::EntityLayer(a), "PILLARS");
  EXPECT_EQ(host::EntityLayer(a2), host::kWorkingLayer);
  EXPECT_EQ(host::EntityLayer(a3), host::kWorkingLayer);

  run(&torv_checkDuplicates, "SLayer\nPILLARS\n\n\n");
  EXPECT_TRUE(said("\nNo polylines are duplicated!"));

  // f2 repeats f; answering d deletes the later copy and keeps the earlier one.
  const ObjectId f2 = square(50, 0, 10);
  run(&torv_checkDuplicates, "SLayer\nPILLARS\n\n\nd\n");
  EXPECT_TRUE(said("\n1 duplicate polyline are removed."));
  EXPECT_NE(host::GetEntity(f), nullptr);
  EXPECT_EQ(host::GetEntity(f2), nullptr);

  // A break during the scan stops it.
  square(50, 0, 10);
  run(&torv_checkDuplicates, "SLayer\nPILLARS\n\n\n*break*\n");
  EXPECT_TRUE(said("stopped by the user"));
  EXPECT_TRUE(said("\nNo polylines are duplicated!"));
}

TEST_F(PolylineCommands, JoinConvertsLinesAndJoinsThemIntoOnePath) {
  // A square drawn as four lines, out of order and two of them backwards.
  host::CreateLine({10, 10, 5}, {10, 0, 5}, 1);
  host::CreateLine({0, 0, 5}, {10, 0, 5}, 1);
  host::CreateLine({0, 10, 5}, {0, 0, 5}, 1);
  host::CreateLine({10, 10, 5}, {0, 10, 5}, 1);
  // A sloping line stays a line; a closed square leaves the list.
  const ObjectId sloping = host::CreateLine({100, 0, 0}, {110, 0, 3}, 1);
  square(200, 0, 10);
  // An open 2-D polyline with an arc becomes a lightweight one.
  cad::Polyline2dData p2;
  // The first vertex carries bulge 0.5 for its segment to (60,0); the second vertex has none.
  p2.vertices = {{{50, 0, 0}, 0.5}, {{60, 0, 0}}};
  p2.elevation = 7.0;
  host::Entity old2d(p2);
  old2d.layer = "PILLARS";
  const ObjectId poly2d = host::AppendToModelSpace(old2d);
  // A line on a locked layer cannot be replaced, so it stays as it is.
  host::Entity lockedLine(cad::LineData{{0, 20, 5}, {10, 20, 5}});
  lockedLine.layer = "LOCKED";
  const ObjectId keep = host::AppendToModelSpace(lockedLine);
  drawing().layers().find("LOCKED")->locked = true;

  // ALL, end of selection, Yes to convert, then two Enters taking the defaults. Of the 8 entities
  // after conversion (four converted lines, the sloping line, the square, the 2-D polyline, the
  // locked line), 5 are open polylines, and three of them join into the first.
  run(&torv_joinPolylines, "ALL\n\nYes\n\n\n");
  EXPECT_TRUE(said("\nConvert Line to Polyline? [No/<Yes>]:"));
  EXPECT_TRUE(said("\n 4 Lines are converted to Polylines."));
  EXPECT_TRUE(said(" 5 objects (in total 8) are not closed polylines!\n\r Do you want to join these polylines?"));
  EXPECT_TRUE(said("\n 3 polylines have been joined"));
  // The 2-D polyline is replaced by a new lightweight one, so its old id is gone.
  EXPECT_EQ(host::GetEntity(poly2d), nullptr);
  EXPECT_NE(host::GetEntity(sloping), nullptr);
  ASSERT_NE(host::GetEntity(keep), nullptr);
  EXPECT_NE(host::GetEntity(keep)->as<cad::LineData>(), nullptr);

  std::vector<const cad::LwPolylineData*> open;
  for (ObjectId id : host::AllEntities())
    if (const cad::LwPolylineData* p = lw(id); p && !p->closed) open.push_back(p);
  ASSERT_EQ(open.size(), 2u);
  // The converted 2-D polyline keeps its arc and elevation.
  const cad::LwPolylineData& arc = open[0]->vertices.size() == 2 ? *open[0] : *open[1];
  EXPECT_EQ(arc.vertices[0].bulge, 0.5);
  EXPECT_EQ(arc.elevation, 7.0);
  // The square's four sides in one path, each side once, end to end.
  const cad::LwPolylineData& loop = open[0]->vertices.size() == 2 ? *open[1] : *open[0];
  EXPECT_EQ(loop.elevation, 5.0);
  const std::vector<geom::Point2d> v = points(loop);
  ASSERT_EQ(v.size(), 5u);
  EXPECT_EQ(v.front(), v.back());
  // Each step of 10 between consecutive vertices rules out a repeated side or a diagonal jump.
  for (size_t k = 0; k + 1 < v.size(); ++k) EXPECT_DOUBLE_EQ(geom::distance(v[k], v[k + 1]), 10.0) << k;
}

TEST_F(PolylineCommands, JoinLeavesLinesAloneWhenAskedNotToConvert) {
  const ObjectId a = host::CreateLine({0, 0, 0}, {10, 0, 0}, 1);
  const ObjectId b = polyline({{10, 0}, {20, 0}}, false);
  // c runs backwards from (30,0) and ends at b's end (20,0), so it is joined reversed onto b.
  const ObjectId c = polyline({{30, 0}, {20, 0}}, false);
  run(&torv_joinPolylines, "ALL\n\nNo\n\n\n");
  EXPECT_FALSE(said("Lines are converted"));
  // The line counts in the total of 3 but not among the 2 open polylines.
  EXPECT_TRUE(said(" 2 objects (in total 3) are not closed polylines!"));
  EXPECT_TRUE(said("\n 1 polylines have been joined"));
  EXPECT_NE(host::GetEntity(a), nullptr);
  EXPECT_EQ(host::GetEntity(c), nullptr);
  EXPECT_EQ(points(*lw(b)), (std::vector<geom::Point2d>{{10, 0}, {20, 0}, {30, 0}}));
  // Cancelling the question ends the command with nothing changed.
  run(&torv_joinPolylines, "ALL\n\n*cancel*\n");
  EXPECT_NE(host::GetEntity(a), nullptr);
}

TEST_F(PolylineCommands, CreatePolylineFollowsThePicksUndoReverseAndElevation) {
  host::SetSysVarReal("ELEVATION", 2.5);
  const ObjectId p1 = polyline({{0, 0}, {10, 0}}, false);
  const ObjectId p2 = polyline({{20, 0}, {10, 0}}, false);
  // First and last vertex coincide: its vertices count once.
  const ObjectId p3 = polyline({{20, 0}, {20, 10}, {30, 10}, {20, 0}}, false);

  // p1 is picked, then 500,500, where nothing is drawn, adds no vertex; p2 joins by its nearest
  // end, sharing (10,0); p3 is undone; the three points (0,0), (10,0), (20,0) are reversed, the
  // elevation is set to 5 and the polyline is closed.
  run(&torv_createPolylineFromObjects,
      pick(p1) + "500,500\n" + pick(p2) + pick(p3) + "Undo\nReverse\nElevation\n5\nClose\n");
  EXPECT_TRUE(said("\nThis command creates a polyline from selected objects"));
  EXPECT_TRUE(said("\nCurrent elevation is <2.500000>"));
  EXPECT_TRUE(said("\n[Elevation/Close/Reverse order/Undo object/to Nearest end/<Select object:>]"));
  EXPECT_TRUE(said("\nInput <3> Points  Reversed!"));
  EXPECT_TRUE(said("\nInput new elevation <2.500000>:"));
  const cad::LwPolylineData* made = lw(host::LastEntity());
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->closed);
  EXPECT_EQ(made->elevation, 5.0);
  EXPECT_EQ(points(*made), (std::vector<geom::Point2d>{{20, 0}, {10, 0}, {0, 0}}));
  EXPECT_EQ(host::EntityColour(host::LastEntity()), 256);

  // Farthest mode joins by the far end; the repeated first vertex of p3 is
  // used once; Enter ends with an open polyline.
  run(&torv_createPolylineFromObjects, pick(p1) + "Farthest\n" + pick(p2) + pick(p3) + "\n");
  EXPECT_TRUE(said("\n[Elevation/Close/Reverse order/Undo object/to Farthest end/<Select object:>]"));
  made = lw(host::LastEntity());
  ASSERT_NE(made, nullptr);
  EXPECT_FALSE(made->closed);
  // No Elevation answer this time, so the ELEVATION value of 2.5 is used.
  EXPECT_EQ(made->elevation, 2.5);
  // p2 enters from its far end (20,0), so (10,0) appears twice, and p3 adds its three distinct
  // vertices, ending at (20,0).
  EXPECT_EQ(points(*made), (std::vector<geom::Point2d>{{0, 0}, {10, 0}, {20, 0}, {10, 0}, {30, 10}, {20, 10}, {20, 0}}));

  // Cancel creates nothing.
  const size_t before = host::AllEntities().size();
  run(&torv_createPolylineFromObjects, pick(p1) + pick(p2) + "*cancel*\n");
  EXPECT_EQ(host::AllEntities().size(), before);
}

TEST_F(PolylineCommands, CheckContoursByElevationAndByCrossing) {
  // The first two are diagonals crossing at (5,5), and the third, at y = 5, passes through the
  // same point; the fourth lies apart. The first and third share elevation 100.
  polyline({{0, 0}, {10, 10}}, false, "CONTOURS", 100.0);
  polyline({{0, 10}, {10, 0}}, false, "CONTOURS", 110.0);
  polyline({{0, 5}, {10, 5}}, false, "CONTOURS", 100.0);
  polyline({{20, 0}, {30, 0}}, false, "CONTOURS", 120.0);

  // The answer 100 at the mode prompt is an elevation value, so 2 of the 4 contours on CONTOURS
  // match.
  run(&torv_checkContours, "100\nSLayer\nCONTOURS\n\n");
  EXPECT_TRUE(said("\n<Intersection>/[Input the elevation value]:<I>"));
  EXPECT_TRUE(said("\nSelect objects to check value 100.000000 :\nSelect objects to check:"));
  EXPECT_TRUE(said("\n 2 in 4 contours have elevation of 100.000000"));

  run(&torv_checkContours, "I\nSLayer\nCONTOURS\n\n");
  EXPECT_TRUE(said("\nSelect objects to check intersection:\nSelect objects to check:"));
  EXPECT_TRUE(said("\n 3 in 4 contours may intersected!"));
  run(&torv_checkContours, "*cancel*\n");
}

}  // namespace
}  // namespace cleanup
