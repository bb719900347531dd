/*
 * Tests selection against four entities made in SetUp: a polyline, a crossing line and a far line,
 * all on the default layer "0", and a point on layer "Gob-2". Selection by window or polygon, by
 * layer and type patterns, and interactive SelectObjects all fill a SelectionSet and return a
 * count. Interactive prompts read their answers from the script set by answer(). Every prompt and
 * echo is checked in transcript().
 */
#include "host/selection.h"

#include "fixture.h"
#include "host/entities.h"
#include "host/layers.h"

namespace host {
namespace {

class Selection : public test::HostTest {
 protected:
  void SetUp() override {
    inside = CreatePolyline({{1, 1}, {2, 1}, {2, 2}}, false, 0, 1);  // wholly inside the window
    crossing = CreateLine({5, 1.5, 0}, {15, 1.5, 0}, 1);              // crosses its right edge
    CreateLine({20, 20, 0}, {30, 20, 0}, 1);                          // outside
    // The point lies inside the window used below but on layer Gob-2, so the layer filter "0" in
    // the first two tests keeps it out of their sets.
    other = CreatePoint({1.5, 1.5, 0}, 2, "Gob-2");
  }
  ObjectId inside = kNullId, crossing = kNullId, other = kNullId;
};

TEST_F(Selection, TwoPolygonPointsSelectByCrossingWindow) {
  SelectionSet s;
  // The crossing window takes the polyline wholly inside and the line that crosses its edge, but
  // not the far line, so 2. Each corner is echoed as a numbered point.
  EXPECT_EQ(SelectEntities(s, "0", {{0, 0}, {10, 3}}), 2);
  EXPECT_EQ(s, (SelectionSet{inside, crossing}));
  EXPECT_EQ(transcript(), "\nPoint No 0, X = 0.000000, Y = 0.000000\nPoint No 1, X = 10.000000, Y = 3.000000");
}

TEST_F(Selection, PolygonPointsArePrintedTwiceAndSelectByCrossingPolygon) {
  SelectionSet s;
  // After the three corners, points 1 and 2 are printed a second time, so the transcript holds
  // five point lines.
  EXPECT_EQ(SelectEntities(s, "0", {{0, 0}, {10, 0}, {0, 5}}), 2);
  EXPECT_EQ(s, (SelectionSet{inside, crossing}));
  EXPECT_EQ(transcript(),
            "\nPoint No 0, X = 0.000000, Y = 0.000000\nPoint No 1, X = 10.000000, Y = 0.000000"
            "\nPoint No 2, X = 0.000000, Y = 5.000000\nPoint No 1, X = 10.000000, Y = 0.000000"
            "\nPoint No 2, X = 0.000000, Y = 5.000000");
}

TEST_F(Selection, LayerAndTypeFiltersWithWildCards) {
  struct Case {
    const char* layers;
    const char* types;
    int count;
  } cases[] = {
      {"", "", 0},         {"*", "", 4},           {"gob-#", "", 1},          {"~Gob*", "", 3},
      {"0", "LINE", 2},    {"*", "LWPOLYLINE,POINT", 2}, {"0,Gob-2", "POINT", 1}, {"Gob-[0-1]", "", 0},
  };
  // Worked cases: "*" takes all four, and "gob-#" matches Gob-2 ignoring case. "~Gob*" inverts the
  // match and leaves the three on "0". LINE does not match the polyline. The bracket range [0-1]
  // excludes Gob-2, so 0.
  for (const Case& c : cases) {
    SelectionSet s;
    EXPECT_EQ(SelectAllOnLayers(s, c.layers, c.types), c.count) << c.layers << " / " << c.types;
  }
}

TEST_F(Selection, EraseAllOnLayersLeavesLockedLayers) {
  // Locking Gob-2 makes the "*" erase skip its point, so only that point survives.
  currentDrawing().layers().find("Gob-2")->locked = true;
  EraseAllOnLayers("*");
  EXPECT_EQ(AllEntities(), (std::vector<ObjectId>{other}));
}

TEST_F(Selection, SelectObjectsTakesWindowsPicksHandlesAndRemovals) {
  // C picks all three objects touched by the window, Gob-2 point included. R switches to removal,
  // and the #handle takes the crossing line out. A returns to adding, and the pick and the W
  // window then only find objects already held. The empty line ends the prompt.
  answer("C\n0,0\n10,3\nR\n#" + cad::handleText(crossing) + "\nA\n1.5,1.5\nW\n0,0\n3,3\n\n");
  std::optional<SelectionSet> s = SelectObjects();
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, (SelectionSet{inside, other}));
  EXPECT_EQ(transcript(),
            "\nSelect objects: C\nSpecify first corner: 0,0\nSpecify opposite corner: 10,3\n3 found"
            "\nSelect objects: R\nRemove objects: #" + cad::handleText(crossing) + "\n1 found, 1 removed, 2 total"
            "\nRemove objects: A\nSelect objects: 1.5,1.5\n1 found, 1 duplicate, 2 total"
            "\nSelect objects: W\nSpecify first corner: 0,0\nSpecify opposite corner: 3,3\n2 found, 2 duplicate, 2 total"
            "\nSelect objects: \n");

  // L picks the last entity created, the Gob-2 point made last in SetUp.
  answer("P\nL\n\n");
  EXPECT_EQ(SelectObjects(), (SelectionSet{inside, other}));  // the previous set; the last entity is in it

  // A cancel answer throws away the ALL pick and yields an empty optional.
  answer("ALL\n*cancel*\n");
  EXPECT_FALSE(SelectObjects());

  // The type filter limits even ALL to the point.
  SelectOptions points;
  points.filter.types = "POINT";
  answer("ALL\n\n");
  EXPECT_EQ(SelectObjects(points), (SelectionSet{other}));
}

TEST_F(Selection, CallersKeywordAddsWhatItsAnswerSelects) {
  SelectOptions byLayer;
  byLayer.keywords = "SLayer";
  std::vector<std::string> asked;
  // The callback is asked with the full keyword each time, even when the answer was the
  // abbreviation. Whatever it returns is merged into the set, so the second SLayer only finds a
  // duplicate.
  byLayer.onKeyword = [&](const std::string& k) -> std::optional<SelectionSet> {
    asked.push_back(k);
    SelectionSet s;
    SelectAllOnLayers(s, "Gob-2");
    return s;
  };
  // "sl" names the caller's keyword, as "SLayer" does.
  answer("sl\n#" + cad::handleText(inside) + "\nSLayer\n\n");
  EXPECT_EQ(SelectObjects(byLayer), (SelectionSet{other, inside}));
  EXPECT_EQ(asked, (std::vector<std::string>{"SLayer", "SLayer"}));
  EXPECT_NE(transcript().find("1 found, 1 duplicate, 2 total"), std::string::npos) << transcript();
}

}  // namespace
}  // namespace host
