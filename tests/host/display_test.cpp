/*
 * Checks the host's view and temporary-graphics calls on a fresh session. Zooms change the view
 * that GetViewExtents and the VIEWSIZE and VIEWCTR system variables report, and ZoomPrevious steps
 * back through earlier views. Temporary polylines reach the recording feedback only with two or
 * more points. Erasing skips entities on locked layers and ids that name nothing.
 */
#include "host/display.h"

#include "fixture.h"
#include "host/entities.h"
#include "host/sysvars.h"
#include "support/recording_feedback.h"

namespace host {
namespace {

using test::HostTest;

TEST_F(HostTest, ZoomsSetTheViewThatGetViewExtentsReads) {
  geom::Point3d lo, hi, centre;
  ASSERT_TRUE(GetViewExtents(lo, hi, centre));
  EXPECT_EQ(centre, (geom::Point3d{6.2, 4.5, 0}));
  // An 800 x 600 screen with a view 9 units high is 9 * 800 / 600 = 12 units wide.
  EXPECT_NEAR(hi.x - lo.x, 12.0, 1e-12);  // VIEWSIZE 9 on an 800 x 600 screen

  ZoomWindow({0, 0}, {100, 20});  // wider than the screen's shape: the width decides
  ASSERT_TRUE(GetViewExtents(lo, hi, centre));
  EXPECT_NEAR(lo.x, 0, 1e-9);
  EXPECT_NEAR(hi.x, 100, 1e-9);
  // A 100 x 20 window needs a height of 100 * 600 / 800 = 75 to keep the screen's shape, and 75 is
  // more than 20, so VIEWSIZE becomes 75.
  EXPECT_NEAR(GetSysVarReal("VIEWSIZE"), 75, 1e-9);
  // The pick aperture scales with the view height: 3 * 75 / 600 = 0.375.
  EXPECT_NEAR(pickAperture(currentDrawing()), 3 * 75 / 600.0, 1e-12);

  CreateLine({-50, -50, 0}, {50, 50, 0}, 1);
  ZoomExtents();
  EXPECT_EQ(GetSysVarPoint("VIEWCTR"), (geom::Point3d{0, 0, 0}));
  // ZoomPrevious goes back first to the window's centre (50, 10), then to the first view, and
  // returns false once no earlier view is left.
  EXPECT_TRUE(ZoomPrevious());
  EXPECT_EQ(GetSysVarPoint("VIEWCTR"), (geom::Point3d{50, 10, 0}));
  EXPECT_TRUE(ZoomPrevious());
  EXPECT_FALSE(ZoomPrevious());
}

TEST_F(HostTest, TemporaryPolylinesNeedTwoPoints) {
  test::RecordingFeedback fb;
  DrawTempPolyline({{0, 0}}, 1, true);
  DrawTempPolyline({{0, 0}, {1, 0}, {1, 1}}, 3, true);
  ASSERT_EQ(fb.tempVectors.size(), 1u);
  EXPECT_EQ(fb.tempVectors[0].colour, 3);
  EXPECT_TRUE(fb.tempVectors[0].closed);
  EXPECT_EQ(fb.tempVectors[0].points.size(), 3u);
}

TEST_F(HostTest, EraseEntitiesSkipsLockedLayersAndMissingIds) {
  const ObjectId a = CreatePoint({0, 0, 0}, 1);
  const ObjectId b = CreatePoint({0, 0, 0}, 1, "Locked");
  currentDrawing().layers().find("Locked")->locked = true;
  EraseEntities({a, b, 0x9999}, true);
  EXPECT_EQ(AllEntities(), (std::vector<ObjectId>{b}));
}

}  // namespace
}  // namespace host
