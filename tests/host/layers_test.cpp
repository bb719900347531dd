/*
 * Checks the layer calls: ensuring a layer exists and is usable, turning the other layers off, and
 * filling a list control with the visible layers.
 */
#include "host/layers.h"

#include "fixture.h"
#include "host/entities.h"
#include "ui/control.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, EnsureLayerCreatesOrThawsAndUnlocks) {
  ASSERT_TRUE(EnsureWorkingLayer());
  // The working layer is created with colour 7.
  EXPECT_EQ(GetLayer("torv_working_layer")->colour, 7);
  cad::Layer* l = currentDrawing().layers().find(kWorkingLayer);
  l->frozen = l->locked = true;
  l->on = false;
  // On an existing layer, EnsureLayer thaws and unlocks it but keeps its off state and its colour,
  // so the 3 asked for is not applied.
  ASSERT_TRUE(EnsureLayer(kWorkingLayer, 3));
  EXPECT_FALSE(l->frozen);
  EXPECT_FALSE(l->locked);
  EXPECT_FALSE(l->on);  // off stays off
  EXPECT_EQ(l->colour, 7);
  // A name containing '*' is refused.
  EXPECT_FALSE(EnsureLayer("a*b", 1));
}

TEST_F(HostTest, TurnOffOtherLayersSkipsHiddenAndLockedOnesAndComparesExactly) {
  for (const char* name : {"Keep", "keep2", "Frozen", "Locked", "Off", "Other"}) EnsureLayer(name, 1);
  currentDrawing().layers().find("Frozen")->frozen = true;
  currentDrawing().layers().find("Locked")->locked = true;
  SetLayerOff("Off", true);
  // Kept names match case-sensitively, so KEEP2 does not keep keep2. Frozen, locked and
  // already-off layers are left as they are and are not returned.
  EXPECT_EQ(TurnOffOtherLayers({"Keep", "KEEP2"}), (std::vector<std::string>{"0", "keep2", "Other"}));
  EXPECT_EQ(VisibleLayerNames(), (std::vector<std::string>{"Keep", "Locked"}));
  EXPECT_FALSE(SetLayerOff("Missing", true));
}

TEST_F(HostTest, FillLayerListShowsVisibleLayersSortedByName) {
  for (const char* name : {"b", "C", "a", "Hidden"}) EnsureLayer(name, 1);
  SetLayerOff("Hidden", true);
  ui::Control list;
  list.items = {"stale"};
  FillLayerList(list);
  // The names sort in byte order: digits, then capitals, then lower case.
  EXPECT_EQ(list.items, (std::vector<std::string>{"0", "C", "a", "b"}));
}

}  // namespace
}  // namespace host
