/*
 * Exercises the host's calls that create and edit entities on a fresh drawing, reading each result
 * back through GetEntity and its typed views. Polylines, groups, multilines, hatches, regions and
 * texts are covered, along with the boundary and rectangle commands, moves, and the refusals on
 * locked layers. The checks show what each call stores and when it returns kNullId or false.
 */
#include "host/entities.h"

#include "cad/geometry.h"
#include "fixture.h"
#include "host/geometry.h"
#include "host/layers.h"
#include "host/sysvars.h"
#include "host/xdata.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, CreatePolylineGoesOnTheCurrentLayerWithItsColourAndElevation) {
  // A single point is too few for a polyline, so no entity is made and kNullId comes back.
  EXPECT_EQ(CreatePolyline({{0, 0}}, false, 0, 1), kNullId);
  EnsureLayer("Plot", 3);
  ASSERT_TRUE(SetCurrentLayer("Plot"));
  // The layer comes from the current layer set just above, while colour 5 and elevation 12.5 are
  // stored as given.
  const ObjectId id = CreatePolyline({{0, 0}, {4, 0}, {4, 3}}, true, 12.5, 5);
  const Entity* e = GetEntity(id);
  ASSERT_TRUE(e);
  const auto* pl = e->as<cad::LwPolylineData>();
  ASSERT_TRUE(pl);
  EXPECT_EQ(e->layer, "Plot");
  EXPECT_EQ(e->colour, 5);
  EXPECT_TRUE(pl->closed);
  EXPECT_EQ(pl->elevation, 12.5);
  EXPECT_EQ(pl->vertices.size(), 3u);
  EXPECT_EQ(EntityTypeName(id), "LWPOLYLINE");
  // The 3D vertices carry the polyline's elevation as their z.
  EXPECT_EQ(CurveVertices3d(id).back().z, 12.5);
}

TEST_F(HostTest, CreateGroupTakesTheFirstFreeName) {
  const ObjectId a = CreatePoint({0, 0, 0}, 1);
  // Asking again for a name that is taken adds a numeric suffix, giving G, then G1, then G2.
  EXPECT_EQ(CreateGroup("G", {a}), "G");
  EXPECT_EQ(CreateGroup("G", {a}), "G1");
  EXPECT_EQ(CreateGroup("G", {a, 0x7777}), "G2");  // an id that names nothing is left out
  EXPECT_EQ(GroupMembers("G2"), (std::vector<ObjectId>{a}));
  // A name containing '|' is refused and gives an empty string.
  EXPECT_EQ(CreateGroup("bad|name", {a}), "");
}

TEST_F(HostTest, MultilinesNeedTheirStyle) {
  // Creating a multiline fails until its style exists.
  EXPECT_FALSE(CreateMline({{0, 0}, {10, 0}}, false, 0, "MineGrid_Pillar"));
  const ObjectId style = EnsureMlineStyle("MineGrid_Pillar", 3, "NoSuchLinetype");
  EXPECT_NE(style, kNullId);
  // Style names match case-blind, and an existing style is returned unchanged, so colour 5 and
  // Continuous from this call are not applied.
  EXPECT_EQ(EnsureMlineStyle("minegrid_pillar", 5, "Continuous"), style);  // exists: unchanged
  const cad::MlineStyle* s = currentDrawing().mlineStyles().find("MineGrid_Pillar");
  ASSERT_EQ(s->elements.size(), 2u);
  EXPECT_EQ(s->elements[0].offset, 0.5);
  // The unknown linetype asked for at creation is stored as Continuous.
  EXPECT_EQ(s->elements[1].linetype, "Continuous");
  EXPECT_EQ(s->elements[1].colour, 3);
  // One vertex is too few for a multiline.
  EXPECT_FALSE(CreateMline({{0, 0}}, false, 0, "MineGrid_Pillar"));
  ASSERT_TRUE(CreateMline({{0, 0}, {10, 0}, {10, 5}}, true, 2, "MineGrid_Pillar"));
  const auto* m = GetEntity(LastEntity())->as<cad::MLineData>();
  ASSERT_TRUE(m);
  // The multiline is created with bottom justification, and elevation 2 becomes each vertex's z.
  EXPECT_EQ(m->justification, cad::MlineJustification::Bottom);
  EXPECT_TRUE(m->closed);
  EXPECT_EQ(m->vertices.size(), 3u);
  EXPECT_EQ(m->vertices[0].point.z, 2);
}

TEST_F(HostTest, HatchesFollowTheirBoundaries) {
  const ObjectId square = CreatePolyline({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 0, 1);
  const ObjectId open = CreatePolyline({{0, 0}, {4, 0}}, false, 0, 1);
  // An open polyline encloses no area, so no hatch is made from it.
  EXPECT_EQ(CreateAssociativeSolidHatch(open), kNullId);
  const ObjectId h = CreateAssociativeSolidHatch(square);
  const auto* hatch = GetEntity(h)->as<cad::HatchData>();
  ASSERT_TRUE(hatch);
  EXPECT_TRUE(hatch->associative);
  // The association runs both ways: the loop names the square as its source, and the square lists
  // the hatch among its reactors.
  EXPECT_EQ(hatch->loops.at(0).sources, (std::vector<ObjectId>{square}));
  EXPECT_EQ(GetEntity(square)->reactors, (std::vector<ObjectId>{h}));

  // Two points are too few for a solid hatch loop.
  EXPECT_EQ(CreateSolidHatch({{0, 0}, {1, 0}}, 2), kNullId);
  const ObjectId solid = CreateSolidHatch({{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 2, "Fill");
  // The closing point that repeats the first is dropped, so four points give a three-point loop.
  EXPECT_EQ(GetEntity(solid)->as<cad::HatchData>()->loops.at(0).polyline.size(), 3u);
  EXPECT_EQ(EntityLayer(solid), "Fill");

  // The nonzero value 5 is stored as 1. HatchByCommand leaves CMDECHO at 0, and of its two curves
  // only the closed square makes a loop.
  SetCmdEcho(5);
  EXPECT_EQ(GetSysVarInt("CMDECHO"), 1);
  const ObjectId byCommand = HatchByCommand({square, open});
  EXPECT_EQ(GetSysVarInt("CMDECHO"), 0);
  EXPECT_EQ(GetEntity(byCommand)->as<cad::HatchData>()->loops.size(), 1u);
}

TEST_F(HostTest, BoundaryAndRectangleCommands) {
  // Two overlapping squares: the point lies in the left one only.
  CreatePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 0, 1);
  CreatePolyline({{5, 0}, {15, 0}, {15, 10}, {5, 10}}, true, 0, 1);
  const ObjectId before = LastEntity();
  // With no closed curve around (20, 20), no boundary is made and the last entity is still the
  // second square.
  EXPECT_EQ(BoundaryByCommand({20, 20}), before);  // nothing around the point
  const ObjectId b = BoundaryByCommand({2, 5});
  ASSERT_NE(b, before);
  // (2, 5) lies in the left square only, so the boundary runs from x 0 to 5: 5 x 10 = 50.
  EXPECT_NEAR(geom::polygonArea(CurveVertices(b)), 50.0, 1e-9);
  const ObjectId middle = BoundaryByCommand({7, 5});
  // (7, 5) lies in the overlap from x 5 to 10, which also gives 5 x 10 = 50.
  EXPECT_NEAR(geom::polygonArea(CurveVertices(middle)), 50.0, 1e-9);

  const ObjectId r = RectangleByCommand({1, 1}, {3, 2});
  // The rectangle starts at the first corner and runs counter-clockwise through the other three.
  EXPECT_EQ(CurveVertices(r), (geom::PointList{{1, 1}, {3, 1}, {3, 2}, {1, 2}}));
  EXPECT_TRUE(GetEntity(r)->as<cad::LwPolylineData>()->closed);
}

TEST_F(HostTest, RegionsFromClosedCurvesAndChainsOfOpenOnes) {
  const ObjectId closed = CreatePolyline({{0, 0}, {1, 0}, {1, 1}}, true, 0, 1);
  const ObjectId a = CreateLine({10, 0, 0}, {12, 0, 0}, 1);
  const ObjectId b = CreateLine({12, 2, 0}, {12, 0, 0}, 1);  // drawn the other way
  const ObjectId c = CreatePolyline({{12, 2}, {10, 0}}, false, 0, 1);
  const ObjectId loose = CreateLine({20, 0, 0}, {21, 0, 0}, 1);
  // One region comes from the closed polyline and one from the chain a, b, c, whose ends meet even
  // though b runs the other way; the loose line closes nothing and makes no region.
  std::vector<Entity> regions = CreateRegionsFromCurves({closed, a, b, c, loose});
  ASSERT_EQ(regions.size(), 2u);
  // The chain is the triangle (10, 0), (12, 0), (12, 2), with area 2 * 2 / 2 = 2.
  EXPECT_NEAR(geom::polygonArea(regions[1].as<cad::RegionData>()->rings.at(0)), 2.0, 1e-12);
}

TEST_F(HostTest, RingsMakeOneRegionOrHatchAndHatchesAndTextsMove) {
  const std::vector<geom::PointList> rings{{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {2, 1}}, {{1, 1}, {2, 1}, {2, 2}}};
  // A single two-point ring is too few for a region, and an empty ring list gives no hatch.
  EXPECT_EQ(CreateRegion({{{0, 0}, {1, 0}}}, 1), kNullId);
  EXPECT_EQ(CreateHatch({}, 1), kNullId);
  const ObjectId region = CreateRegion(rings, 3, "Plot");
  EXPECT_EQ(GetEntity(region)->as<cad::RegionData>()->rings.size(), 2u);  // the two-point ring is left out
  EXPECT_EQ(EntityLayer(region), "Plot");
  // The hatch also leaves out the two-point ring, which gives two loops.
  const ObjectId hatch = CreateHatch(rings, 4);
  EXPECT_EQ(GetEntity(hatch)->as<cad::HatchData>()->loops.size(), 2u);
  EXPECT_EQ(EntityColour(hatch), 4);
  const ObjectId text = CreateText({1, 2, 0}, 0.5, "10.00", kByLayer, "Plot");
  EXPECT_EQ(GetEntity(text)->as<cad::TextData>()->text, "10.00");

  EXPECT_TRUE(MoveEntity(hatch, {10, 20}));
  // A move by (10, 20) shifts every loop point, so (2, 2) of the third ring goes to (12, 22).
  EXPECT_EQ(GetEntity(hatch)->as<cad::HatchData>()->loops.at(1).polyline.at(2).point, (geom::Point2d{12, 22}));
  EXPECT_TRUE(MoveEntity(text, {10, 20}));
  EXPECT_EQ(GetEntity(text)->as<cad::TextData>()->position, (geom::Point3d{11, 22, 0}));
  EXPECT_FALSE(MoveEntity(region, {10, 20}));  // not a kind the system moves
  EXPECT_FALSE(MoveEntity(kNullId, {10, 20}));
}

TEST_F(HostTest, LockedLayersRefuseChanges) {
  const ObjectId p = CreatePoint({0, 0, 0}, 1, "Locked");
  currentDrawing().layers().find("Locked")->locked = true;
  // On a locked layer, changes to colour, erasure and extended data all fail.
  EXPECT_FALSE(SetEntityColourAndLayer(p, 3));
  EXPECT_FALSE(EraseEntity(p));
  EXPECT_FALSE(SetXData(p, "APP", {}));
  // EnsureLayer on an existing layer clears its lock, after which the change that also moves the
  // point to a new layer goes through.
  EnsureLayer("Locked", 1);  // unlocks
  EXPECT_TRUE(SetEntityColourAndLayer(p, 3, "Other"));
  EXPECT_EQ(EntityLayer(p), "Other");
  EXPECT_EQ(EntityColour(p), 3);
}

}  // namespace
}  // namespace host
