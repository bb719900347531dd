/*
 * Tests for the drawing's undo steps. Changes made between beginUndoStep and endUndoStep form one
 * step that undoStep and redoStep reverse and replay as a whole. The DXF text of the whole drawing
 * is compared before and after, so any part not put back shows up. Also covered: a step with no
 * changes is dropped, an inner step joins its outer one, cancelling reverts everything including
 * the handle seed, new work clears the redo list, and recordUndoExternal brings state outside the
 * drawing into a step.
 */
#include <gtest/gtest.h>

#include "cad/drawing.h"
#include "cad/dxf_writer.h"

namespace cad {
namespace {

// A line starting at x; with no layer named, add() puts it on "0".
Entity line(double x, std::string layer = "") {
  Entity e{LineData{{x, 0, 0}, {x + 1, 1, 0}}};
  e.layer = std::move(layer);
  return e;
}

// A drawing with a little of everything, so that a DXF of it shows any part
// an undo failed to put back.
Drawing sample() {
  Drawing d;
  d.addLayer("Pillars", 3);
  for (int k = 0; k < 5; ++k) d.add(line(k, "Pillars"));
  Group g;
  g.name = "G";
  g.entities = d.handles();
  d.groups().add(g);
  // Clearing the undo list keeps the setup itself from being a step to undo.
  d.clearUndo();
  return d;
}

TEST(DrawingUndo, EveryKindOfChangeIsUndoneAndRedoneAsOneStep) {
  Drawing d = sample();
  const std::string before = dxfText(d);
  const std::vector<Handle> hs = d.handles();

  d.beginUndoStep("MIXED");
  d.add(line(10, "NewLayer"));                 // a layer made on the way
  d.edit(hs[1])->as<LineData>()->end.x = 99;   // changed
  d.edit(hs[1])->colour = 1;                   // changed twice: recorded once
  d.erase(hs[2]);                              // erased, and out of group G
  d.setVar("LUPREC", 2);
  d.setCurrentLayer("Pillars");
  d.namedObjects().addDictionary("D")->setXrecord("R", {});
  d.layers().find("0")->colour = 5;
  // true because the step holds changes and is kept.
  ASSERT_TRUE(d.endUndoStep());
  const std::string after = dxfText(d);
  ASSERT_NE(before, after);

  EXPECT_EQ(d.undoStep(), std::optional<std::string>("MIXED"));
  EXPECT_EQ(dxfText(d), before);
  EXPECT_EQ(d.entityCount(), 5u);
  EXPECT_EQ(d.find(hs[2])->layer, "Pillars");
  // The box covers every line, so five results show that the spatial index was put back along with
  // the entities.
  EXPECT_EQ(d.query({-1, -1}, {100, 100}).size(), 5u);  // the spatial index follows
  EXPECT_EQ(d.currentLayer(), "0");
  // Only one step existed, so nothing is left to undo.
  EXPECT_FALSE(d.undoStep());

  EXPECT_EQ(d.redoStep(), std::optional<std::string>("MIXED"));
  EXPECT_EQ(dxfText(d), after);
  EXPECT_EQ(d.query({-1, -1}, {100, 100}).size(), 5u);
  EXPECT_FALSE(d.redoStep());
}

TEST(DrawingUndo, StepsUndoInTurnAndANewStepForgetsTheRedo) {
  Drawing d = sample();
  std::vector<std::string> states{dxfText(d)};
  for (int k = 0; k < 3; ++k) {
    d.beginUndoStep("LINE");
    d.add(line(20 + k));
    d.endUndoStep();
    states.push_back(dxfText(d));
  }
  // One step for each of the three LINE steps.
  EXPECT_EQ(d.undoDepth(), 3u);
  d.undoStep();
  d.undoStep();
  // Two undos from three steps give the state after the first line.
  EXPECT_EQ(dxfText(d), states[1]);
  d.redoStep();
  EXPECT_EQ(dxfText(d), states[2]);
  // New work after an undo: what was undone cannot come back.
  d.beginUndoStep("POINT");
  d.add(Entity{PointData{{5, 5, 0}}});
  d.endUndoStep();
  // The new step empties the redo list.
  EXPECT_EQ(d.redoDepth(), 0u);
  d.undoStep();
  d.undoStep();
  d.undoStep();
  // Three undos take back POINT, then the second and the first LINE, ending at the sample.
  EXPECT_EQ(dxfText(d), states[0]);
  EXPECT_FALSE(d.undoStep());
}

TEST(DrawingUndo, NothingChangedKeepsNoStepAndNestedStepsJoin) {
  Drawing d = sample();
  d.beginUndoStep("LIST");
  // false means the step held no change and none was kept.
  EXPECT_FALSE(d.endUndoStep());
  EXPECT_EQ(d.undoDepth(), 0u);

  d.beginUndoStep("MENU");
  d.add(line(30));
  d.beginUndoStep("INNER");
  d.add(line(31));
  // The inner end answers false because its changes join the outer step.
  EXPECT_FALSE(d.endUndoStep());
  EXPECT_TRUE(d.endUndoStep());
  EXPECT_EQ(d.undoDepth(), 1u);
  EXPECT_EQ(d.undoStep(), std::optional<std::string>("MENU"));
  // One undo removes both lines, leaving the sample's five.
  EXPECT_EQ(d.entityCount(), 5u);
}

TEST(DrawingUndo, ACancelledStepPutsEverythingBackAndLeavesNothingToUndo) {
  Drawing d = sample();
  const std::string before = dxfText(d);
  const Handle seed = d.handleSeed();
  d.beginUndoStep("PLOT");
  for (int k = 0; k < 100; ++k) d.add(line(k, "Plot"));
  d.erase(d.handles().front());
  d.cancelUndoStep();
  EXPECT_EQ(dxfText(d), before);
  // The handle seed is put back, so handles given out during the cancelled step are free again.
  EXPECT_EQ(d.handleSeed(), seed);
  EXPECT_EQ(d.undoDepth(), 0u);
  // The layer created on the way by add() is removed too.
  EXPECT_FALSE(d.layers().contains("Plot"));
}

TEST(DrawingUndo, ChangesOutsideTheDrawingSwapWithTheStep) {
  Drawing d = sample();
  int value = 1;
  int kept = 0;
  d.beginUndoStep("BASE");
  for (int k = 0; k < 2; ++k)  // named twice, recorded once
    d.recordUndoExternal(&value, [&] {
      kept = value;
      return [&] { std::swap(value, kept); };
    });
  value = 2;
  ASSERT_TRUE(d.endUndoStep());
  d.undoStep();
  EXPECT_EQ(value, 1);
  d.redoStep();
  EXPECT_EQ(value, 2);
  // Outside a step nothing is recorded.
  d.recordUndoExternal(&kept, [] { return [] { FAIL(); }; });
}

}  // namespace
}  // namespace cad
